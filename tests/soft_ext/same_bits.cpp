// One stream of operations on pseudo-random operands, its results folded into
// a hash, and the number form's digits of some of them: built natively (x87
// long double) and with em++ (WebAssembly, where `Ext` is the soft type), the
// two print the same lines. tests/soft_ext/wasm_check.sh runs both.
#include <cstdint>
#include <cstdio>
#include <string>

#include "network/extended.h"
#include "report/number_format.h"

using korvel::Ext;
using korvel::SoftExtended;

namespace {

std::uint64_t state = 0x9E3779B97F4A7C15ull;
std::uint64_t next() {  // xorshift64*: the same stream everywhere
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
}

Ext operand() {
    const std::uint64_t bits = next();
    switch (bits & 3) {
        case 0:
            return static_cast<Ext>(static_cast<float>(static_cast<std::int32_t>(bits >> 32)) *
                                    0x1p-20f);
        case 1: {
            double d = 0;
            const std::uint64_t b =
                (next() & 0x800FFFFFFFFFFFFFull) | ((0x3C0ull + ((bits >> 8) & 0x7F)) << 52);
            __builtin_memcpy(&d, &b, sizeof d);
            return static_cast<Ext>(d);
        }
        case 2:
            return static_cast<Ext>(static_cast<int>(bits >> 40));
        default:
            return static_cast<Ext>(1) / static_cast<Ext>(static_cast<double>((bits >> 20) | 1));
    }
}

std::uint64_t fold(std::uint64_t hash, Ext x) {
    // Through long double and back: the identity on the x87, binary128 under WebAssembly.
    const SoftExtended s(static_cast<long double>(SoftExtended(x)));
    return (hash ^ s.mantissa() ^ (static_cast<std::uint64_t>(s.signExponent()) << 48)) *
           0x100000001B3ull;
}

}  // namespace

int main() {
    static_assert(sizeof(Ext) > 0);
    std::uint64_t hash = 0xCBF29CE484222325ull;
    std::string digits;
    for (int i = 0; i < 2'000'000; ++i) {
        const Ext a = operand(), b = operand();
        hash = fold(hash, a + b);
        hash = fold(hash, a - b);
        hash = fold(hash, a * b);
        hash = fold(hash, a / b);
        hash = fold(hash, static_cast<Ext>(static_cast<float>(a * b)));
        hash = fold(hash, static_cast<Ext>(static_cast<double>(a / b)));
        hash = (hash << 1) ^ (a < b) ^ ((a == b) << 1);
        if (i % 200'000 == 0)
            digits += korvel::fixed(a / b, 8, 3) + " " + korvel::fixed(a * b * b, 10, 3) + "\n";
    }
    std::printf("%s hash %016llx\n%s", std::is_same_v<Ext, long double> ? "x87" : "soft",
                static_cast<unsigned long long>(hash), digits.c_str());
}
