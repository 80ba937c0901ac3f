// korvel-cli as a process: what it prints, where, and how it exits.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli/output.h"
#include "cli/run_cli.h"
#include "fixture.h"

namespace {

const std::string samples = KORVEL_SAMPLES;
// In single precision this run stops after pass 15 with its answer undecided; in double precision
// it ends after pass 16 with a verdict that passes. The verdict, JSON and trace tests rely on that
// difference.
const char* const stalling =
    "4 8 0 3 401.29\n1 2 5.19 2 0.7\n0 1 15.73 0 0.781\n0 1 15.53 7.41 0.684\n1 0 7.7 7.97 1\n"
    "1 2 14.49 6 0.863\n1 2 17 4 1\n2 3 2.2 5 0.547\n0 1 16 9 0.78\n";

TEST(Cli, RunsToTheEndAndPrintsTheTextBox) {
    const Outcome run = cli(samples + "/series.txt");
    EXPECT_EQ(run.exitCode, 0);
    // rfind with position 0 can match only at the very start, so this tests a prefix: the network
    // text comes first, then the first pass.
    EXPECT_EQ(run.out.rfind("3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n\nМетки-дуги\n", 0), 0u);
    EXPECT_NE(
        run.out.find("Итог:  Входной поток: 5.000    Выходной поток: 2.500    Функционал: 7.500\n"),
        std::string::npos);
    EXPECT_EQ(run.err, "Итерация 5\nРесурс исчерпан\n");
}

TEST(Cli, StepsQuietCheckAndStandardInput) {
    // The path of this network is found on pass 5, so after two presses the report must not hold
    // its line yet.
    const Outcome steps = cli("--steps 2 " + samples + "/series.txt");
    EXPECT_EQ(steps.err, "Итерация 2\nНачало\n");
    EXPECT_EQ(steps.out.find("Увеличивающий"), std::string::npos);

    // The file name "-" makes the program read the network from standard input, which is the
    // second argument of cli. --quiet drops the passes between the network and the totals, and
    // --check adds the last three lines.
    const Outcome quiet = cli("--quiet --check -", "3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n");
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.out,
              "3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n\n"
              "Итог:  Входной поток: 5.000    Выходной поток: 2.500    Функционал: 7.500\n"
              "Поток по дугам\n5.000 2.500 \nПотенциалы узлов\n1.500 1.000 0.000 \n"
              "Опт-cть в дугах:  +-1  +-2  \nНеопт. в дугах:  \nДисбаланс в узлах:  0(-5.000)  "
              "2(2.500)  \n");
}

TEST(Cli, FailedVerdictIsNeverSilent) {
    // The exit code tells whether the run was carried out, not whether its answer is optimal: an
    // undecided verdict still exits with 0 and speaks on standard error.
    const Outcome single = cli("--quiet -", stalling);
    EXPECT_EQ(single.exitCode, 0);
    // Potentials near 1e4 beside a cost near 194: single precision cannot
    // decide, and says so, offering double precision.
    EXPECT_EQ(
        single.err,
        "Итерация 15\nРасчет остановлен\nРешение не проверено: сеть плохо обусловлена при "
        "одинарной точности: "
        "единица последнего разряда её чисел сдвигает наименьший функционал ЛП на 2.2e-02, больше "
        "допуска "
        "1.9e-02; правило проверки не выполняется в дугах 1 2 (попробуйте --precision double)\n");
    // A verdict that passes adds nothing after the status line, so the exact comparison also
    // proves the silence.
    const Outcome precise = cli("--quiet --precision double -", stalling);
    EXPECT_EQ(precise.err, "Итерация 16\nРасчет закончен\n");
}

TEST(Cli, RunsThatStopMovingSayWhy) {
    // The straight arc to the sink carries 8 and the way through node 1 one more, its second arc
    // having capacity 1. That makes the 9 the LP finds possible, while the run stops at 8.
    const Outcome stalled =
        cli("--quiet -", "3 3 0 2 19\n0 1 3 7314.27 1\n1 2 1 167840 1\n0 2 8 20188.4 1\n");
    EXPECT_EQ(stalled.exitCode, 0);
    EXPECT_EQ(stalled.err,
              "Итерация 10006\nРасчет остановлен\nРешение не оптимально: вход 8.000 меньше "
              "возможного 9.000 (ЛП); "
              "расчет остановлен: 10000 итераций без движения потенциалов и потоков (попробуйте "
              "--precision double)\n");
}

// Presses after the end change nothing, so step mode stops there; the bound on
// iterations holds in step mode as in a run to the end.
TEST(Cli, StepsStopAtTheEndAndKeepTheBound) {
    const std::string series = samples + "/series.txt";
    // The run ends on pass 5. If the remaining presses were really made, this call would take far
    // too long to finish.
    const Outcome many = cli("--quiet --steps 1000000000 " + series);
    EXPECT_EQ(many.exitCode, 0);
    EXPECT_EQ(many.err, "Итерация 5\nРесурс исчерпан\n");
    EXPECT_EQ(many.out, cli("--quiet " + series).out);

    // The bound counts as a failure only when it cuts off work still asked for. Ten presses
    // against a bound of 3 exit with 3, while three presses against 3, or nine against 5 on a run
    // that ends on pass 5, exit with 0.
    const Outcome bounded = cli("--quiet --steps 10 --max-iterations 3 " + series);
    EXPECT_EQ(bounded.exitCode, 3);
    EXPECT_EQ(bounded.err,
              "Итерация 3\nНачало\nРасчет прерван после 3 итераций (--max-iterations).\n");
    EXPECT_EQ(cli("--quiet --steps 3 --max-iterations 3 " + series).exitCode,
              0);  // all presses made
    EXPECT_EQ(cli("--quiet --steps 9 --max-iterations 5 " + series).exitCode,
              0);  // ended within the bound
}

