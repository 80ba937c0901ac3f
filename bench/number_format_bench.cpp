// The report's number writer against the reference it replaced, on the report's
// four forms in both precisions.
//
//   korvel_number_format_bench [--values N] [--threads T]
//       N random values per precision (default 10^8), each written in every form
//       by both writers and compared byte for byte, with every edge case of each
//       form; prints the differences found and the time per number of each.
//   korvel_number_format_bench --write float|double P D quick|reference [--values N]
//       only writes N random values of the fixed form (not the scientific one)
//       in fixed(P, D), in rows of 100, for callgrind
//       (bench/number_instructions.sh counts the instructions per number).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "report/fixed_reference.h"
#include "report/fixed_values.h"
#include "report/number_format.h"

namespace {

using namespace korvel;

// One row is the unit of all the work here: the row writers take this many numbers per call, the
// buffers are sized by it, and value counts are rounded up to whole rows.
constexpr std::size_t rowLength = 100;

// Sums for one precision, shared by the workers. Each worker adds its own counts once per form,
// and the sums are read only after the join.
template <typename Real>
struct Tally {
    std::atomic<long long> compared{0};
    // Counts rows, not numbers: a row with several wrong numbers adds 1.
    std::atomic<long long> different{0};
    // Numbers written in the timed rows alone, the divisor for both time sums; it stays below
    // compared because the even rows are checked but not timed.
    std::atomic<long long> timed{0};
    std::atomic<long long> quickNanoseconds{0};
    std::atomic<long long> referenceNanoseconds{0};
};

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// One thread's share: `rows` rows of random values in each form, both writers.
template <typename Real>
void compareRows(std::uint64_t seed, long long rows, Tally<Real>& tally) {
    // Room for 40 characters per number, 4000 in all. The writers are given no buffer size, so a
    // form that needs more per number needs a larger factor here.
    std::vector<char> quick(rowLength * 40), theirs(rowLength * 40);
    std::vector<Real> values(rowLength);
    for (const auto& form : fixed_values::forms) {
        // Each form starts its own generator from the thread's seed plus the form's decimals, so a
        // run with the same arguments repeats the same values.
        fixed_values::RandomValues<Real> random(seed + static_cast<std::uint64_t>(form[1]));
        long long quickTime = 0, referenceTime = 0, different = 0, timed = 0;
        for (long long r = 0; r < rows; ++r) {
            // Odd rows hold only values of the fixed form: the time is theirs.
            for (Real& v : values)
                v = r % 2 == 0 ? random.next(form[0], form[1])
                               : random.nextWritten(form[0], form[1]);
            const auto t0 = std::chrono::steady_clock::now();
            const char* a =
                writeFixedRow(quick.data(), values.data(), rowLength, form[0], form[1], ".");
            const auto t1 = std::chrono::steady_clock::now();
            const char* b = reference::writeFixedRow(theirs.data(), values.data(), rowLength,
                                                     form[0], form[1], ".");
            const auto t2 = std::chrono::steady_clock::now();
            // Of a share of 5 rows, rows 1 and 3 are timed, which adds 200 numbers to timed; all 5
            // are compared.
            if (r % 2 == 1) {
                quickTime += (t1 - t0).count();
                referenceTime += (t2 - t1).count();
                timed += static_cast<long long>(rowLength);
            }
            // The lengths are compared first, so memcmp runs only when both rows have the same
            // number of bytes.
            if (a - quick.data() != b - theirs.data() ||
                std::memcmp(quick.data(), theirs.data(),
                            static_cast<std::size_t>(a - quick.data())) != 0) {
                ++different;
                // Only the first three differing rows of each form in each thread are looked into;
                // later ones are just counted. The row is written again number by number to find
                // the values at fault, and %a prints them exactly.
                if (different <= 3) {
                    for (Real v : values) {
                        char x[64], y[64];
                        const std::string_view s(x, writeFixed(x, v, form[0], form[1], "."));
                        const std::string_view t(
                            y, reference::writeFixed(y, v, form[0], form[1], "."));
                        if (s != t)
                            std::printf("  differs: %a in fixed(%d, %d): %.*s, reference %.*s\n",
                                        static_cast<double>(v), form[0], form[1],
                                        static_cast<int>(s.size()), s.data(),
                                        static_cast<int>(t.size()), t.data());
                    }
                }
            }
        }
        // Added once per form rather than per row, which keeps the shared atomics out of the
        // measured loop.
        tally.compared += rows * static_cast<long long>(rowLength);
        tally.different += different;
        tally.timed += timed;
        tally.quickNanoseconds += quickTime;
        tally.referenceNanoseconds += referenceTime;
    }
}

// Runs on the calling thread before the random rows and returns the number of differing texts. One
// value can count up to three times, once per separator; the last separator takes two bytes in
// UTF-8, so this also covers one longer than a character.
template <typename Real>
long long compareEdges() {
    long long different = 0;
    for (const auto& form : fixed_values::forms) {
        for (const Real v : fixed_values::edges<Real>(form[0], form[1])) {
            for (std::string_view separator : {".", ",", "\u066b"}) {
                char x[64], y[64];
                const std::string_view s(x, writeFixed(x, v, form[0], form[1], separator));
                const std::string_view t(y,
                                         reference::writeFixed(y, v, form[0], form[1], separator));
                different += s != t ? 1 : 0;
            }
        }
    }
    return different;
}

template <typename Real>
bool compare(const char* name, long long values, int threads) {
    const auto start = std::chrono::steady_clock::now();
    const long long edgeDifferences = compareEdges<Real>();
    Tally<Real> tally;
    // Rounded up to whole rows: 250 values become 3 rows, so 300 numbers per form.
    const long long rows =
        (values + static_cast<long long>(rowLength) - 1) / static_cast<long long>(rowLength);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // The first rows % threads workers take one row more: 10 rows over 4 threads give 3, 3, 2
        // and 2.
        const long long share = rows / threads + (t < rows % threads ? 1 : 0);
        // t and share are copied because they end with the loop step while the worker may still
        // run; tally is shared by reference and outlives the workers through the join below.
        workers.emplace_back([&, t, share] {
            compareRows<Real>(1000003ull * static_cast<std::uint64_t>(t + 1), share, tally);
        });
    }
    for (auto& w : workers) w.join();
    const double perQuick =
        static_cast<double>(tally.quickNanoseconds) / static_cast<double>(tally.timed);
    const double perReference =
        static_cast<double>(tally.referenceNanoseconds) / static_cast<double>(tally.timed);
    std::printf(
        "%s: %lld random values x 4 forms (%lld numbers) and every edge case: %lld rows differ, "
        "%lld edge cases differ; a number of the fixed form in %.1f ns, by the reference %.1f ns "
        "(%.1fx); %.0f s\n",
        name, rows * static_cast<long long>(rowLength), tally.compared.load(),
        tally.different.load(), edgeDifferences, perQuick, perReference, perReference / perQuick,
        seconds(std::chrono::steady_clock::now() - start));
    return tally.different == 0 && edgeDifferences == 0;
}

