// korvel-cli in its two languages: the messages follow the locale, the report
// follows --report-language, and neither changes the other, the exit codes or
// the JSON keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/run_cli.h"

namespace {

// Runs korvel-cli under chosen locale variables and compares its exit code, standard output and
// standard error with texts written out in both languages. The Russian side is mostly reached with
// LC_ALL=C and the English side with LANG=en_US.UTF-8, both through withEnvironment, which keeps
// the machine's own locale out of the result. A run without --report-language prints a Russian
// report in either locale, so an English-locale run can mix the two languages on standard error.
// The last test compares whole reports with stored golden files, while the others look for exact
// messages or compare two runs with each other.
const std::string samples = KORVEL_SAMPLES;
const std::string findings = KORVEL_FINDINGS;
const std::string golden = KORVEL_GOLDEN;

// Runs korvel-cli with exactly the locale variables given ("LANG=en_US.UTF-8"),
// the others unset.
Outcome withEnvironment(const std::string& variables, const std::string& arguments,
                        const std::string& input = "") {
    // The -u options come before the assignments, so env first drops the inherited values and then
    // sets the ones asked for. Without them an LC_ALL from the developer's shell would override
    // the LANG a case sets. With empty variables the program sees none of the four.
    return runIn("env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE " + variables, arguments, input);
}

// The loop variable must be unsigned: where plain char is signed, the byte 0xD0 would read as -48
// and no comparison could match. Continuation bytes are 0x80..0xBF, so a hit is a lead byte and
// not the middle of another character. The quotes « » begin with 0xC2 and do not count as
// Cyrillic.
bool hasCyrillic(const std::string& text) {
    // Cyrillic letters are U+0400..U+04FF: lead bytes 0xD0..0xD3 in UTF-8.
    for (unsigned char c : text)
        if (c >= 0xD0 && c <= 0xD3) return true;
    // Empty text also ends here, so a run that printed nothing would pass as free of Cyrillic. The
    // help test therefore looks for known English phrases as well.
    return false;
}

// The locale chooses the messages, by the first of LC_ALL, LC_MESSAGES, LANG set.
TEST(CliLanguage, HelpFollowsTheLocale) {
    struct Case {
        const char* variables;
        // False means Russian, which is also what no locale, C and POSIX give. True covers other
        // languages too: de_DE gets English.
        bool english;
    };
    // Rows with two variables set them against each other to pin the order. In "LC_ALL=POSIX
    // LANG=en_US.UTF-8" LC_ALL decides and the help is Russian, although LANG alone would make it
    // English.
    const Case cases[] = {
        {"", false},
        {"LC_ALL=C", false},
        {"LC_ALL=POSIX LANG=en_US.UTF-8", false},
        {"LANG=ru_RU.UTF-8", false},
        {"LANG=en_US.UTF-8", true},
        {"LC_ALL=en_GB.UTF-8", true},
        {"LANG=de_DE.UTF-8", true},
        {"LC_MESSAGES=en_US.UTF-8 LANG=ru_RU.UTF-8", true},
        {"LC_ALL=ru_RU.UTF-8 LC_MESSAGES=en_US.UTF-8", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.variables);
        const Outcome run = withEnvironment(c.variables, "--help");
        EXPECT_EQ(run.exitCode, 0);
        // Looked for in both languages, since the option's name and its values are not translated.
        EXPECT_NE(run.out.find("--report-language ru|en"), std::string::npos);
        // The absence of Cyrillic has no mirror check on the Russian side, because the Russian
        // help holds Latin letters too, in the program's name and the options.
        if (c.english) {
            EXPECT_FALSE(hasCyrillic(run.out)) << run.out;
            EXPECT_NE(run.out.find("Usage: korvel-cli"), std::string::npos);
            EXPECT_NE(run.out.find("show this help and exit"), std::string::npos);
        } else {
            EXPECT_NE(run.out.find("Запуск: korvel-cli"), std::string::npos) << run.out;
            EXPECT_NE(run.out.find("показать эту справку и выйти"), std::string::npos);
        }
    }
}

// Every option is described in both helps, each on a line of its own.
TEST(CliLanguage, HelpDescribesTheSameOptions) {
    // Collects option names in the order of the help text. A match starts at the newline, so at +
    // 3 skips it and the two spaces and lands on the dash; the name runs to the next space. For
    // "\n  --steps N" at position 0 the name starts at 3, the space is at 10, and 10 - 0 - 3 = 7
    // characters give "--steps".
    const auto options = [](const std::string& help) {
        std::vector<std::string> found;
        for (std::size_t at = help.find("\n  -"); at != std::string::npos;
             at = help.find("\n  -", at + 1))
            found.push_back(help.substr(at + 3, help.find(' ', at + 3) - at - 3));
        return found;
    };
    const std::string russian = withEnvironment("LC_ALL=C", "--help").out;
    const std::string english = withEnvironment("LANG=en_US.UTF-8", "--help").out;
    // Vectors are compared, so the same options in a different order fail too.
    EXPECT_EQ(options(russian), options(english));
    // Two empty lists would be equal, so this floor catches a change of help layout that makes the
    // search find nothing. Adding options does not break it; going below 13 does.
    EXPECT_GE(options(english).size(), 13u) << english;
}

// Refusals, usage errors and a file that cannot be written, in each language,
// with the same exit codes.
TEST(CliLanguage, MessagesInBothLanguages) {
    const std::string comma = "3 3 0 2 10\n0 1 10,5 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n";
    struct Case {
        std::string arguments;
        std::string input;
        int exitCode;
        std::string russian;
        std::string english;
    };
    // The texts are the whole of standard error, final newline included. Rows that pass "-" with
    // an empty input expect just the complaint about the options, so those are judged before the
    // network text. Likewise --trace onto the network's own path reports the clash and not that
    // the file is missing. The gain 1e-46 lies below half the smallest single-precision number,
    // about 1.4e-45, so it rounds to 0 and is refused.
    const std::vector<Case> cases = {
        {"-", comma, 2,
         "Строка 2, поле 3 (c — пропускная способность): «10,5» — не число. Дробную часть "
         "отделяйте точкой, а не запятой.\n",
         "Line 2, field 3 (c — capacity): \"10,5\" is not a number. Separate the decimals with a "
         "point, not a comma.\n"},
        {"-", "3 3 0 2 10\n0 1 8 2 0.9\n", 2,
         "Строка 3: нет строки дуги 2 — в заголовке объявлено дуг: 3, а в тексте строк дуг: 1.\n",
         "Line 3: no line for arc 2: the header declares arcs: 3, and the text has arc lines: "
         "1.\n"},
        {"--steps x -", "", 2,
         "--steps: нужно целое число от 0 до 2147483647, а задано «x»\nСправка: korvel-cli "
         "--help\n",
         "--steps: needs a whole number from 0 to 2147483647, and the value is \"x\"\nHelp: "
         "korvel-cli --help\n"},
        {"--report-language de -", "", 2,
         "--report-language: допустимо ru или en, а задано «de»\nСправка: korvel-cli --help\n",
         "--report-language: takes ru or en, and the value is \"de\"\nHelp: korvel-cli --help\n"},
        {"/nonexistent/net.txt", "", 2,
         "Не удалось открыть файл «/nonexistent/net.txt»: нет такого файла или каталога.\n",
         "Could not open the file \"/nonexistent/net.txt\": no such file or directory.\n"},
        {"-", "2 1 0 1 10\n0 1 5 1 1e-46\n", 2,
         "Строка 2, поле 5 (k — коэффициент передачи): «1e-46» — число слишком мало для этой "
         "точности и читается как 0, а коэффициент не может быть равен 0.\n",
         "Line 2, field 5 (k — gain): \"1e-46\": the number is too small for this precision and "
         "reads as 0, and a gain cannot be 0.\n"},
        {"--format --json -", "", 2,
         "--format не сочетается с --json: он только переписывает текст сети, без расчета.\n",
         "--format does not go with --json: it only rewrites the network text, with no "
         "computation.\n"},
        {"--trace /nonexistent/net.txt /nonexistent/net.txt", "", 2,
         "--trace: «/nonexistent/net.txt» — файл сети, он был бы перезаписан.\n",
         "--trace: \"/nonexistent/net.txt\" is a network file: it would be written over.\n"},
        {"--trace /nonexistent/a.svg --picture /nonexistent/a.svg -", "", 2,
         "--trace и --picture: один и тот же файл «/nonexistent/a.svg».\n",
         "--trace and --picture: the same file \"/nonexistent/a.svg\".\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Outcome russian = withEnvironment("LC_ALL=C", c.arguments, c.input);
        const Outcome english = withEnvironment("LANG=en_US.UTF-8", c.arguments, c.input);
        EXPECT_EQ(russian.exitCode, c.exitCode);
        EXPECT_EQ(english.exitCode, c.exitCode);
        // Equality, not a search: an extra line on standard error fails the case.
        EXPECT_EQ(russian.err, c.russian);
        EXPECT_EQ(english.err, c.english);
    }
}

// The handout that cannot be written says why in the message's language, after
// the report's closing lines in the report's; the PDF's program missing is named.
TEST(CliLanguage, HandoutFailuresInTheLanguage) {
    const std::string example = samples + "/example.txt";
    // The third row sets two obstacles, a missing PDF program and a path through /dev/null, which
    // is not a folder. The file must be the one reported. Its expected text stops at the closing
    // quote, so the system's reason is not pinned there.
    const struct {
        std::string variables, arguments, russian, english;
    } cases[] = {
        {"", "--handout /nonexistent/x.html",
         "Не удалось открыть файл «/nonexistent/x.html»: нет такого файла или каталога.",
         "Could not open the file \"/nonexistent/x.html\": no such file or directory."},
        {"", "--handout /nonexistent/x.PDF",
         "Не удалось открыть файл «/nonexistent/x.PDF»: нет такого файла или каталога.",
         "Could not open the file \"/nonexistent/x.PDF\": no such file or directory."},
        {"KORVEL_WEASYPRINT=/nonexistent/weasyprint", "--handout /dev/null/../x.pdf",
         "Не удалось открыть файл «/dev/null/../x.pdf»",
         "Could not open the file \"/dev/null/../x.pdf\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const std::string arguments = "--quiet " + c.arguments + " " + example;
        const Outcome russian = withEnvironment("LC_ALL=C " + c.variables, arguments);
        const Outcome english = withEnvironment("LANG=en_US.UTF-8 " + c.variables, arguments);
        // Exit code 4 means the computation was done but a result file could not be written; the
        // refused input and options above give 2.
        EXPECT_EQ(russian.exitCode, 4);
        EXPECT_EQ(english.exitCode, 4);
        EXPECT_EQ(russian.out, english.out);  // the report is Russian in both
        // Joining the closing line and the message into one search string also pins their order,
        // with nothing printed between them.
        EXPECT_NE(russian.err.find("Расчет закончен\n" + c.russian), std::string::npos)
            << russian.err;
        EXPECT_NE(english.err.find("Расчет закончен\n" + c.english), std::string::npos)
            << english.err;
    }
    // A file that can be made, by a program that is not there.
    const std::string made = ::testing::TempDir() + "korvel-handout-missing.pdf";
    // The temporary folder can be written to, so here the missing program is the cause that must
    // be reported, by the path given in the variable.
    const Outcome missing = withEnvironment("LANG=en_US.UTF-8 KORVEL_WEASYPRINT=/nonexistent/wp",
                                            "--quiet --handout " + made + " " + example);
    EXPECT_EQ(missing.exitCode, 4);
    EXPECT_NE(missing.err.find("Could not write the file \"" + made +
                               "\": PDF is written by the program /nonexistent/wp (package "
                               "weasyprint), which is missing."),
              std::string::npos)
        << missing.err;
    EXPECT_FALSE(std::ifstream(made).good());  // no empty file left behind
}

// --export-lp into a folder that does not exist: the system's reason in the
// language of the message around it, after the report in its own language.
TEST(CliLanguage, ExportFailureSaysTheSystemReasonInTheLanguage) {
    const std::string arguments =
        "--quiet --export-lp /nonexistent/net.lp " + samples + "/example.txt";
    const Outcome russian = withEnvironment("LC_ALL=C", arguments);
    const Outcome english = withEnvironment("LANG=en_US.UTF-8", arguments);
    EXPECT_EQ(russian.exitCode, 4);
    EXPECT_EQ(english.exitCode, 4);
    EXPECT_EQ(russian.out, english.out);  // the report is Russian in both
    // A search and not equality, because standard error also carries the report's closing lines
    // ahead of this message.
    EXPECT_NE(russian.err.find("Не удалось записать файл «/nonexistent/net.lp»: нет такого файла "
                               "или каталога.\n"),
              std::string::npos)
        << russian.err;
    EXPECT_NE(english.err.find("Could not write the file \"/nonexistent/net.lp\": no such file or "
                               "directory.\n"),
              std::string::npos)
        << english.err;
}

// The report language is the option's alone: Russian unless asked, whatever
// the locale; English in every locale when asked. JSON keeps its keys.
TEST(CliLanguage, ReportLanguageIsTheOptionsAlone) {
    const std::string network = samples + "/series.txt";
    // The baseline without a language option; the next two runs, one in an English locale and one
    // asking for ru, must give the same standard output.
    const Outcome plain = cli("--check " + network);
    EXPECT_EQ(withEnvironment("LANG=en_US.UTF-8", "--check " + network).out, plain.out);
    EXPECT_EQ(withEnvironment("LC_ALL=C", "--report-language ru --check " + network).out,
              plain.out);
    const Outcome english = withEnvironment("LC_ALL=C", "--report-language en --check " + network);
    EXPECT_EQ(withEnvironment("LANG=en_US.UTF-8", "--report-language en --check " + network).out,
              english.out);
    // Messages under LC_ALL=C are Russian, so a single one on standard error would fail this
    // check, as would a report line left untranslated on either stream.
    EXPECT_FALSE(hasCyrillic(english.out + english.err)) << english.out << english.err;

    // A reply that is not valid JSON makes parse throw, which GoogleTest reports as a failure of
    // this test.
    const auto json = [&](const char* language) {
        return nlohmann::json::parse(
            withEnvironment("LC_ALL=C",
                            std::string("--json --report-language ") + language + " " + network)
                .out);
    };
    nlohmann::json russian = json("ru"), inEnglish = json("en");
    EXPECT_EQ(russian["status"], "Ресурс исчерпан");
    EXPECT_EQ(inEnglish["status"], "Resource used up");
    // The status is the one value that is translated. With it removed, equality covers the
    // remaining keys and their values together, so a translated key or a second translated value
    // fails.
    russian.erase("status");
    inEnglish.erase("status");
    EXPECT_EQ(russian, inEnglish);
}

// The English report of the samples and of a network the verdict fails, as
// reviewed once: standard output, then standard error.
TEST(CliLanguage, EnglishReportsMatchTheirGoldenFiles) {
    struct Case {
        std::string file;
        std::string options;
        std::string golden;
    };
    // The options vary so that different parts of the report are covered. The limit of 3
    // iterations cuts the example off early, as it needs 10 to finish.
    const std::vector<Case> cases = {
        {samples + "/example.txt", "--check", "example.txt"},
        {samples + "/series.txt", "--steps 7 --check", "series-steps.txt"},
        {samples + "/cycle.txt", "--quiet --explain", "cycle-explain.txt"},
        {samples + "/cycle.txt", "--check --lp", "cycle.txt"},
        {samples + "/large.txt", "--quiet --check", "large-quiet.txt"},
        {findings + "/unit_gain_flow_left_small_single.txt", "--quiet --check",
         "flow-left-small.txt"},
        {samples + "/example.txt", "--quiet --max-iterations 3", "example-cut.txt"},
        {findings + "/ill_conditioned_gains_single.txt", "--quiet --check", "ill-conditioned.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // The locale is one that gives Russian messages, so the golden files also hold the
        // report's independence from it.
        const Outcome run =
            withEnvironment("LC_ALL=C", "--report-language en " + c.options + " " + c.file);
        const std::string expected = slurp(golden + "/" + c.golden);
        // ASSERT leaves the test at once, so the cases after a missing golden file are not run.
        ASSERT_FALSE(expected.empty()) << "no golden file";
        // The marker line keeps the streams apart: text that moves from one to the other changes
        // its side of the marker and no longer matches. A golden file must contain this line
        // exactly.
        EXPECT_EQ(run.out + "--- standard error ---\n" + run.err, expected);
    }
}

}  // namespace