// What cannot be written is never silent: a message on standard error, exit 4;
// the report is printed even when the picture cannot be written.
TEST(Cli, OutputThatCannotBeWrittenExitsWithFour) {
    const std::string series = samples + "/series.txt";
    const std::string full =
        "Не удалось записать стандартный вывод: на устройстве не осталось места.\n";
    // The list needs a single element type, so the last entry is spelled as a std::string; a bare
    // literal beside the strings would not compile.
    for (const std::string& arguments :
         {series, "--json " + series, "--check " + series, std::string("--help")}) {
        SCOPED_TRACE(arguments);
        // Standard output goes to /dev/full, a device on which writes fail for lack of space. The
        // message is compared at the end of standard error because the lines of the run may stand
        // before it.
        const Outcome run = cli(arguments, "", "C", "/dev/full");
        EXPECT_EQ(run.exitCode, 4);
        EXPECT_TRUE(run.err.ends_with(full)) << run.err;
    }
    // The directory does not exist, so the picture cannot be opened. The report must still match
    // that of a run without a picture byte for byte.
    const Outcome picture = cli("--quiet --picture /nonexistent/dir/network.svg " + series);
    EXPECT_EQ(picture.exitCode, 4);
    EXPECT_EQ(picture.out, cli("--quiet " + series).out);
    EXPECT_EQ(picture.err,
              "Итерация 5\nРесурс исчерпан\nНе удалось открыть файл "
              "«/nonexistent/dir/network.svg»: нет такого файла или "
              "каталога.\n");
}

// Graphviz is loaded for the first picture from korvel-dot.so beside the program;
// without it the run is the same, and the picture says why it has no network,
// on standard error too, with exit 4.
TEST(Cli, PictureWithoutTheLayoutModuleFailsAloud) {
    const std::string series = samples + "/series.txt";
    const std::filesystem::path folder = scratch("alone");
    std::filesystem::create_directories(folder);
    // Only the executable is copied, so that nothing lies beside it in the new folder. The
    // program's own directory is where it looks for the module, as the folder in the expected
    // message shows.
    std::filesystem::copy_file(KORVEL_CLI, folder / "korvel-cli");
    const std::string svg = (folder / "network.svg").string();
    const Outcome alone = runIn("LC_ALL=C", "--quiet --picture " + svg + " " + series, "", "",
                                (folder / "korvel-cli").string());
    EXPECT_EQ(alone.exitCode, 4);
    EXPECT_EQ(alone.out, cli("--quiet " + series).out);
    EXPECT_NE(alone.err.find("Graphviz не смог расположить сеть: korvel-dot.so is neither in " +
                             folder.string() + "/"),
              std::string::npos)
        << alone.err;
    // The picture file is written even without a layout and carries the reason in its text.
    EXPECT_NE(slurp(svg).find("korvel-dot.so"), std::string::npos);

    // The same path is written again by the program in its usual place. The ellipses of the nodes
    // show that the earlier failure came from the missing module and not from the network or the
    // path.
    const Outcome beside = cli("--quiet --picture " + svg + " " + series);
    EXPECT_EQ(beside.exitCode, 0) << beside.err;
    EXPECT_NE(slurp(svg).find("<ellipse"), std::string::npos);
    std::filesystem::remove_all(folder);
}

