// The x87 extended format (64-bit mantissa with its leading bit, 15-bit exponent,
// subnormals, infinities and NaNs as the x87 makes them), computed on integers.
//
// Every formula of the method is rounded to this format, which is what `long
// double` is on x86-64. WebAssembly has no x87: there `long double` is binary128
// in software, and the same source would round to other last bits and write
// other reports. Where `long double` is not this format, `Ext` is this type
// (network/extended.h). tests/network/soft_extended_test.cpp compares every
// operation bit for bit with the x87 over tens of millions of operands.
//
// Round to nearest, ties to even, as the x87 does in its default control word;
// only the operations the program uses: + - * / and comparisons, negation, and
// conversions from and to integers, float, double and long double.
#pragma once

#include <bit>
#include <cfloat>
#include <concepts>
#include <cstdint>
#include <cstring>

namespace korvel {

// std::bit_cast, which the libc++ of Debian's emscripten lacks.
template <typename To, typename From>
constexpr To bitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From));
    return __builtin_bit_cast(To, from);
}

class SoftExtended {
  public:
    __extension__ typedef unsigned __int128 Wide;

    constexpr SoftExtended() = default;  // +0
    template <std::integral Integer>
    constexpr SoftExtended(
        Integer value) {  // NOLINT: converts as an integer converts to long double
        const bool negative = value < 0;
        const std::uint64_t magnitude =
            negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        *this = magnitude == 0 ? SoftExtended{} : round(negative, 0, magnitude, false);
    }
    constexpr SoftExtended(float value) {
        *this = fromBinary<23, 8>(bitCast<std::uint32_t>(value));
    }  // NOLINT
    constexpr SoftExtended(double value) {
        *this = fromBinary<52, 11>(bitCast<std::uint64_t>(value));
    }  // NOLINT
    explicit SoftExtended(long double value);

    explicit constexpr operator float() const {
        return bitCast<float>(static_cast<std::uint32_t>(toBinary<23, 8>()));
    }
    explicit constexpr operator double() const {
        return bitCast<double>(static_cast<std::uint64_t>(toBinary<52, 11>()));
    }
    explicit operator long double() const;

    // The 80-bit encoding: sign and biased exponent, and the mantissa with its leading bit.
    static constexpr SoftExtended fromBits(std::uint16_t signExponent, std::uint64_t mantissa) {
        SoftExtended x;
        x.se_ = signExponent;
        x.m_ = mantissa;
        return x;
    }
    constexpr std::uint16_t signExponent() const { return se_; }
    constexpr std::uint64_t mantissa() const { return m_; }

    constexpr bool isNan() const { return exponent() == maxExponent && (m_ << 1) != 0; }
    constexpr bool isInfinite() const { return exponent() == maxExponent && (m_ << 1) == 0; }
    constexpr bool isZero() const { return exponent() == 0 && m_ == 0; }
    constexpr bool signBit() const { return (se_ & 0x8000u) != 0; }
    constexpr SoftExtended magnitude() const {
        return fromBits(static_cast<std::uint16_t>(se_ & 0x7FFFu), m_);
    }

    // A finite value as mantissa x 2^exponent2 (the mantissa not shifted to its leading bit).
    constexpr std::uint64_t significand() const { return m_; }
    constexpr int exponent2() const { return (exponent() == 0 ? 1 : exponent()) - bias - 63; }

