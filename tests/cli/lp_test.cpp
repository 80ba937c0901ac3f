// korvel-cli beside GLPK: the verdict's reasons, --lp on stderr and in the
// JSON, and the LP file of --export-lp read back by GLPK, in any locale.
#include <glpk.h>
#include <gtest/gtest.h>
#include <locale.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "cli/run_cli.h"
#include "fixture.h"

namespace {

// Feeds small networks to korvel-cli and checks its verdict on its own result against GLPK's
// optimum, as lines on standard error, as JSON fields and as exported LP and MPS files that are
// solved again here. Most networks go in through standard input; the last test writes files
// because it needs two in one run. The parts that need a decimal comma ask commaLocale first and
// are left out where the machine has no such locale, so a pass there may cover the C locale alone.
bool commaLocale() {
    const char* name = nullptr;
    return korvel::testing::commaLocale(name);
}

const std::string example = slurp(std::string(KORVEL_SAMPLES) + "/example.txt");
// Both arcs have gain -1, and the second leads back into the source, node 0. The method ends with
// an input of 10 where the LP finds at most 5.
const char* const negativeGain = "3 2 0 2 10\n0 1 5 1 -1\n2 0 5 0 -1\n";
// The second arc takes at most 10 and the first multiplies its flow by 1.1, so the input can reach
// 10 / 1.1 = 9.091, the figure in the expected message. Single precision stops at 0; double
// finishes.
const char* const stopsShort = "3 2 0 2 10\n0 1 10 100000 1.1\n1 2 10 100000 1\n";

TEST(CliLp, VerdictAndLpLinesOnStandardError) {
    struct Case {
        const char* name;
        std::string text;
        const char* arguments;
        const char* err;
    };
    // Standard error is compared whole, so silence counts: a right result has no verdict line,
    // with or without --lp. The "stops short" row lacks --lp and still quotes the LP's bound, so
    // the verdict uses the LP even when its line is not asked for. With a negative capacity the LP
    // line is absent although --lp is given.
    const Case cases[] = {
        {"agrees", example, "--quiet --lp -",
         "Итерация 10\nРасчет закончен\nЛП: входной поток 9.667, выходной поток 7.800, функционал "
         "37.333\n"},
        // Out of bounds: double precision would not help, and says nothing of it.
        {"negative gain", negativeGain, "--quiet --lp -",
         "Итерация 1\nРесурс исчерпан\nРешение не оптимально: дуги 2 вне границ; вход 10.000 не "
         "равен потоку из "
         "источника по дугам -10.000; вход 10.000 больше возможного 5.000 (ЛП)\nЛП: входной поток "
         "5.000, выходной "
         "поток -5.000, функционал 0.000\n"},
        {"stops short", stopsShort, "--quiet -",
         "Итерация 6\nРасчет остановлен\nРешение не оптимально: вход 0.000 меньше возможного 9.091 "
         "(ЛП) "
         "(попробуйте --precision double)\n"},
        {"stops short, double", stopsShort, "--quiet --precision double -",
         "Итерация 7\nРасчет закончен\n"},
        {"negative capacity", "3 2 0 2 10\n0 1 -5 1 1\n1 2 5 0 1\n", "--quiet --lp -",
         "Итерация 4\nРасчет закончен\nРешение не проверено: дуга 1 с отрицательной пропускной "
         "способностью\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = cli(c.arguments, c.text);
        // A wrong or unchecked result still exits with 0: the code tells whether the run worked,
        // not what the verdict was.
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, c.err);
    }
}

TEST(CliLp, JsonCarriesTheVerdictAndTheLpInAnyLocale) {
    const Outcome plain = cli("--json -", negativeGain);
    const auto withoutLp = nlohmann::json::parse(plain.out);
    // Without --lp the details are left out, yet lpAgrees below is still filled in.
    EXPECT_FALSE(withoutLp.contains("lp"));
    EXPECT_EQ(withoutLp["verdict"], "wrong");
    EXPECT_EQ(withoutLp["optimal"], false);
    // Arcs are numbered from 1, so this is the second arc line of the network.
    EXPECT_EQ(withoutLp["outOfBoundsArcs"], nlohmann::json({2}));
    EXPECT_EQ(withoutLp["lpAgrees"], false);
    EXPECT_EQ(withoutLp["nonOptimalArcs"], nlohmann::json::array());

    const Outcome run = cli("--json --lp -", example);
    ASSERT_EQ(run.exitCode, 0);
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["verdict"], "right");
    EXPECT_EQ(json["optimal"], true);
    EXPECT_EQ(json["lpAgrees"], true);
    EXPECT_EQ(json["outOfBoundsArcs"], nlohmann::json::array());
    const auto& lp = json["lp"];
    // The method runs in single precision by default, so its figures are held to looser bounds
    // than the LP's own output flow below.
    EXPECT_NEAR(lp["inputFlow"].get<double>(), json["inputFlow"].get<double>(), 1e-4);
    EXPECT_NEAR(lp["costAtMethodInput"].get<double>(), json["totalCost"].get<double>(), 1e-3);
    // 37.333 is itself rounded to three decimals and may be off by 0.0005, which the tolerance has
    // to cover.
    EXPECT_NEAR(lp["totalCost"].get<double>(), 37.333, 1e-3);
    EXPECT_NEAR(lp["outputFlow"].get<double>(), 7.8, 1e-6);
    EXPECT_EQ(lp["arcFlow"].size(), json["arcFlow"].size());