// Short Russian messages that name the option and what it accepts; nothing on
// standard output; the help in Russian.
TEST(Cli, CommandLineMessages) {
    const std::string help = "\nСправка: korvel-cli --help\n";
    const struct {
        const char* arguments;
        std::string message;
    } cases[] = {
        {"--max-iterations 0 x",
         "--max-iterations: нужно целое число от 1 до 2147483647, а задано «0»"},
        {"--steps abc x", "--steps: нужно целое число от 0 до 2147483647, а задано «abc»"},
        {"--steps -1 x", "--steps: нужно целое число от 0 до 2147483647, а задано «-1»"},
        {"--steps 2147483648 x",
         "--steps: нужно целое число от 0 до 2147483647, а задано «2147483648»"},
        {"--precision half x", "--precision: допустимо single или double, а задано «half»"},
        {"x --steps", "--steps: нужно ровно одно значение"},
        {"--bogus x", "Лишние аргументы: --bogus"},
        // An empty name would be taken for the option not given.
        {"--picture '' x", "--picture: нужно имя файла, а задана пустая строка"},
        {"--export-lp '' x", "--export-lp: нужно имя файла, а задана пустая строка"},
        {"--trace '' x", "--trace: нужно имя файла, а задана пустая строка"},
        {"", "Не указан файл сети FILE («-» — стандартный ввод)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome run = cli(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, c.message + help);
        EXPECT_EQ(run.out, "");
    }
    const Outcome usage = cli("--help");
    EXPECT_EQ(usage.exitCode, 0);
    // FILE is asked for by every command but --generate, which reads none.
    EXPECT_EQ(usage.out.find("Запуск: korvel-cli [ПАРАМЕТРЫ] [FILE...]\n"),
              usage.out.find('\n') + 1)
        << usage.out;
    for (const char* option :
         {"--steps N ", "--quiet ", "--check ", "--precision single|double ", "--max-iterations N ",
          "--json ", "--picture FILE.svg ", "-h,--help "})
        EXPECT_NE(usage.out.find(option), std::string::npos) << option;
    EXPECT_EQ(usage.out.find("Print"), std::string::npos) << usage.out;
}

TEST(Cli, JsonCarriesTheFinalStateExactly) {
    const Outcome single = cli("--json -", stalling);
    ASSERT_EQ(single.exitCode, 0);
    const auto json = nlohmann::json::parse(single.out);
    EXPECT_EQ(json["iteration"], 15);
    EXPECT_EQ(json["status"], "Расчет остановлен");
    EXPECT_EQ(json["precision"], "single");
    // The flag is false for an undecided answer as well as for a wrong one; only a verdict that
    // passes sets it.
    EXPECT_EQ(json["optimal"], false);
    EXPECT_EQ(json["nonOptimalArcs"], nlohmann::json({1, 2}));
    // An empty list must be written as an array. A default-constructed json value is null and
    // would not compare equal to it.
    EXPECT_EQ(json["unbalancedNodes"], nlohmann::json::array());
    ASSERT_EQ(json["arcFlow"].size(), 8u);
    ASSERT_EQ(json["nodePotential"].size(), 4u);
    for (const auto& value : json["arcFlow"]) {
        const double v = value.get<double>();
        // Digits shortened to look neat would fail here: 0.1 read as a double changes when
        // narrowed to float and back, while 0.10000000149011612 does not.
        EXPECT_EQ(static_cast<double>(static_cast<float>(v)), v);  // reads back to the same float
    }
    const double cost = json["totalCost"].get<double>();
    EXPECT_EQ(static_cast<double>(static_cast<float>(cost)), cost);

    const auto precise = nlohmann::json::parse(cli("--json --precision double -", stalling).out);
    EXPECT_EQ(precise["precision"], "double");
    EXPECT_EQ(precise["optimal"], true);
}

// JSON has no number for an infinite value; the report's own words stand in.
TEST(Cli, JsonWritesNonFiniteRealsAsTheReportDoes) {
    // The cost, 3e38 times 3e38, overflows a float and becomes infinite. The input flow of 3e38 is
    // still below the largest float, about 3.4e38, and so stays a number.
    const Outcome run = cli("--json -", "2 1 0 1 3e38\n0 1 3e38 3e38 1\n");
    ASSERT_EQ(run.exitCode, 0);
    const auto json = nlohmann::json::parse(run.out);
    EXPECT_EQ(json["totalCost"], "INF");
    EXPECT_TRUE(json["inputFlow"].is_number());
    using korvel::cli::jsonReal;
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(jsonReal(inf), "INF");
    EXPECT_EQ(jsonReal(-inf), "-INF");
    EXPECT_EQ(jsonReal(std::nan("")), "NAN");
    EXPECT_EQ(jsonReal(-1.5), -1.5);
    // Only the infinite element turns into a string; its neighbour stays a real, printed with its
    // point.
    EXPECT_EQ(korvel::cli::jsonReals({1, inf}).dump(), "[1.0,\"INF\"]");
}

// Numbers for machines keep their point under a locale with a decimal comma;
// the report, for people, takes the locale's comma.
TEST(Cli, MachineNumbersIgnoreTheLocale) {
    const char* comma = nullptr;
    if (!korvel::testing::commaLocale(comma))
        GTEST_SKIP() << "no locale with a decimal comma (localedef failed)";
    const std::string example = samples + "/example.txt";
    const Outcome text = cli("--quiet " + example, "", comma);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_NE(text.out.find("Поток по дугам\n"), std::string::npos);
    EXPECT_TRUE(std::regex_search(text.out, std::regex("[0-9],[0-9]{3} ")));

    const Outcome json = cli("--json " + example, "", comma);
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_EQ(json.out, cli("--json " + example).out);

    const std::string svg =
        ::testing::TempDir() + "korvel_cli_locale_" + std::to_string(getpid()) + ".svg";
    ASSERT_EQ(cli("--quiet --picture " + svg + " " + example, "", comma).exitCode, 0);
    const std::string picture = slurp(svg);
    ASSERT_EQ(cli("--quiet --picture " + svg + " " + example).exitCode, 0);
    const std::string plain = slurp(svg);
    std::remove(svg.c_str());
    EXPECT_NE(picture.find("<ellipse"), std::string::npos);
    // The labels too: the whole file is the same as under "C".
    EXPECT_EQ(picture, plain);
    EXPECT_FALSE(std::regex_search(picture, std::regex("[0-9],[0-9]"))) << picture;

    // The handout's report takes the comma, its stylesheet's sizes a point.
    const std::string html =
        ::testing::TempDir() + "korvel_cli_locale_" + std::to_string(getpid()) + ".html";
    ASSERT_EQ(cli("--quiet --handout " + html + " " + example, "", comma).exitCode, 0);
    const std::string handout = slurp(html);
    std::remove(html.c_str());
    EXPECT_NE(handout.find("margin: 15.00mm"), std::string::npos);
    EXPECT_TRUE(std::regex_search(handout, std::regex("font-size: [0-9]+\\.[0-9]{2}pt")));
    EXPECT_FALSE(std::regex_search(handout, std::regex("[0-9],[0-9]+(pt|mm)")));
    EXPECT_TRUE(std::regex_search(handout, std::regex("\n[0-9],[0-9]{3} [0-9],[0-9]{3}")));
}

TEST(Cli, ExitCodes) {
    const Outcome missing = cli("/nonexistent/network.txt");
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_EQ(
        missing.err,
        "Не удалось открыть файл «/nonexistent/network.txt»: нет такого файла или каталога.\n");
    EXPECT_EQ(missing.out, "");

    // A decimal comma in a network file is an error in every locale of this test's runs and is
    // reported by line and field: "10,5" is the third field of the second line.
    const Outcome rejected = cli("-", "3 1 0 2 10\n0 1 10,5 2 0.9\n");
    EXPECT_EQ(rejected.exitCode, 2);
    EXPECT_NE(rejected.err.find("Строка 2, поле 3"), std::string::npos);

    EXPECT_EQ(cli("--bogus " + samples + "/series.txt").exitCode, 2);
    EXPECT_EQ(cli("").exitCode, 2);
    EXPECT_EQ(cli("--precision half " + samples + "/series.txt").exitCode, 2);

    // The series network needs five passes, so a bound of 2 cuts it short. The passes made are
    // still reported beside the name of the option that stopped them.
    const Outcome bounded = cli("--quiet --max-iterations 2 " + samples + "/series.txt");
    EXPECT_EQ(bounded.exitCode, 3);
    EXPECT_NE(bounded.err.find("Итерация 2\n"), std::string::npos);
    EXPECT_NE(bounded.err.find("--max-iterations"), std::string::npos);
}

// Reads one JSON value a line. A line that is not valid JSON, an empty one included, makes parse
// throw and fails the calling test; an empty text gives an empty vector.
std::vector<nlohmann::json> jsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// One line a pass, each saying what the pass did; the last one is the state --json prints.
TEST(Cli, TraceWritesEveryPassAndEndsWhereJsonDoes) {
    struct Case {
        const char* name;
        std::string arguments;
        std::vector<std::string> kinds;
    };
    const Case cases[] = {
        {"series",
         samples + "/series.txt",
         {"labelling", "potentialsStep", "labelling", "potentialsStep", "path"}},
        {"cycle", samples + "/cycle.txt", {"cycle", "labelling", "potentialsStep", "path"}},
        {"stalling, precise", "--precision double -", {}},
        {"stalling, stopped", "-", {}},
        {"steps beyond the end", "--steps 9 " + samples + "/series.txt", {}},
        {"two steps", "--steps 2 " + samples + "/series.txt", {"labelling", "potentialsStep"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path =
            ::testing::TempDir() + "korvel_trace_" + std::to_string(getpid()) + ".jsonl";
        const Outcome traced = cli("--json --trace " + path + " " + c.arguments, stalling);
        ASSERT_EQ(traced.exitCode, 0) << traced.err;
        const auto lines = jsonLines(slurp(path));
        std::remove(path.c_str());
        const auto json = nlohmann::json::parse(traced.out);
        ASSERT_EQ(lines.size(), json["iteration"].get<std::size_t>());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i]["iteration"], i + 1);
            if (i < c.kinds.size()) {
                EXPECT_EQ(lines[i]["kind"], c.kinds[i]) << "pass " << i + 1;
            }
            const std::string kind = lines[i]["kind"];
            EXPECT_EQ(lines[i].contains("pathArcs"), kind == "path" || kind == "cycle");
            EXPECT_EQ(lines[i].contains("theta"), lines[i].contains("thetaArc"));
            if (kind == "potentialsStep") {
                EXPECT_TRUE(lines[i].contains("theta"));
            }
        }
        for (const char* key : {"iteration", "status", "inputFlow", "outputFlow", "totalCost",
                                "arcFlow", "nodePotential"})
            EXPECT_EQ(lines.back()[key], json[key]) << key;
    }

    // The path arcs in the order of the path line, the step and its arc as the report writes them.
    const auto series = jsonLines(cli("--trace - " + samples + "/series.txt").out);
    ASSERT_EQ(series.size(), 5u);
    EXPECT_EQ(series[1]["theta"], 1.0);
    EXPECT_EQ(series[1]["thetaArc"], 1);
    EXPECT_EQ(series[3]["theta"], 0.5);
    EXPECT_EQ(series[4]["pathArcs"], nlohmann::json({2, 1}));
    EXPECT_EQ(series[4]["status"], "Ресурс исчерпан");
    EXPECT_EQ(series[3]["status"], "Начало");
    // A run stopped after passes on end that moved nothing: its last pass computed no step.
    const auto idle = jsonLines(
        cli("--quiet --trace - -", "3 3 0 2 19\n0 1 3 7314.27 1\n1 2 1 167840 1\n0 2 8 20188.4 1\n")
            .out);
    ASSERT_FALSE(idle.empty());
    EXPECT_EQ(idle.back()["kind"], "end");
    EXPECT_EQ(idle.back()["status"], "Расчет остановлен");
    EXPECT_FALSE(idle.back().contains("theta"));
    const auto cycle = jsonLines(cli("--trace - " + samples + "/cycle.txt").out);
    EXPECT_EQ(cycle[0]["kind"], "cycle");
    EXPECT_EQ(cycle[0]["pathArcs"], nlohmann::json({4, 3, 1}));
    // What a student predicts: the label arc of every node, where the cycle
    // closes, the amount taken and what limited it (0: the resource).
    EXPECT_EQ(cycle[0]["labelArcs"], nlohmann::json({-1, 1, 3, 0}));
    EXPECT_EQ(cycle[0]["cycleNode"], 1);
    EXPECT_EQ(cycle[0]["amount"], 5.0);
    EXPECT_EQ(cycle[0]["limitArc"], 3);
    EXPECT_EQ(series[4]["limitArc"], 0);
    EXPECT_EQ(series[4]["amount"], 5.0);
    EXPECT_EQ(series[2]["labelArcs"], nlohmann::json({-1, 1, 0}));
    for (const char* key : {"labelArcs", "cycleNode", "amount", "limitArc"})
        EXPECT_FALSE(series[1].contains(key)) << key;
    EXPECT_FALSE(series[4].contains("cycleNode"));
}