// Writes rows with one writer only and compares nothing. The pool is filled before the loop and
// has a fixed size, so its cost does not grow with the number of values.
template <typename Real>
int writeOnly(int precision, int decimals, bool quick, long long values) {
    fixed_values::RandomValues<Real> random(5);
    std::vector<Real> pool(100000);
    for (Real& v : pool) v = random.nextWritten(precision, decimals);
    std::vector<char> text(rowLength * 40);
    std::size_t written = 0;
    for (long long done = 0; done < values; done += static_cast<long long>(rowLength)) {
        // The remainder is at most 99900, so a row of 100 always ends inside the pool. After the
        // start at 99900, done is 100000 and the next row starts at 99, so later rounds cut the
        // pool into different rows.
        const Real* row =
            pool.data() + static_cast<std::size_t>(done) % (pool.size() - rowLength + 1);
        const char* end =
            quick ? writeFixedRow(text.data(), row, rowLength, precision, decimals, ".")
                  : reference::writeFixedRow(text.data(), row, rowLength, precision, decimals, ".");
        written += static_cast<std::size_t>(end - text.data());
    }
    // Printing the total makes the written lengths a used result.
    std::printf("%zu characters\n", written);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    long long values = 100000000;
    int threads = 4;
    std::vector<std::string> write;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option without its value after it falls through to the usage text and exit status 2.
        if (arg == "--values" && i + 1 < argc) {
            values = std::atoll(argv[++i]);
        } else if (arg == "--threads" && i + 1 < argc) {
            // At least 1, since compare divides the rows by this number; atoi gives 0 for text
            // that is not a number.
            threads = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--write" && i + 4 < argc) {
            for (int k = 0; k < 4; ++k) write.emplace_back(argv[++i]);
        } else {
            std::fprintf(
                stderr,
                "usage: %s [--values N] [--threads T] [--write float|double P D quick|reference]\n",
                argv[0]);
            return 2;
        }
    }
    // Checked after all arguments are read, so --values works before or after --write. The four
    // words are the type, P, D and the writer.
    if (!write.empty()) {
        const int p = std::atoi(write[1].c_str()), d = std::atoi(write[2].c_str());
        const bool quick = write[3] == "quick";
        return write[0] == "double" ? writeOnly<double>(p, d, quick, values)
                                    : writeOnly<float>(p, d, quick, values);
    }
    // Both results are stored before they are combined, so a difference in float does not keep
    // double from being run.
    const bool floats = compare<float>("float", values, threads);
    const bool doubles = compare<double>("double", values, threads);
    return floats && doubles ? 0 : 1;
}