    // No flow has the method's input: no least cost at it.
    EXPECT_EQ(
        nlohmann::json::parse(cli("--json --lp -", negativeGain).out)["lp"]["costAtMethodInput"],
        "NAN");
    // A negative capacity: the LP does not judge.
    const auto unjudged =
        nlohmann::json::parse(cli("--json --lp -", "3 2 0 2 10\n0 1 -5 1 1\n1 2 5 0 1\n").out);
    // With --lp the key stays and holds null, unlike the run without --lp, where it is missing.
    EXPECT_TRUE(unjudged["lp"].is_null());
    EXPECT_TRUE(unjudged["lpAgrees"].is_null());
    EXPECT_EQ(unjudged["verdict"], "unjudged");
    // False here does not mean a wrong result; the verdict field tells "unjudged" from "wrong".
    EXPECT_EQ(unjudged["optimal"], false);

    // The skip leaves the test, so the checks that need no special locale must stay above it.
    if (!commaLocale()) GTEST_SKIP() << "no locale with a decimal comma: JSON checked under C only";
    const Outcome comma = cli("--json --lp -", example, "ru_RU.UTF-8");
    EXPECT_EQ(comma.out, run.out);
    // The report in the same run writes a comma: the locale did take effect.
    EXPECT_NE(cli("--quiet -", example, "ru_RU.UTF-8").out.find("9,667"), std::string::npos);
}

TEST(CliLp, ExportedLpReadBackByGlpkGivesTheMethodsCost) {
    const bool haveComma = commaLocale();
    for (const char* locale : {"C", "ru_RU.UTF-8"}) {
        if (std::string(locale) != "C" && !haveComma) continue;
        SCOPED_TRACE(locale);
        const std::string path = scratch("export.lp");
        const std::string mpsPath = scratch("export.mps");
        const Outcome run = cli(
            "--json --lp --export-lp " + path + " --export-mps " + mpsPath + " -", example, locale);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string text = slurp(path);
        // Looks for a comma between two digits, the trace of a number written by the locale's
        // rules; commas elsewhere are allowed.
        EXPECT_FALSE(std::regex_search(text, std::regex("[0-9],[0-9]"))) << text;
        EXPECT_FALSE(std::regex_search(slurp(mpsPath), std::regex("[0-9],[0-9]")));
        const auto cost = korvel::testing::solveLpFile(path);
        const auto mpsCost = korvel::testing::solveLpFile(mpsPath, true);
        // Removed before the assertions below, which would leave the test early and the files
        // behind.
        std::remove(path.c_str());
        std::remove(mpsPath.c_str());
        ASSERT_TRUE(cost) << text;
        // GLPK writes MPS numbers to 12 significant digits at most.
        ASSERT_TRUE(mpsCost);
        // The bound is relative with a floor of 1: a cost of 37 allows 3.7e-8, and a cost near 0
        // still allows 1e-9.
        EXPECT_NEAR(*mpsCost, *cost, 1e-9 * std::fmax(1.0, *cost));
        const auto json = nlohmann::json::parse(run.out);
        EXPECT_NEAR(*cost, json["lp"]["costAtMethodInput"].get<double>(),
                    1e-9 * std::fmax(1.0, *cost));
        // Looser than the comparisons between LP solutions, since this cost comes from the method
        // in single precision.
        EXPECT_NEAR(*cost, json["totalCost"].get<double>(), 1e-4 * std::fmax(1.0, *cost));
    }

    const std::string missing = "/nonexistent/korvel/network.lp";
    const Outcome failed = cli("--quiet --export-lp " + missing + " -", example);
    EXPECT_EQ(failed.exitCode, 4);
    // The report is printed anyway; the failure closes standard error.
    EXPECT_NE(failed.out.find("Входной поток"), std::string::npos) << failed.out;
    EXPECT_EQ(failed.err, "Итерация 10\nРасчет закончен\nНе удалось записать файл «" + missing +
                              "»: нет такого файла или каталога.\n");
}

}  // namespace

// GLPK once aborted the process on a gain of 1e-310 (exit 134, its message on
// standard output, no JSON): the run is judged, the JSON whole, and in a batch
// the file after it is run too.
TEST(CliLp, SubnormalGainNeitherAbortsNorWritesOnStandardOutput) {
    const std::string network = scratch("subnormal.txt");
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // program starts. 1e-310 is below the smallest normal double, about 2.2e-308, but not 0;
    // single precision would read it as 0, hence --precision double.
    std::ofstream(network) << "3 2 0 2 10\n0 1 5 1 1e-310\n1 2 5 1 1\n";
    const std::string after = scratch("after.txt");
    std::ofstream(after) << "2 1 0 1 10\n0 1 5 1 1\n";
    const Outcome json = cli("--precision double --json " + network);
    EXPECT_EQ(json.exitCode, 0) << json.err;
    // The last argument turns off exceptions: broken JSON comes back as a discarded value, and the
    // assertion can then show the output.
    const auto parsed = nlohmann::json::parse(json.out, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << json.out;
    EXPECT_EQ(json.out.find("GLPK"), std::string::npos);
    const Outcome batch = cli("--precision double --quiet " + network + " " + after);
    EXPECT_EQ(batch.exitCode, 0) << batch.err;
    // This is the second file's header line; the first begins "3 2 0 2 10", so a match shows the
    // batch went on.
    EXPECT_NE(batch.out.find("2 1 0 1 10"), std::string::npos) << batch.out;
    std::remove(network.c_str());
    std::remove(after.c_str());
}