// Every pass's cost is Σ price·flow of the flows it left, before the end too,
// where the method's own total is still 0; at the end the two agree.
TEST(Cli, TraceCostIsPriceTimesFlowOfEveryPass) {
    for (const char* name : {"example.txt", "large.txt"}) {
        SCOPED_TRACE(name);
        // The prices are read from the sample file itself, so the expected cost does not depend on
        // the program's own reader. The rest of the first line is skipped, and the fourth field of
        // each arc's line is its price.
        std::istringstream text(slurp(samples + "/" + name));
        int nodes = 0, arcs = 0;
        std::string rest;
        text >> nodes >> arcs;
        std::getline(text, rest);
        std::vector<double> price;
        for (std::string line;
             price.size() < static_cast<std::size_t>(arcs) && std::getline(text, line);) {
            std::istringstream fields(line);
            double from = 0, to = 0, capacity = 0, p = 0;
            fields >> from >> to >> capacity >> p;
            price.push_back(p);
        }
        const auto lines = jsonLines(cli("--trace - " + samples + "/" + name).out);
        ASSERT_FALSE(lines.empty());
        bool costBeforeTheEnd = false;
        for (const auto& line : lines) {
            double sum = 0;
            for (std::size_t j = 0; j < price.size(); ++j)
                sum += price[j] * line["arcFlow"][j].get<double>();
            // The tolerance is relative, with a floor of 1: a sum of 200 allows 2e-4, while a sum
            // of 0 still allows 1e-6.
            EXPECT_NEAR(line["cost"].get<double>(), sum, 1e-6 * std::max(1.0, std::fabs(sum)))
                << "pass " << line["iteration"];
            // Requires at least one pass with a cost while the method's total is still 0.
            // Otherwise a trace that merely copied the total could pass unnoticed on its last
            // line.
            costBeforeTheEnd =
                costBeforeTheEnd || (line["cost"] != 0.0 && line["totalCost"] == 0.0);
        }
        EXPECT_TRUE(costBeforeTheEnd);
        const double total = lines.back()["totalCost"].get<double>();
        EXPECT_NEAR(lines.back()["cost"].get<double>(), total, 1e-5 * total);
    }
}

