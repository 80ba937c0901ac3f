#include "lp/linear_program.h"

#include <glpk.h>
#include <gtest/gtest.h>
#include <locale.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string>

#include "fixture.h"
#include "network/network_reader.h"
#include "network/text_box.h"
#include "network_generator.h"

namespace korvel::lp {
namespace {

using korvel::testing::networkFrom;

// Source 0, inner node 1, sink 2; the resource is the header's last field.
//   arc 1: 0 -> 1, capacity 10, price 1, gain 0.5
//   arc 2: 1 -> 2, capacity 4,  price 2, gain 1
//   arc 3: 0 -> 2, capacity 3,  price 5, gain 2
// Node 1 passes on half of what arc 1 carries: x2 = x1 / 2, so x1 <= 8. A unit of
// input costs 1 + 2 / 2 = 2 by arcs 1 and 2, and 5 by arc 3.
// Resource 6: I* = 6, all of it by arcs 1-2: x = (6, 3, 0), C* = 12, O* = 3.
//   Arcs 1 and 2 lie strictly inside their bounds, so their reduced costs
//   p - (y(from) - k y(to)) are 0: with y2 = 0 (the sink), y1 = 2, then
//   1 = y0 - y1 / 2 gives y0 = 2; arc 3 at 0 has 5 - 2 = 3 >= 0.
// Resource 20: the capacities bind, x = (8, 4, 3), I* = 11, C* = 8 + 8 + 15 = 31,
//   O* = 4 + 2 * 3 = 10 (every arc at a bound: the duals are not unique).
// At an input of 4 <= 8, arcs 1-2 alone: cost 8.
std::string tinyNetwork(const char* resource) {
    return std::string("3 3 0 2 ") + resource + "\n0 1 10 1 0.5\n1 2 4 2 1\n0 2 3 5 2\n";
}

template <typename Real>
void expectTinyByHand() {
    struct Case {
        const char* resource;
        double input, output, cost;
        std::vector<double> flow, dual;  // no duals where they are not unique
    };
    const Case cases[] = {
        {"6", 6, 3, 12, {6, 3, 0}, {2, 2, 0}},
        {"20", 11, 10, 31, {8, 4, 3}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("resource ") + c.resource +
                     (sizeof(Real) == 4 ? ", float" : ", double"));
        const Optimum o = solve(networkFrom<Real>(tinyNetwork(c.resource)), 4.0);
        ASSERT_TRUE(o.judged && o.solved) << o.reason;
        EXPECT_TRUE(o.reason.empty());
        EXPECT_NEAR(o.inputFlow, c.input, 1e-9);
        EXPECT_NEAR(o.outputFlow, c.output, 1e-9);
        EXPECT_NEAR(o.totalCost, c.cost, 1e-9);
        ASSERT_EQ(o.arcFlow.size(), c.flow.size());
        for (std::size_t j = 0; j < c.flow.size(); ++j)
            EXPECT_NEAR(o.arcFlow[j], c.flow[j], 1e-9) << "arc " << j + 1;
        ASSERT_EQ(o.nodeDual.size(), 3u);
        for (std::size_t v = 0; v < c.dual.size(); ++v)
            EXPECT_NEAR(o.nodeDual[v], c.dual[v], 1e-9) << "node " << v;
        EXPECT_EQ(o.nodeDual[2], 0);
        EXPECT_NEAR(o.costAtInput, 8, 1e-9);
    }
}

TEST(LpOptimum, TinyNetworkByHandInBothPrecisions) {
    expectTinyByHand<float>();
    expectTinyByHand<double>();
}

TEST(LpOptimum, CostAtTheMethodsInput) {
    struct Case {
        double input;
        double cost;  // NaN: no flow has that input
    };
    const double none = std::nan("");
    const Case cases[] = {
        {0, 0},        {4, 8}, {6, 12}, {6 + 5e-5, 12},  // a rounding above I* = 6 counts as I*
        {6.001, none},                                   // more than any flow can carry
        {none, none},
    };
    const auto net = networkFrom<float>(tinyNetwork("6"));
    for (const Case& c : cases) {
        const Optimum o = solve(net, c.input);
        ASSERT_TRUE(o.solved) << o.reason;
        if (std::isnan(c.cost))
            EXPECT_TRUE(std::isnan(o.costAtInput)) << c.input << " gives " << o.costAtInput;
        else
            EXPECT_NEAR(o.costAtInput, c.cost, 1e-9) << c.input;
    }
}

// Loops of gain 1000 and 0.99996: GLPK's float simplex cycled on this LP for
// ever. Bounded, then confirmed by the exact simplex, the solve ends with the
// optimum of the network's own numbers: the inner node can pass nothing on,
// so the input is what the lossy loop at the source absorbs, 3 (1 - k).
TEST(LpOptimum, LoopsThatMadeTheFloatSimplexCycleEndWithTheExactOptimum) {
    const char* const text =
        "3 3 0 2 1895.02\n1 1 13.6937 7 1000\n0 0 3 9.82714 0.99996\n0 1 17.7238 2 1.09478\n";
    const auto check = [](const Optimum& o, double gain, double price) {
        ASSERT_TRUE(o.solved) << o.reason;
        EXPECT_FALSE(o.limitReached);
        EXPECT_NEAR(o.inputFlow, 3 * (1 - gain), 1e-12);
        EXPECT_NEAR(o.totalCost, 3 * price, 1e-9);
        EXPECT_EQ(o.costAtInput, 0);
    };
    check(solve(networkFrom<float>(text), 0.0), static_cast<float>(0.99996),
          static_cast<float>(9.82714));
    check(solve(networkFrom<double>(text), 0.0), 0.99996, 9.82714);
}

// The zero flow is within every bound and balance: an input of 0 is always
// possible, and with no negative price costs nothing. On badly scaled networks
// (gains of 1e-45 and 1000, prices of 0 beside 88096.7, capacities of 1e9) the
// float simplex alone found least costs there of -0.8 or 2e-5, or no optimum.
TEST(LpOptimum, AnInputOfZeroIsPossibleAndFreeOnNetworksOfEveryKind) {
    // The first 200 generated networks, and those of the next 5000 on which the
    // float simplex alone erred (a least cost at 0 of -0.8 or 2e-10, no solution).
    std::vector<std::uint64_t> seeds = {896,  1043, 1217, 1607, 2254, 2363,
                                        2434, 2943, 3101, 3906, 4762, 4963};
    for (std::uint64_t seed = 1; seed <= 200; ++seed) seeds.push_back(seed);
    for (const std::uint64_t seed : seeds) {
        const std::string text = proof::generateWildNetwork(seed);
        SCOPED_TRACE(text);
        for (const Optimum& o :
             {solve(networkFrom<float>(text), 0.0), solve(networkFrom<double>(text), 0.0)}) {
            // To the solve's accuracy: 1e-9 of the terms, where the float optimum
            // holds and the exact simplex is spared.
            ASSERT_TRUE(o.solved) << o.reason;
            EXPECT_GE(o.inputFlow, -1e-9);
            EXPECT_NEAR(o.costAtInput, 0, 1e-9);
            EXPECT_GE(o.totalCost, -1e-9);
        }
    }
}

// A starting flow only saves pivots: from the optimum itself, from flows that
// give a basis of their own (none, all at capacity) and from one that is no
// vertex (half of every capacity), the optimum is the one found from nothing.
TEST(LpOptimum, AStartingFlowLeavesTheOptimumAsItIs) {
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        const std::string text =
            seed % 2 == 0 ? proof::generateWildNetwork(seed)
                          : proof::generateNetwork({20, 60, proof::GainKind::mixed, seed});
        SCOPED_TRACE(text);
        const Network<double> net = networkFrom<double>(text);
        const Optimum cold = solve(net, 1.0);
        ASSERT_TRUE(cold.solved) << cold.reason;
        const auto n = static_cast<std::size_t>(net.arcCount);
        std::vector<double> none(n, 0), full(n), half(n);
        for (std::size_t j = 0; j < n; ++j) {
            full[j] = std::fmax(0.0, net.arcCapacity[static_cast<int>(j) + 1]);
            half[j] = full[j] / 2;
        }
        for (const std::vector<double>* start : std::initializer_list<const std::vector<double>*>{
                 &cold.arcFlow, &none, &full, &half}) {
            const Optimum warm = solve(net, 1.0, Limits{}, start);
            ASSERT_TRUE(warm.solved) << warm.reason;
            const auto near = [](double a, double b) {
                return std::fabs(a - b) <= 1e-9 * std::fmax(1.0, std::fabs(b));
            };
            EXPECT_TRUE(near(warm.inputFlow, cold.inputFlow)) << warm.inputFlow;
            EXPECT_TRUE(near(warm.totalCost, cold.totalCost)) << warm.totalCost;
            EXPECT_TRUE(std::isnan(cold.costAtInput) ? std::isnan(warm.costAtInput)
                                                     : near(warm.costAtInput, cold.costAtInput))
                << warm.costAtInput;
        }
    }
}

TEST(LpOptimum, LeastCostAtGivenNetOutflows) {
    const auto data = networkFrom<double>(tinyNetwork("6"));
    // Inner node 1 keeps one unit: x2 = x1 / 2 - 1, so an input of 4 by arc 1 costs 4 + 2 * 1.
    EXPECT_NEAR(*leastCostAt(data, {4, -1, 0}), 6, 1e-9);
    EXPECT_NEAR(*leastCostAt(data, {4, 0, 0}), 8, 1e-9);
    EXPECT_FALSE(leastCostAt(data, {12, 0, 0}));  // above x1 + x3 <= 8 + 3
}

TEST(LpOptimum, NegativeCapacityIsNotJudged) {
    const auto net = networkFrom<float>("3 3 0 2 6\n0 1 10 1 0.5\n1 2 -4 2 1\n0 2 3 5 2\n");
    const Optimum o = solve(net, 4.0);
    EXPECT_FALSE(o.judged);
    EXPECT_FALSE(o.solved);
    EXPECT_EQ(o.reason,
              "У дуги 2 отрицательная пропускная способность — такая сеть не оценивается.");
    EXPECT_TRUE(o.arcFlow.empty());
    EXPECT_TRUE(std::isnan(o.costAtInput));
    EXPECT_FALSE(leastCostAt(net, {4, 0, 0}));

    const auto path = std::filesystem::temp_directory_path() / "korvel_lp_negative.lp";
    std::filesystem::remove(path);
    std::string message;
    EXPECT_FALSE(writeCostLp(net, 4.0, path.string(), message));
    EXPECT_EQ(message, o.reason);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(LpOptimum, NoFlowWithinANegativeResource) {
    // The reader refuses a negative resource; tables that hold one still get an answer.
    Network<double> net = networkFrom<double>(tinyNetwork("1"));
    net.resource = -1;
    const Optimum o = solve(net, 0.0);
    EXPECT_TRUE(o.judged);
    EXPECT_FALSE(o.solved);
    EXPECT_EQ(o.reason, "нет потока, у которого вход из источника не больше ресурса");
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Source 1 and sink 3 in the middle of the numbering, an arc from the sink
// into the source, a loop of gain 1 (a column in no row), a loop with a loss,
// a closed arc and a node without arcs.
const char* const oddNetwork =
    "5 8 1 3 6\n"
    "1 0 5 1 0.9\n"
    "0 3 4 2 1.25\n"
    "1 2 3 0.5 1\n"
    "2 3 10 1 0.75\n"
    "2 2 2 1 1\n"
    "3 1 1 0 0.5\n"
    "0 2 0 3 1\n"
    "0 0 1 4 0.5\n";

std::string sampleText(const char* name) {
    return fileText(std::filesystem::path(KORVEL_SAMPLES) / name);
}

// A solve stopped at its iteration limit gives no optimum and says why.
TEST(LpOptimum, ALimitReachedGivesNoOptimum) {
    const Optimum o = solve(networkFrom<double>(sampleText("large.txt")), 4.0, Limits{1, 4000});
    EXPECT_TRUE(o.judged);
    EXPECT_FALSE(o.solved);
    EXPECT_TRUE(o.limitReached);
    EXPECT_EQ(o.reason,
              "симплекс-метод GLPK не нашёл наибольший входной поток в пределах итераций (1) и "
              "времени (4000 мс)");
}

TEST(LpFile, ReadBackByGlpkGivesTheSameCostInAnyLocale) {
    const char* comma = nullptr;
    const bool haveComma = korvel::testing::commaLocale(comma);
    const struct {
        const char* name;
        std::string text;
        double input;  // a share of I*: the method's input is no more
    } networks[] = {
        {"tiny", tinyNetwork("20"), 0.5},
        {"odd", oddNetwork, 0.7},
        {"large.txt", sampleText("large.txt"), 0.9},
    };
    const auto path = std::filesystem::temp_directory_path() / "korvel_lp_test.lp";
    for (const char* locale : {"C", comma}) {
        if (locale == comma && !haveComma) continue;
        ASSERT_NE(setlocale(LC_ALL, locale), nullptr) << locale;
        for (const auto& n : networks) {
            SCOPED_TRACE(std::string(n.name) + " under " + locale);
            const auto net = networkFrom<float>(n.text);
            const Optimum o = solve(net, 0);
            ASSERT_TRUE(o.solved) << o.reason;
            const double input = o.inputFlow * n.input;
            const double cost = solve(net, input).costAtInput;
            ASSERT_FALSE(std::isnan(cost));

            std::string message;
            ASSERT_TRUE(writeCostLp(net, input, path.string(), message)) << message;
            const std::string text = fileText(path);
            EXPECT_FALSE(std::regex_search(text, std::regex("[0-9],[0-9]"))) << text;
            EXPECT_NE(text.find("cost:"), std::string::npos) << text;
            EXPECT_NE(text.find("x1"), std::string::npos) << text;
            const auto lpCost = korvel::testing::solveLpFile(path);
            ASSERT_TRUE(lpCost) << text;
            EXPECT_NEAR(*lpCost, cost, 1e-9 * std::fmax(1.0, std::fabs(cost))) << text;
        }
    }
    setlocale(LC_ALL, "C");
    std::filesystem::remove(path);
    if (!haveComma) GTEST_SKIP() << "no locale with a decimal comma: checked under C only";
}

TEST(LpFile, RowsAndColumnsNamedByNodeAndArc) {
    const auto path = std::filesystem::temp_directory_path() / "korvel_lp_names.lp";
    std::string message;
    ASSERT_TRUE(writeCostLp(networkFrom<double>(tinyNetwork("6")), 4.0, path.string(), message))
        << message;
    const std::string text = fileText(path);
    std::filesystem::remove(path);
    // The source held at the input, node 1 balanced, the sink free (no row).
    EXPECT_NE(text.find("cost: + x1 + 2 x2 + 5 x3"), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("n0: [^\n]*= 4\n"))) << text;
    EXPECT_TRUE(std::regex_search(text, std::regex("n1: [^\n]*= -?0\n"))) << text;
    EXPECT_EQ(text.find("n2"), std::string::npos) << text;
    EXPECT_NE(text.find("0 <= x1 <= 10"), std::string::npos) << text;
}

TEST(LpFile, WriteFailuresAreReported) {
    const auto net = networkFrom<float>(tinyNetwork("6"));
    // The system's reason in the message's own language, never the C library's.
    struct Case {
        std::string path;
        const char* russian;
        const char* english;
    };
    const auto folder = std::filesystem::temp_directory_path();
    const Case cases[] = {
        {(folder / "korvel_no_such_folder" / "network.lp").string(),
         "нет такого файла или каталога", "no such file or directory"},
        {folder.string(), "это каталог", "is a directory"},
        // GLPK itself would call this written
        {"/dev/full", "на устройстве не осталось места", "no space left on device"},
    };
    for (const Case& c : cases) {
        if (c.path == "/dev/full" && !std::filesystem::exists(c.path)) continue;
        std::string message;
        EXPECT_FALSE(writeCostLp(net, 4.0, c.path, message)) << c.path;
        EXPECT_EQ(message, "Не удалось записать файл «" + c.path + "»: " + c.russian + ".");
        EXPECT_FALSE(writeCostLp(net, 4.0, c.path, message, Language::english)) << c.path;
        EXPECT_EQ(message, "Could not write the file \"" + c.path + "\": " + c.english + ".");
    }
}

}  // namespace
}  // namespace korvel::lp