    friend constexpr SoftExtended operator-(SoftExtended a) {
        return fromBits(static_cast<std::uint16_t>(a.se_ ^ 0x8000u), a.m_);
    }
    friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) {
        return sum(a, b, false);
    }
    friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) {
        return sum(a, b, true);
    }
    friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) {
        return product(a, b);
    }
    friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) {
        return quotient(a, b);
    }
    constexpr SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
    constexpr SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
    constexpr SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
    constexpr SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

    friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
        if (a.isNan() || b.isNan()) return false;
        return (a.isZero() && b.isZero()) || (a.se_ == b.se_ && a.m_ == b.m_);
    }
    friend constexpr bool operator<(SoftExtended a, SoftExtended b) {
        if (a.isNan() || b.isNan() || (a.isZero() && b.isZero())) return false;
        if (a.signBit() != b.signBit()) return a.signBit();
        return a.signBit() ? key(b) < key(a) : key(a) < key(b);
    }
    friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return b < a; }
    friend constexpr bool operator<=(SoftExtended a, SoftExtended b) { return a < b || a == b; }
    friend constexpr bool operator>=(SoftExtended a, SoftExtended b) { return b < a || a == b; }

  private:
    static constexpr int bias = 16383;
    static constexpr int maxExponent = 0x7FFF;
    static constexpr int minLsb = 1 - bias - 63;  // the last bit of a subnormal
    static constexpr std::uint64_t leading = 1ull << 63;
    static constexpr std::uint64_t quietBit = 1ull << 62;

    std::uint64_t m_ = 0;
    std::uint16_t se_ = 0;

    constexpr int exponent() const { return se_ & 0x7FFF; }
    static constexpr Wide key(SoftExtended x) {
        return (static_cast<Wide>(x.exponent()) << 64) | x.m_;
    }
    static constexpr SoftExtended zero(bool negative) {
        return fromBits(negative ? 0x8000u : 0u, 0);
    }
    static constexpr SoftExtended infinity(bool negative) {
        return fromBits(static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | maxExponent),
                        leading);
    }
    // What the x87 returns for an invalid operation: the negative quiet NaN it calls indefinite.
    static constexpr SoftExtended indefinite() { return fromBits(0xFFFF, leading | quietBit); }
    constexpr SoftExtended quieted() const { return fromBits(se_, m_ | quietBit); }

    // The NaN the x87 passes on from two operands, one of them NaN: a quiet one
    // before a signalling one, then the larger mantissa, then the positive sign.
    static constexpr SoftExtended propagate(SoftExtended a, SoftExtended b) {
        if (!b.isNan()) return a.quieted();
        if (!a.isNan()) return b.quieted();
        const bool quietA = (a.m_ & quietBit) != 0, quietB = (b.m_ & quietBit) != 0;
        if (quietA != quietB) return quietA ? a : b.quieted();
        if (a.m_ != b.m_) return (a.m_ > b.m_ ? a : b).quieted();
        return (a.signBit() ? b : a).quieted();
    }

    static constexpr int bitLength(Wide x) {
        const auto high = static_cast<std::uint64_t>(x >> 64);
        return high != 0 ? 128 - std::countl_zero(high)
                         : 64 - std::countl_zero(static_cast<std::uint64_t>(x));
    }

    // sig x 2^exp (plus a little below sig's last bit when `sticky`; callers
    // keep two bits or more below the place they round at), rounded to nearest
    // even with `precision` bits and no bit below 2^lowest. Gives the mantissa
    // (below 2^precision) and the place of its last bit.
    struct Rounded {
        std::uint64_t m;
        int lsb;
    };
    static constexpr Rounded roundBits(Wide sig, int exp, bool sticky, int precision, int lowest) {
        const int top = exp + bitLength(sig) - 1;
        const int lsb = top - (precision - 1) > lowest ? top - (precision - 1) : lowest;
        const int shift = lsb - exp;
        if (shift <= 0) return {static_cast<std::uint64_t>(sig << -shift), lsb};
        Wide kept = 0;
        bool half = false, below = sticky;
        if (shift > 128) {
            below = true;
        } else if (shift == 128) {
            half = (sig >> 127) != 0;
            below = below || (sig << 1) != 0;
        } else {
            kept = sig >> shift;
            half = ((sig >> (shift - 1)) & 1) != 0;
            below = below || (sig & ((static_cast<Wide>(1) << (shift - 1)) - 1)) != 0;
        }
        if (half && (below || (kept & 1) != 0)) ++kept;
        if (kept >> precision) return {static_cast<std::uint64_t>(kept >> 1), lsb + 1};
        return {static_cast<std::uint64_t>(kept), lsb};
    }

    // round() for a result that is normal whether it rounds up or not, on the
    // two 64-bit halves (a 128-bit shift by a variable count is a library call
    // where the machine has no such shift); +0 for any other, which round() takes.
    [[gnu::always_inline]] static constexpr SoftExtended roundNormal(bool negative, int exp,
                                                                     Wide sig, bool sticky) {
        const auto high = static_cast<std::uint64_t>(sig >> 64);
        const auto low = static_cast<std::uint64_t>(sig);
        const int length = high != 0  ? 128 - std::countl_zero(high)
                           : low != 0 ? 64 - std::countl_zero(low)
                                      : 0;
        const int shift = length - 64;
        const int lsb = exp + shift;
        if (length == 0 || lsb < minLsb || lsb - minLsb + 2 >= maxExponent) return {};
        std::uint64_t kept = 0;
        bool half = false, below = sticky;
        if (shift <= 0) {
            kept = low << -shift;  // exact
        } else if (shift == 64) {
            kept = high;
            half = (low >> 63) != 0;
            below = below || (low << 1) != 0;
        } else {
            kept = (low >> shift) | (high << (64 - shift));
            half = ((low >> (shift - 1)) & 1) != 0;
            below = below || (low & ((1ull << (shift - 1)) - 1)) != 0;
        }
        int at = lsb;
        if (half && (below || (kept & 1) != 0) && ++kept == 0) {
            kept = leading;
            ++at;
        }
        return fromBits(static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | (at - minLsb + 1)),
                        kept);
    }

    // a x b in full, from four 32 x 32-bit products: WebAssembly has no 64 x 64 ->
    // 128-bit product and calls a library for any 128-bit one. (Natively, where
    // this type runs only to be compared with the x87, the same code is tried.)
    [[gnu::always_inline]] static constexpr Wide wideProduct(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
        const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
        const std::uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh;
        const std::uint64_t highLow = aHigh * bLow, highHigh = aHigh * bHigh;
        const std::uint64_t middle =
            (lowLow >> 32) + (lowHigh & 0xFFFFFFFFu) + (highLow & 0xFFFFFFFFu);
        const std::uint64_t low = (middle << 32) | (lowLow & 0xFFFFFFFFu);
        const std::uint64_t high = highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
        return (static_cast<Wide>(high) << 64) | low;
    }

    // (high x 2^64 + low) / divisor and its remainder, for high < divisor and a
    // divisor with its leading bit set: two 32-bit digits of the quotient, each
    // guessed from a 64-bit division and corrected (Knuth's algorithm D, as
    // Hacker's Delight writes it), where a 128-bit division is a library call.
    [[gnu::always_inline]] static constexpr std::uint64_t divide(std::uint64_t high,
                                                                 std::uint64_t low,
                                                                 std::uint64_t divisor,
                                                                 std::uint64_t& rest) {
        constexpr std::uint64_t base = 1ull << 32;
        const std::uint64_t d1 = divisor >> 32, d0 = divisor & 0xFFFFFFFFu;
        const std::uint64_t n1 = low >> 32, n0 = low & 0xFFFFFFFFu;
        std::uint64_t q1 = high / d1, guess = high - q1 * d1;
        while (q1 >= base || q1 * d0 > ((guess << 32) | n1)) {
            --q1;
            guess += d1;
            if (guess >= base) break;
        }
        const std::uint64_t middle = (high << 32) + n1 - q1 * divisor;
        std::uint64_t q0 = middle / d1;
        guess = middle - q0 * d1;
        while (q0 >= base || q0 * d0 > ((guess << 32) | n0)) {
            --q0;
            guess += d1;
            if (guess >= base) break;
        }
        rest = (middle << 32) + n0 - q0 * divisor;
        return (q1 << 32) + q0;
    }

    // x >> d, 0 < d < 128, with a last bit set when any bit shifted out was.
    [[gnu::always_inline]] static constexpr Wide shiftRightSticky(Wide x, int d) {
        const auto high = static_cast<std::uint64_t>(x >> 64);
        const auto low = static_cast<std::uint64_t>(x);
        std::uint64_t newHigh = 0, newLow = 0;
        bool lost = false;
        if (d < 64) {
            newLow = (low >> d) | (high << (64 - d));
            newHigh = high >> d;
            lost = (low << (64 - d)) != 0;
        } else if (d == 64) {
            newLow = high;
            lost = low != 0;
        } else {
            newLow = high >> (d - 64);
            lost = low != 0 || (high << (128 - d)) != 0;
        }
        return (static_cast<Wide>(newHigh) << 64) | newLow | (lost ? 1 : 0);
    }

    // The common case in place, the rest by a call (a call's arguments and
    // result pass through memory under WebAssembly).
    [[gnu::always_inline]] static constexpr SoftExtended round(bool negative, int exp, Wide sig,
                                                               bool sticky) {
        if (const auto quick = roundNormal(negative, exp, sig, sticky); quick.m_ != 0) return quick;
        return roundAny(negative, exp, sig, sticky);
    }
    [[gnu::noinline]] static constexpr SoftExtended roundAny(bool negative, int exp, Wide sig,
                                                             bool sticky) {
        const auto r = roundBits(sig, exp, sticky, 64, minLsb);
        const std::uint16_t sign = negative ? 0x8000u : 0u;
        if (r.m == 0) return zero(negative);
        if ((r.m & leading) == 0) return fromBits(sign, r.m);  // subnormal
        const int biased = r.lsb - minLsb + 1;
        if (biased >= maxExponent) return infinity(negative);
        return fromBits(static_cast<std::uint16_t>(sign | biased), r.m);
    }

    // A float's or a double's bits, exactly: a normal value or a zero in place,
    // the rest by a call.
    template <int fractionBits, int exponentBits, typename Bits>
    [[gnu::always_inline]] static constexpr SoftExtended fromBinary(Bits bits) {
        constexpr int top = (1 << exponentBits) - 1;
        constexpr int binaryBias = top / 2;
        const bool negative = (bits >> (fractionBits + exponentBits)) != 0;
        const int e = static_cast<int>((bits >> fractionBits) & static_cast<Bits>(top));
        const std::uint64_t fraction = bits & ((static_cast<Bits>(1) << fractionBits) - 1);
        const std::uint16_t sign = negative ? 0x8000u : 0u;
        if (e != 0 && e != top)  // a normal value is exact: its leading bit made explicit, on top
            return fromBits(static_cast<std::uint16_t>(sign | (e - binaryBias + bias)),
                            (fraction | (1ull << fractionBits)) << (63 - fractionBits));
        if (e == 0 && fraction == 0) return zero(negative);
        return fromRareBinary<fractionBits, exponentBits>(bits);
    }
    // Infinities, NaNs and subnormals.
    template <int fractionBits, int exponentBits, typename Bits>
    [[gnu::noinline]] static constexpr SoftExtended fromRareBinary(Bits bits) {
        constexpr int top = (1 << exponentBits) - 1;
        constexpr int binaryBias = top / 2;
        const bool negative = (bits >> (fractionBits + exponentBits)) != 0;
        const int e = static_cast<int>((bits >> fractionBits) & static_cast<Bits>(top));
        const std::uint64_t fraction = bits & ((static_cast<Bits>(1) << fractionBits) - 1);
        if (e == top) {
            if (fraction == 0) return infinity(negative);
            return fromBits(static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | maxExponent),
                            leading | quietBit | (fraction << (63 - fractionBits)));
        }
        return round(negative, 1 - binaryBias - fractionBits, fraction, false);
    }

    // Rounded to a float's or a double's bits.
    template <int fractionBits, int exponentBits>
    constexpr std::uint64_t toBinary() const {
        constexpr int top = (1 << exponentBits) - 1;
        constexpr int binaryBias = top / 2;
        const std::uint64_t sign = signBit() ? 1ull << (fractionBits + exponentBits) : 0;
        const std::uint64_t all = static_cast<std::uint64_t>(top) << fractionBits;
        if (isNan())
            return sign | all | (1ull << (fractionBits - 1)) | ((m_ << 1) >> (64 - fractionBits));
        if (isInfinite()) return sign | all;
        if (m_ == 0) return sign;
        // A normal result, the carry of its rounding included: on 64 bits.
        constexpr int cut = 63 - fractionBits;
        const int biasedHere = exponent() - bias + binaryBias;
        if ((m_ & leading) != 0 && biasedHere >= 1 && biasedHere <= top - 2) {
            std::uint64_t kept = m_ >> cut;
            const bool half = ((m_ >> (cut - 1)) & 1) != 0;
            const bool below = (m_ & ((1ull << (cut - 1)) - 1)) != 0;
            if (half && (below || (kept & 1) != 0)) ++kept;
            const int carry = static_cast<int>(kept >> (fractionBits + 1));
            return sign | (static_cast<std::uint64_t>(biasedHere + carry) << fractionBits) |
                   ((kept >> carry) & ((1ull << fractionBits) - 1));
        }
        const auto r =
            roundBits(m_, exponent2(), false, fractionBits + 1, 1 - binaryBias - fractionBits);
        if ((r.m >> fractionBits) == 0) return sign | r.m;  // subnormal or zero
        const int biased = r.lsb + binaryBias + fractionBits;
        if (biased >= top) return sign | all;
        return sign | (static_cast<std::uint64_t>(biased) << fractionBits) |
               (r.m & ((1ull << fractionBits) - 1));
    }

    // A zero operand, most sums of a run, in place; the rest by a call.
    [[gnu::always_inline]] static constexpr SoftExtended sum(SoftExtended a, SoftExtended b,
                                                             bool subtract) {
        const bool signA = a.signBit();
        const bool signB = b.signBit() != subtract;
        if (b.isZero() && a.exponent() != maxExponent) return a.isZero() ? zero(signA && signB) : a;
        if (a.isZero() && b.exponent() != maxExponent)
            return fromBits(static_cast<std::uint16_t>((signB ? 0x8000u : 0u) | b.exponent()),
                            b.m_);
        return nonzeroSum(a, b, subtract);
    }
    [[gnu::noinline]] static constexpr SoftExtended nonzeroSum(SoftExtended a, SoftExtended b,
                                                               bool subtract) {
        if (a.isNan() || b.isNan()) return propagate(a, b);
        const bool signA = a.signBit();
        const bool signB = b.signBit() != subtract;
        if (a.isInfinite()) return b.isInfinite() && signA != signB ? indefinite() : a;
        if (b.isInfinite()) return infinity(signB);
        if (b.isZero()) return a.isZero() ? zero(signA && signB) : a;
        if (a.isZero())
            return fromBits(static_cast<std::uint16_t>((signB ? 0x8000u : 0u) | b.exponent()),
                            b.m_);
        // Both on a grid 62 bits finer than their mantissas; what lies below
        // that after alignment is kept as one sticky bit.
        int expA = a.exponent2(), expB = b.exponent2();
        Wide big = static_cast<Wide>(a.m_) << 62, small = static_cast<Wide>(b.m_) << 62;
        bool signBig = signA, signSmall = signB;
        if (expA < expB) {
            const Wide t = big;
            big = small;
            small = t;
            signBig = signB;
            signSmall = signA;
            const int e = expA;
            expA = expB;
            expB = e;
        }
        const int d = expA - expB;
        if (d >= 128) {
            small = 1;
        } else if (d > 0) {
            small = shiftRightSticky(small, d);
        }
        const int exp = expA - 62;
        if (signBig == signSmall) return round(signBig, exp, big + small, false);
        if (big == small) return zero(false);
        return big > small ? round(signBig, exp, big - small, false)
                           : round(signSmall, exp, small - big, false);
    }

    // A zero by a finite value in place, the rest by a call.
    [[gnu::always_inline]] static constexpr SoftExtended product(SoftExtended a, SoftExtended b) {
        if ((a.isZero() && b.exponent() != maxExponent) ||
            (b.isZero() && a.exponent() != maxExponent))
            return zero(a.signBit() != b.signBit());
        return nonzeroProduct(a, b);
    }
    [[gnu::noinline]] static constexpr SoftExtended nonzeroProduct(SoftExtended a, SoftExtended b) {
        if (a.isNan() || b.isNan()) return propagate(a, b);
        const bool negative = a.signBit() != b.signBit();
        if (a.isInfinite() || b.isInfinite())
            return a.isZero() || b.isZero() ? indefinite() : infinity(negative);
        if (a.isZero() || b.isZero()) return zero(negative);
        return round(negative, a.exponent2() + b.exponent2(), wideProduct(a.m_, b.m_), false);
    }

    // A zero over a finite value that is not zero in place, the rest by a call.
    [[gnu::always_inline]] static constexpr SoftExtended quotient(SoftExtended a, SoftExtended b) {
        if (a.isZero() && !b.isZero() && b.exponent() != maxExponent)
            return zero(a.signBit() != b.signBit());
        return nonzeroQuotient(a, b);
    }
    [[gnu::noinline]] static constexpr SoftExtended nonzeroQuotient(SoftExtended a,
                                                                    SoftExtended b) {
        if (a.isNan() || b.isNan()) return propagate(a, b);
        const bool negative = a.signBit() != b.signBit();
        if (a.isInfinite()) return b.isInfinite() ? indefinite() : infinity(negative);
        if (b.isInfinite()) return zero(negative);
        if (b.isZero()) return a.isZero() ? indefinite() : infinity(negative);
        if (a.isZero()) return zero(negative);
        const int shiftA = std::countl_zero(a.m_), shiftB = std::countl_zero(b.m_);
        const std::uint64_t ma = a.m_ << shiftA, mb = b.m_ << shiftB;
        // Long division to 64 bits (65 when ma >= mb), then what the remainder
        // says of the rest: a bit for at least one half of the last place and a
        // sticky bit for anything else, as many bits as any rounding below needs.
        const bool first = ma >= mb;
        std::uint64_t rest = 0;
        const std::uint64_t q = divide(first ? ma - mb : ma, 0, mb, rest);
        const bool half = rest >= mb - rest;  // 2 x rest >= mb, without its overflow
        const bool sticky = rest != 0 && rest != mb - rest;
        const Wide quotientBits = (static_cast<Wide>(first ? 1 : 0) << 66) |
                                  (static_cast<Wide>(q) << 2) | (half ? 2u : 0u) |
                                  (sticky ? 1u : 0u);
        const int exp = (a.exponent2() - shiftA) - (b.exponent2() - shiftB) - 66;
        return round(negative, exp, quotientBits, false);
    }
};