// --explain adds a line a pass on standard error and nothing to the report; the
// trace carries the same text; numbers take the report's decimal separator.
TEST(Cli, ExplainTellsEveryPassBesideAnUnchangedReport) {
    const std::string series = samples + "/series.txt";
    // The empty mode is a plain run to the end. The three modes differ in how much the report
    // shows or how many passes are made, and none of them may change what --explain adds.
    for (const std::string& mode :
         {std::string(), std::string("--steps 3 "), std::string("--quiet ")}) {
        SCOPED_TRACE(mode);
        const Outcome plain = cli(mode + series);
        const Outcome told = cli("--explain " + mode + series);
        ASSERT_EQ(told.exitCode, 0) << told.err;
        EXPECT_EQ(told.out, plain.out);
        // The lines of the passes, then what standard error says without --explain.
        std::vector<std::string> lines;
        std::istringstream err(told.err);
        for (std::string line; std::getline(err, line);) lines.push_back(line);
        // The series network ends on its fifth pass, and --quiet shortens the report but not the
        // explanations.
        const int passes = mode.starts_with("--steps") ? 3 : 5;
        ASSERT_GE(lines.size(), static_cast<std::size_t>(passes));
        for (int i = 0; i < passes; ++i)
            EXPECT_TRUE(lines[i].starts_with("Итерация " + std::to_string(i + 1) + ". "))
                << lines[i];
        // The ordinary status lines must follow the explanations unchanged, so they are compared
        // as a suffix.
        EXPECT_TRUE(told.err.ends_with(plain.err));
    }

    const auto traced = jsonLines(cli("--explain --trace - " + series).out);
    const Outcome told = cli("--explain " + series);
    ASSERT_EQ(traced.size(), 5u);
    for (std::size_t i = 0; i < traced.size(); ++i) {
        const std::string line = "Итерация " + std::to_string(i + 1) + ". " +
                                 traced[i]["explanation"].get<std::string>() + "\n";
        EXPECT_NE(told.err.find(line), std::string::npos) << line;
    }
    EXPECT_NE(traced[3]["explanation"].get<std::string>().find("θ = 0.50000"), std::string::npos);
    EXPECT_NE(traced[3]["explanation"].get<std::string>().find("дуга 2"), std::string::npos);
    // The field is added only on request; a plain trace does not hold it.
    EXPECT_FALSE(jsonLines(cli("--trace - " + series).out)[3].contains("explanation"));

    const char* comma = nullptr;
    // GTEST_SKIP leaves the test at once, so the part that needs a special locale comes after all
    // the checks that do not.
    if (!korvel::testing::commaLocale(comma))
        GTEST_SKIP() << "no locale with a decimal comma (localedef failed)";
    EXPECT_NE(cli("--explain " + series, "", comma).err.find("θ = 0,50000"), std::string::npos);
}

TEST(Cli, TraceOfNonFiniteValuesAndItsErrors) {
    // A gain that overflows single precision: the flows reaching the sink are infinite.
    const Outcome huge = cli("--trace - -", "2 1 0 1 3e38\n0 1 3e38 1 1000\n");
    ASSERT_EQ(huge.exitCode, 0) << huge.err;
    const auto lines = jsonLines(huge.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["outputFlow"], "INF");

    // The JSON state and the trace would both go to standard output, which is refused as a
    // command-line error.
    EXPECT_EQ(cli("--json --trace - " + samples + "/series.txt").exitCode, 2);
    const Outcome unwritable = cli("--trace /nonexistent/trace.jsonl " + samples + "/series.txt");
    EXPECT_EQ(unwritable.exitCode, 4);
    EXPECT_NE(unwritable.err.find("/nonexistent/trace.jsonl"), std::string::npos);
    // The run and its report go on; the failure closes standard error.
    EXPECT_EQ(unwritable.out, cli(samples + "/series.txt").out);
    EXPECT_TRUE(unwritable.err.starts_with("Итерация 5\n")) << unwritable.err;
}

// A chain of `nodes` nodes, source 0 and sink nodes-1: one arc a link.
std::string chain(int nodes) {
    // The header gives one arc fewer than nodes and a resource of 10. chain(3) yields "3 2 0 2
    // 10", then "0 1 5 1 0.99" and "1 2 5 1 0.99".
    std::string text = std::to_string(nodes) + " " + std::to_string(nodes - 1) + " 0 " +
                       std::to_string(nodes - 1) + " 10\n";
    for (int v = 0; v + 1 < nodes; ++v)
        text += std::to_string(v) + " " + std::to_string(v + 1) + " 5 1 0.99\n";
    return text;
}

// Several files in one run: each as it would be alone, in order, named; the
// worst exit code.
TEST(Cli, BatchRunsEveryFileAsAlone) {
    const std::string missing = scratch("missing.txt");
    // The missing file stands third, so the last one shows that a failure does not stop the files
    // after it.
    const std::vector<std::string> files = {samples + "/example.txt", samples + "/cycle.txt",
                                            missing, samples + "/series.txt"};
    std::string arguments;
    for (const auto& f : files) arguments += " " + f;

    const Outcome json = cli("--json --check" + arguments);
    EXPECT_EQ(json.exitCode, 2);
    std::istringstream lines(json.out);
    std::string line;
    for (const auto& f : files) {
        ASSERT_TRUE(std::getline(lines, line)) << f;
        auto got = nlohmann::json::parse(line);
        EXPECT_EQ(got["file"], f);
        // A run of one file prints no "file" key, so it is removed before the two states are
        // compared whole.
        got.erase("file");
        if (f == missing) {
            EXPECT_NE(got["error"].get<std::string>().find("нет такого файла"), std::string::npos);
            continue;
        }
        EXPECT_EQ(got, nlohmann::json::parse(cli("--json --check " + f).out)) << f;
    }
    // A further line would mean output that belongs to no file.
    EXPECT_FALSE(std::getline(lines, line));

    const Outcome text = cli("--quiet" + arguments);
    std::string out, err;
    for (const auto& f : files) {
        const Outcome alone = cli("--quiet " + f);
        // The heading goes to both streams, so that each can be split by file on its own.
        out += "==> " + f + " <==\n" + alone.out;
        err += "==> " + f + " <==\n" + alone.err;
    }
    EXPECT_EQ(text.out, out);
    EXPECT_EQ(text.err, err);
    EXPECT_EQ(text.exitCode, 2);
    // Here a run cut off by its bound (3) meets a missing file (2), and the higher code wins
    // whatever the order of the files.
    EXPECT_EQ(cli("--max-iterations 2 " + samples + "/example.txt " + missing).exitCode, 3);
    // One trace path cannot serve two networks, so the combination is refused.
    EXPECT_EQ(cli("--trace t.jsonl " + files[0] + " " + files[1]).exitCode, 2);
}

// The classic limits hold unless --large is given, which leaves a classic run as it was.
TEST(Cli, LargeRaisesTheLimits) {
    // Sixty nodes exceed the classic limit of 50 but not the raised one; 5001 nodes are refused
    // even with --large.
    const Outcome refused = cli("-", chain(60));
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("узлов должно быть от 1 до 50."), std::string::npos);
    const Outcome large = cli("--large --quiet -", chain(60));
    EXPECT_EQ(large.exitCode, 0);
    // The resource is 10, but the first arc takes only 5. The gains of 0.99 shrink the flow on the
    // way, so no later arc limits it further.
    EXPECT_NE(large.out.find("Итог:  Входной поток: 5.000"), std::string::npos);
    EXPECT_EQ(cli("--large -", chain(5001)).exitCode, 2);
    const Outcome classic = cli(samples + "/large.txt");
    const Outcome raised = cli("--large " + samples + "/large.txt");
    EXPECT_EQ(raised.out, classic.out);
    EXPECT_EQ(raised.err, classic.err);
}

}  // namespace

namespace {

// --format: the canonical text of a text the reader takes, idempotent, and the
// same network (the same run); a refused text is not written.
TEST(Cli, FormatWritesTheCanonicalText) {
    // Tabs, repeated blanks and carriage returns go from the lines the reader parses, while "+1"
    // keeps its sign as written. The line after the last arc keeps its double blank and loses only
    // the carriage return.
    const Outcome tidied =
        cli("--format -", "2\t1  0 1 10   note\r\n 0 1 10 1 +1\r\nrest  as is\r\n");
    EXPECT_EQ(tidied.exitCode, 0);
    EXPECT_EQ(tidied.out, "2 1 0 1 10 note\n0 1 10 1 +1\nrest  as is\n");
    EXPECT_EQ(tidied.err, "");
    for (const char* name : {"example.txt", "cycle.txt", "large.txt"}) {
        const Outcome once = cli(std::string("--format ") + samples + "/" + name);
        ASSERT_EQ(once.exitCode, 0) << name;
        // Formatting a second time must change nothing, and the run of the formatted text must
        // give the same JSON as the original file.
        EXPECT_EQ(cli("--format -", once.out).out, once.out) << name;
        EXPECT_EQ(cli("--json -", once.out).out,
                  cli(std::string("--json ") + samples + "/" + name).out)
            << name;
    }
    const Outcome refused = cli("--format -", "3 1 0 2 10\n0 1 10,5 2 0.9\n");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("Строка 2, поле 3"), std::string::npos);
    // Beyond float: refused in single precision, taken in double.
    EXPECT_EQ(cli("--format -", "2 1 0 1 1e39\n0 1 1 1 1\n").exitCode, 2);
    // The largest float is about 3.4e38, so 1e39 fits only a double: the chosen precision decides
    // what the reader accepts even when nothing is computed.
    EXPECT_EQ(cli("--format --precision double -", "2 1 0 1 1e39\n0 1 1 1 1\n").exitCode, 0);
    EXPECT_EQ(cli("--format /nonexistent/network.txt").exitCode, 2);
}