inline SoftExtended::SoftExtended(long double value) {
    if constexpr (LDBL_MANT_DIG == 64) {  // the x87's own format: its ten bytes
        std::memcpy(&m_, &value, sizeof m_);
        std::memcpy(&se_, reinterpret_cast<const char*>(&value) + sizeof m_, sizeof se_);
    } else if constexpr (LDBL_MANT_DIG == 113) {  // binary128, rounded
        static_assert(sizeof(long double) == sizeof(Wide));
        const auto bits = bitCast<Wide>(value);
        const bool negative = (bits >> 127) != 0;
        const int e = static_cast<int>((bits >> 112) & 0x7FFF);
        const Wide fraction = bits & ((static_cast<Wide>(1) << 112) - 1);
        if (e == maxExponent) {
            *this =
                fraction == 0
                    ? infinity(negative)
                    : fromBits(static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | maxExponent),
                               leading | quietBit | static_cast<std::uint64_t>(fraction >> 49));
        } else if (e == 0 && fraction == 0) {
            *this = zero(negative);
        } else {
            *this = round(negative, (e == 0 ? 1 : e) - bias - 112,
                          e == 0 ? fraction : fraction | (static_cast<Wide>(1) << 112), false);
        }
    } else {
        static_assert(LDBL_MANT_DIG == 64 || LDBL_MANT_DIG == 113,
                      "long double of an unknown format");
    }
}

inline SoftExtended::operator long double() const {
    if constexpr (LDBL_MANT_DIG == 64) {
        long double value = 0;
        std::memcpy(&value, &m_, sizeof m_);
        std::memcpy(reinterpret_cast<char*>(&value) + sizeof m_, &se_, sizeof se_);
        return value;
    } else if constexpr (LDBL_MANT_DIG == 113) {  // binary128 holds every value exactly
        const Wide sign = static_cast<Wide>(signBit() ? 1 : 0) << 127;
        if (isNan() || isInfinite())
            return bitCast<long double>(sign | (static_cast<Wide>(maxExponent) << 112) |
                                        (static_cast<Wide>(m_ << 1) << 48));
        if (m_ == 0) return bitCast<long double>(sign);
        const int shift = std::countl_zero(m_);
        const std::uint64_t m = m_ << shift;  // every x87 subnormal is a normal binary128
        const int biased = exponent2() - shift + 63 + bias;
        return bitCast<long double>(sign | (static_cast<Wide>(biased) << 112) |
                                    (static_cast<Wide>(m << 1) << 48));
    }
}

}  // namespace korvel