// --link writes one line, the page's address and the fragment, with the run's
// settings as korvel-cli would make the run.
TEST(Cli, LinkNamesThePageTheNetworkAndTheRun) {
    const std::string text = "3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n";
    const Outcome plain = cli("--link -", text);
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(plain.err, "");
    const std::regex installed(
        "file:///.*/share/korvel/web/korvel\\.html#v=1&pack=[A-Za-z0-9_-]+"
        "&precision=single&mode=toEnd&lang=ru\n");
    EXPECT_TRUE(std::regex_match(plain.out, installed)) << plain.out;
    const std::string data = plain.out.substr(plain.out.find("pack="));
    const std::string fragment = data.substr(0, data.find('&'));

    struct Case {
        std::string arguments;
        std::string input;
        std::string out;
    };
    const std::vector<Case> cases = {
        // The same network, whatever its line ends.
        {"--link --page-address http://x/k/index.html -", "3 2 0 2 5\r\n0 1 10 1 0.5\r\n1 2 10 1 1",
         "http://x/k/index.html#v=1&" + fragment + "&precision=single&mode=toEnd&lang=ru\n"},
        {"--link --steps 3 --precision double --report-language en --page-address "
         "http://x/#old -",
         text, "http://x/#v=1&" + fragment + "&precision=double&mode=step&lang=en&pass=3\n"},
        // No press is no pass to show.
        {"--link --steps 0 --page-address http://x/ -", text,
         "http://x/#v=1&" + fragment + "&precision=single&mode=step&lang=ru\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = cli(c.arguments, c.input);
        EXPECT_EQ(run.exitCode, 0) << c.arguments;
        EXPECT_EQ(run.out, c.out) << c.arguments;
    }

    // A run saved with its report links to the network alone, as the page would open it.
    EXPECT_EQ(cli("--link -", cli("--steps 2 --check -", text).out).out, plain.out);

    // Nothing is written for a network the reader refuses, nor beside another output.
    const Outcome refused = cli("--link -", "3 1 0 2 10\n0 1 10,5 2 0.9\n");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("Строка 2, поле 3"), std::string::npos);
    for (const char* mix : {"--json", "--check", "--format", "--quiet"}) {
        const Outcome mixed = cli(std::string("--link ") + mix + " -", text);
        EXPECT_EQ(mixed.exitCode, 2) << mix;
        EXPECT_EQ(mixed.out, "") << mix;
        EXPECT_NE(mixed.err.find(std::string("--link не сочетается с ") + mix), std::string::npos)
            << mixed.err;
    }
    EXPECT_EQ(cli("--page-address http://x/ -", text).exitCode, 2);
}

}  // namespace

namespace {

// An output named as the network file (by another name for the same file, a
// link or a path through "..", too) or as another output: refused before
// anything is written, the network file left as it was. Each was once taken,
// the network lost or all but the last output.
TEST(Cli, OutputsNeverWriteOverTheNetworkOrEachOther) {
    const std::string network = scratch("own.txt");
    const std::string text = "2 1 0 1 10\n0 1 5 1 1\n";
    std::ofstream(network) << text;
    const std::string link = scratch("link.txt");
    std::filesystem::remove(link);
    std::filesystem::create_symlink(network, link);
    const std::string out = scratch("out.svg");
    const std::string dir = std::filesystem::path(out).parent_path().string();
    const std::string sameOut = dir + "/./" + std::filesystem::path(out).filename().string();
    const struct {
        std::string arguments;
        std::string message;
    } cases[] = {
        {"--trace " + network, "--trace: «" + network + "» — файл сети, он был бы перезаписан."},
        {"--picture " + network,
         "--picture: «" + network + "» — файл сети, он был бы перезаписан."},
        {"--export-lp " + link, "--export-lp: «" + link + "» — файл сети, он был бы перезаписан."},
        {"--picture " + out + " --export-lp " + sameOut,
         "--picture и --export-lp: один и тот же файл «" + sameOut + "»."},
        {"--trace " + out + " --picture " + out,
         "--trace и --picture: один и тот же файл «" + out + "»."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome run = cli(c.arguments + " " + network);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, c.message + "\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(slurp(network), text);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    // Two outputs to a device are not a file lost.
    EXPECT_EQ(cli("--quiet --picture /dev/null --export-lp /dev/null " + network).exitCode, 0);
    for (const std::string& path : {network, link}) std::remove(path.c_str());
}

// --format reads as the run would (--large), and refuses the options it would
// pass over in silence.
TEST(Cli, FormatTakesLargeAndRefusesWhatItWouldIgnore) {
    const Outcome large = cli("--format --large -", chain(60));
    EXPECT_EQ(large.exitCode, 0) << large.err;
    EXPECT_EQ(large.out, chain(60));
    for (const char* option : {"--json", "--lp", "--trace t.jsonl", "--picture p.svg"}) {
        SCOPED_TRACE(option);
        const Outcome mixed = cli(std::string("--format ") + option + " -", chain(3));
        EXPECT_EQ(mixed.exitCode, 2);
        EXPECT_EQ(mixed.out, "");
        const std::string name = std::string(option).substr(0, std::string(option).find(' '));
        EXPECT_EQ(mixed.err, "--format не сочетается с " + name +
                                 ": он только переписывает текст сети, без расчета.\n");
    }
}

// A reader gone early (| head) is a failed write, told, exit 4: once a
// silent death by SIGPIPE (141).
TEST(Cli, AReaderGoneEarlyIsTold) {
    const std::string err = scratch("pipe_err");
    const std::string command = "LC_ALL=C bash -c '" + std::string(KORVEL_CLI) + " " + samples +
                                "/large.txt 2>" + err +
                                " | head -c 1 >/dev/null; exit ${PIPESTATUS[0]}'";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 4);
    EXPECT_NE(slurp(err).find("Не удалось записать стандартный вывод"), std::string::npos)
        << slurp(err);
    std::remove(err.c_str());
}

}  // namespace

namespace {

// --generate: for each order, the network's own run (its --json and --trace)
// shows every feature asked for, and the same order writes the same text again.
TEST(Cli, GeneratedExercisesShowWhatWasOrdered) {
    struct Order {
        std::string arguments;
        int minSteps = 0;
        bool cycle = false;
        std::string status;  // "" for either end
        int maxPasses = 0;
    };
    const std::vector<Order> orders = {
        {"", 0, false, "", 0},
        {"--nodes 4 --arcs 6 --seed 3 --min-steps 2", 2, false, "", 0},
        {"--nodes 6 --arcs 12 --seed 9 --cycle", 0, true, "", 0},
        {"--nodes 5 --arcs 9 --seed 2 --end resource --max-passes 8", 0, false, "Ресурс исчерпан",
         8},
        {"--nodes 8 --arcs 20 --seed 4 --min-steps 4 --end no-step", 4, false, "Расчет закончен",
         0},
        {"--nodes 12 --arcs 30 --seed 5 --cycle --min-steps 3", 3, true, "", 0},
        {"--nodes 50 --arcs 150 --seed 11 --end no-step --precision double", 0, false,
         "Расчет закончен", 0},
    };
    const std::string trace = scratch("exercise.jsonl");
    for (const Order& order : orders) {
        SCOPED_TRACE(order.arguments);
        const Outcome made = cli("--generate " + order.arguments);
        ASSERT_EQ(made.exitCode, 0) << made.err;
        EXPECT_EQ(made.err, "");
        EXPECT_EQ(cli("--generate " + order.arguments).out, made.out);
        // Nice numbers: whole capacities, prices and resource, gains from the short list.
        std::istringstream lines(made.out);
        std::string line;
        std::getline(lines, line);
        EXPECT_TRUE(std::regex_match(line, std::regex("\\d+ \\d+ 0 \\d+ \\d+"))) << line;
        while (std::getline(lines, line))
            EXPECT_TRUE(std::regex_match(
                line, std::regex("\\d+ \\d+ \\d+ \\d+ (0\\.5|0\\.8|0\\.9|1|1\\.25|2)")))
                << line;
        const bool precise = order.arguments.find("double") != std::string::npos;
        const Outcome run = cli(std::string("--json ") + (precise ? "--precision double " : "") +
                                    "--trace " + trace + " -",
                                made.out);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto json = nlohmann::json::parse(run.out);
        const auto passes = jsonLines(slurp(trace));
        int steps = 0;
        bool cycle = false;
        for (const auto& pass : passes) {
            steps += pass["kind"] == "potentialsStep" ? 1 : 0;
            cycle = cycle || pass["kind"] == "cycle";
        }
        EXPECT_GE(steps, order.minSteps);
        if (order.cycle) {
            EXPECT_TRUE(cycle);
        }
        const std::string status = json["status"];
        EXPECT_TRUE(status == "Ресурс исчерпан" || status == "Расчет закончен") << status;
        if (!order.status.empty()) {
            EXPECT_EQ(status, order.status);
        }
        if (order.maxPasses > 0) {
            EXPECT_LE(json["iteration"].get<int>(), order.maxPasses);
        }
    }
    std::remove(trace.c_str());
    // Another seed, another network.
    EXPECT_NE(cli("--generate --seed 2").out, cli("--generate --seed 3").out);
}

TEST(Cli, ExerciseOrdersThatCannotBeMetAreRefused) {
    const struct {
        std::string arguments;
        std::string words;
    } cases[] = {
        {"--generate --nodes 3 --arcs 2 --cycle", "ни одна из 3000 сетей"},
        {"--generate --nodes 4 --arcs 13", "от 3 (путь от источника через все узлы к стоку) до 12"},
        {"--generate --nodes 6 --arcs 4", "от 5"},
        {"--generate --nodes 51", "--nodes: нужно целое число от 2 до 50"},
        {"--generate --end never", "--end: допустимо resource или no-step"},
        {"--generate -", "--generate не читает файлов сети"},
    };
    for (const auto& c : cases) {
        const Outcome refused = cli(c.arguments);
        EXPECT_EQ(refused.exitCode, 2) << c.arguments;
        EXPECT_EQ(refused.out, "") << c.arguments;
        EXPECT_NE(refused.err.find(c.words), std::string::npos) << refused.err;
    }
}

}  // namespace
