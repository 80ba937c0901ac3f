// korvel-cli: the same computation as the window, for scripts and terminals.
#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/network_formats.h"
#include "app/program.h"
#include "app/state_csv.h"
#include "cli/format.h"
#include "cli/generate.h"
#include "cli/handout.h"
#include "cli/link.h"
#include "cli/named_output.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/presses.h"
#include "cli/streamed_box.h"
#include "cli/trace.h"
#include "cli/verdict_output.h"
#include "network/file_loader.h"
#include "picture/drawing.h"
#include "picture/svg_writer.h"

namespace {

// What the command line asked for, with the values that hold when an option is absent. The declare
// functions bind these fields by reference, so the object must outlive the parsing. An empty
// string mostly means that the option was not given; the words with a default, such as precision
// and output, start out filled.
struct Options {
    std::vector<std::string> files;
    bool large = false;
    // The value -1 stands for no --steps at all, as the option accepts 0 and above. Code that
    // picks the mode tests steps >= 0, so --steps 0 still means the step mode, while -1 means one
    // run to the end.
    int steps = -1;
    bool quiet = false;
    bool check = false;
    bool json = false;
    std::string precision = "single";
    long long maxIterations = 1000000;
    std::string picture;
    bool lp = false;
    std::string exportLp;
    std::string exportMps;
    std::string output = "text";
    std::string trace;
    bool explain = false;
    std::string practice;
    std::string reportLanguage = "ru";
    bool format = false;
    bool link = false;
    std::string pageAddress;
    korvel::cli::GenerateOptions generate;
    std::string handout;
    std::string handoutKind = "key";
    std::string title;
    std::string paper = "a4";
    std::vector<int> markPasses;
    std::string inputFormat;  // empty: from each file's extension
    std::string formatTo;
    // These three are optional rather than empty strings so that an option given with an empty
    // value still counts as given; main looks at their presence when it chooses how --format
    // works.
    std::optional<std::string> source;
    std::optional<std::string> sink;
    std::optional<std::string> resource;
    korvel::Language messages = korvel::Language::russian;  // of the environment, not an option
};

// The forms a network file comes in and what a CSV list leaves to the command line.
void declareInputOptions(CLI::App& app, Options& o, korvel::Language l) {
    using korvel::say;
    namespace cli = korvel::cli;
    app.add_option("--input-format", o.inputFormat,
                   say(l,
                       "вид файла сети (без него — по расширению: .csv, .json, .dimacs или .min, "
                       "иначе текст сети)",
                       "the network file's form (without it, by the extension: .csv, .json, "
                       ".dimacs or .min, else the network text)"))
        ->type_name("text|csv|json|dimacs")
        ->check(cli::oneOf({"text", "csv", "json", "dimacs"}, l));
    app.add_option("--to", o.formatTo,
                   say(l, "с --format: записать сеть в этом виде (имена узлов сохраняются)",
                       "with --format: write the network in this form (the nodes' names kept)"))
        ->type_name("text|csv|json")
        ->check(cli::oneOf({"text", "csv", "json"}, l));
    // The names and the resource are kept as typed, with no check here. They travel through
    // InputOptions to the code that reads the network, which also knows the form they have to fit.
    app.add_option("--source", o.source,
                   say(l, "источник списка дуг CSV или сети JSON, по имени узла",
                       "the source of a CSV arc list or a JSON network, by the node's name"))
        ->type_name("NAME");
    app.add_option("--sink", o.sink,
                   say(l, "его сток, по имени узла", "its sink, by the node's name"))
        ->type_name("NAME");
    app.add_option("--resource", o.resource,
                   say(l, "его ресурс (число)", "its resource (a number)"))
        ->type_name("X");
}

// The network file's form: the option's, else by the extension.
korvel::NetworkFormat formatOf(const Options& o, const std::string& file) {
    // The optional is dereferenced without a test. That relies on the check of --input-format
    // having let through just the four listed words, so a word added to that list must be known to
    // networkFormatNamed as well.
    if (!o.inputFormat.empty()) return *korvel::networkFormatNamed(o.inputFormat);
    return korvel::networkFormatOfPath(file);
}

// One place turns the options into what the readers need, so that a run and a --format conversion
// read the same file under the same precision, limits and language.
korvel::InputOptions inputOptions(const Options& o) {
    korvel::InputOptions input;
    input.source = o.source;
    input.sink = o.sink;
    input.resource = o.resource;
    input.precision = *korvel::precisionNamed(o.precision);
    input.limits = o.large ? korvel::largeLimits : korvel::classicLimits;
    input.language = o.messages;
    return input;
}

// A file in another form than the network text, read as the network text it
// turns into (its names in the note line), else the file itself.
korvel::Outcome openNetwork(korvel::Program& program, const Options& o, const std::string& file) {
    const korvel::NetworkFormat format = formatOf(o, file);
    // endsRefusal gets the form and the options but not the file's contents, so an option that
    // does not fit the form is told before anything is opened, for the plain network text too.
    if (std::string refusal = korvel::endsRefusal(format, inputOptions(o)); !refusal.empty())
        return korvel::Outcome::refused(std::move(refusal));
    if (format == korvel::NetworkFormat::text) return program.open(file);
    korvel::LoadedFile loaded = korvel::loadFile(file, o.messages);
    if (!loaded.ok) return loaded;
    korvel::NamedNetworkRead read = korvel::readNamedNetwork(loaded.text, format, inputOptions(o));
    if (!read.ok) return read;
    // Other forms reach the program as network text, so the run, the text box and the handout made
    // from that box deal with a single form. The failures above leave as an Outcome with their own
    // message, and the program has then been given nothing.
    return program.openText(korvel::writeNetwork(read.network, korvel::NetworkFormat::text));
}

void declareHandoutOptions(CLI::App& app, Options& o, korvel::Language l) {
    using korvel::say;
    namespace cli = korvel::cli;
    // Any file name is accepted here. The ending decides later, in cli::writeHandout: a name
    // ending in .pdf in any case gives PDF, and another name gives HTML whatever its extension.
    app.add_option("--handout", o.handout,
                   say(l,
                       "записать раздаточный материал расчета: сеть, рисунки, отчет каждой "
                       "итерации с пояснением, итог, проверку и вердикт (FILE.html или FILE.pdf)",
                       "write a handout of the run: the network, its pictures, every iteration's "
                       "report told in words, the totals, the check and the verdict (FILE.html "
                       "or FILE.pdf)"))
        ->type_name("FILE")
        ->check(cli::fileName(l));
    app.add_option("--handout-kind", o.handoutKind,
                   say(l,
                       "exercise — сеть и пустая таблица итераций, key — решение целиком (по "
                       "умолчанию)",
                       "exercise: the network and an empty table of iterations; key: the whole "
                       "solution (default)"))
        ->type_name("exercise|key")
        ->check(cli::oneOf({"exercise", "key"}, l));
    app.add_option("--title", o.title,
                   say(l, "заголовок раздаточного материала (по умолчанию имя файла)",
                       "the handout's title (the file name by default)"))
        ->type_name("TEXT");
    app.add_option("--paper", o.paper,
                   say(l, "формат листа раздаточного материала (по умолчанию a4)",
                       "the handout's paper (a4 by default)"))
        ->type_name("a4|letter")
        ->check(cli::oneOf({"a4", "letter"}, l));
    // The comma splits one word into several numbers, and the check applies to the numbers:
    // "--mark-passes 3,7 net.txt" gives passes 3 and 7 and leaves net.txt to FILE. A pass of 0 is
    // refused, as the range starts at 1.
    app.add_option("--mark-passes", o.markPasses,
                   say(l, "итерации, рисунок которых войдет в раздаточный материал (3,7)",
                       "the iterations whose picture the handout shows (3,7)"))
        ->type_name("N,N")
        ->delimiter(',')
        ->allow_extra_args(false)  // one word: the network file after it is no pass
        ->check(cli::wholeNumber(1, std::numeric_limits<int>::max(), l));
}

void declareOptions(CLI::App& app, Options& o, korvel::Language l) {
    using korvel::say;
    namespace cli = korvel::cli;
    // The fields filled with this bound include int ones, so a larger number is refused while
    // parsing instead of overflowing. The field maxIterations is wider, a long long, but shares
    // the bound.
    const int most = std::numeric_limits<int>::max();
    app.add_option("--steps", o.steps,
                   say(l,
                       "нажать «Продолжить» N раз в режиме «Пошагово» (без него — один расчет до "
                       "конца)",
                       "press Continue N times in the step-by-step mode (without it, one run to "
                       "the end)"))
        ->type_name("N")
        ->check(cli::wholeNumber(0, most, l));
    app.add_flag("--quiet", o.quiet,
                 say(l, "без промежуточных результатов, только итоговые блоки",
                     "no intermediate results, only the final blocks"));
    app.add_flag("--check", o.check,
                 say(l, "после нажатий добавить проверку оптимальности и баланса",
                     "after the presses, append the check of optimality and balance"));
    app.add_option("--precision", o.precision,
                   say(l, "точность хранения чисел (по умолчанию single)",
                       "the precision numbers are stored in (single by default)"))
        ->type_name("single|double")
        ->check(cli::oneOf({"single", "double"}, l));
    app.add_option("--max-iterations", o.maxIterations,
                   say(l, "предел числа итераций (по умолчанию 1000000; достигнут — код 3)",
                       "the most iterations (1000000 by default; reached: exit code 3)"))
        ->type_name("N")
        ->check(cli::wholeNumber(1, most, l));
    app.add_flag("--json", o.json,
                 say(l, "вывести итоговое состояние в JSON вместо текста",
                     "print the final state as JSON instead of text"));
    app.add_option("--picture", o.picture,
                   say(l, "записать рисунок итогового состояния в SVG",
                       "write the picture of the final state as SVG"))
        ->type_name("FILE.svg")
        ->check(cli::fileName(l));
    app.add_flag(
        "--lp", o.lp,
        say(l, "показать оптимум GLPK рядом с ответом метода (строка в stderr, «lp» в JSON)",
            "show GLPK's optimum beside the method's answer (a line on stderr, \"lp\" "
            "in JSON)"));
    app.add_option(
           "--export-lp", o.exportLp,
           say(l, "записать ЛП наименьшей стоимости при входе метода в FILE (формат CPLEX LP)",
               "write the least-cost LP at the method's input to FILE (CPLEX LP format)"))
        ->type_name("FILE")
        ->check(cli::fileName(l));
    app.add_option("--export-mps", o.exportMps,
                   say(l, "то же ЛП в FILE в формате MPS (свободном)",
                       "the same LP to FILE in (free) MPS format"))
        ->type_name("FILE")
        ->check(cli::fileName(l));
    app.add_option("--output", o.output,
                   say(l,
                       "вид вывода: text (текст окна, по умолчанию) или csv (итоговые дуги и узлы "
                       "для других программ)",
                       "what is written: text (the window's text, by default) or csv (the final "
                       "arcs and nodes for other programs)"))
        ->type_name("text|csv")
        ->check(cli::oneOf({"text", "csv"}, l));
    // The name "-" is meant for standard output and is not a file. That is why clashingOutput
    // skips it, parseCommandLine refuses it beside other writers to standard output, and runFile
    // takes the text box off that stream for it.
    app.add_option("--trace", o.trace,
                   say(l, "записать каждую итерацию строкой JSON в FILE («-» — стандартный вывод)",
                       "write every iteration as a line of JSON to FILE (\"-\": standard output)"))
        ->type_name("FILE")
        ->check(cli::fileName(l));
    app.add_flag("--explain", o.explain,
                 say(l,
                     "после каждой итерации пояснить ее словами в stderr (и полем «explanation» в "
                     "строках --trace)",
                     "after every iteration tell it in words on stderr (and in the field "
                     "\"explanation\" of the --trace lines)"));
    app.add_option("--practice", o.practice,
                   say(l,
                       "оценить ответы ученика из ANSWERS.jsonl (строка JSON на итерацию с "
                       "ключами --trace) вместо отчета",
                       "grade a student's answers from ANSWERS.jsonl (a JSON line an iteration "
                       "with the keys of --trace) instead of the report"))
        ->type_name("ANSWERS.jsonl")
        ->check(cli::fileName(l));
    app.add_option("--report-language", o.reportLanguage,
                   say(l, "язык отчета, статуса и вердикта: ru (по умолчанию) или en",
                       "the language of the report, the status and the verdict: ru (default) or "
                       "en"))
        ->type_name("ru|en")
        ->check(cli::oneOf({"ru", "en"}, l));
    app.add_flag("--format", o.format,
                 say(l,
                     "вывести текст сети в каноническом виде (заголовок, по дуге в строке, поля "
                     "через один пробел) вместо расчета",
                     "write the network text in the canonical form (the header, an arc a line, "
                     "fields parted by one blank) instead of a computation"));
    app.add_flag("--link", o.link,
                 say(l,
                     "вывести ссылку на страницу Korvel с сетью в ней (с точностью, режимом, "
                     "языком отчета и --steps как проходом) вместо расчета",
                     "write a link to Korvel's page with the network in it (with the precision, "
                     "the mode, the report language and --steps as the pass) instead of a "
                     "computation"));
    app.add_option("--page-address", o.pageAddress,
                   say(l,
                       "адрес страницы для --link (по умолчанию страница, установленная рядом: "
                       "share/korvel/web/korvel.html)",
                       "the page's address for --link (by default the page installed beside: "
                       "share/korvel/web/korvel.html)"))
        ->type_name("URL");
    declareHandoutOptions(app, o, l);
    declareInputOptions(app, o, l);
    app.add_flag(
        "--large", o.large,
        say(l, "большие сети: до 5000 узлов и 20000 дуг (без него — до 50 узлов и 150 дуг)",
            "large networks: up to 5000 nodes and 20000 arcs (without it, up to 50 "
            "nodes and 150 arcs)"));
    // FILE is not marked as required for CLI11, though the help says so, because --generate must
    // run without one. parseCommandLine compares the two after parsing and gives its own message.
    app.add_option("FILE", o.files,
                   say(l,
                       "файлы сети, один или несколько, или «-» для стандартного ввода "
                       "(обязателен)",
                       "the network files, one or more, or \"-\" for standard input (required)"))
        ->type_name("");
    korvel::cli::declareGenerateOptions(app, o.generate, l);
}

// Whether writing `output` would destroy the file `other` names: the same
// device and inode where both exist, else the same path once resolved. Only
// a regular file (or one yet to be made) is lost so: two outputs to /dev/null are fine.
bool overwrites(const std::string& output, const std::string& other) {
    struct stat a {};
    struct stat b {};
    // stat follows symbolic links, so a link to the network file, hard or symbolic, is found to be
    // the same file even though the paths differ. Testing the type of one side is enough, since
    // the same device and inode mean the same file.
    if (stat(output.c_str(), &a) == 0 && stat(other.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino && S_ISREG(a.st_mode);
    std::error_code one, two;
    // This part is reached when at least one of the two does not exist yet, so there are no two
    // inodes to compare. weakly_canonical resolves the part of the path that exists and normalises
    // the rest, so "./new.svg" and "new.svg" are found equal before either is made. A path that
    // cannot be resolved counts as no clash.
    const auto first = std::filesystem::weakly_canonical(std::filesystem::absolute(output), one);
    const auto second = std::filesystem::weakly_canonical(std::filesystem::absolute(other), two);
    return !one && !two && first == second;
}

// The first output that would write over a network file or over another
// output, said in the language; empty where none would.
std::string clashingOutput(const Options& o, korvel::Language language) {
    using korvel::say;
    std::vector<std::pair<const char*, std::string>> outputs;
    // The table holds pointers to the option strings, and just the outputs really asked for are
    // copied into the list, in the table's order. That order decides which clash is told when
    // there are several.
    for (const auto& [name, value] :
         {std::pair{"--trace", &o.trace}, std::pair{"--picture", &o.picture},
          std::pair{"--export-lp", &o.exportLp}, std::pair{"--export-mps", &o.exportMps},
          std::pair{"--handout", &o.handout}})
        if (!value->empty() && *value != "-") outputs.emplace_back(name, *value);
    // An output is compared with the network files first and then with the outputs before it. As k
    // stays below i, a pair is compared once: with three outputs the pairs are 1-0, 2-0 and 2-1.
    // The message names the earlier option first.
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        const auto& [name, path] = outputs[i];
        for (const std::string& file : o.files)
            if (file != "-" && overwrites(path, file))
                return std::string(name) + ": " + korvel::inQuotes(language, path) +
                       say(language, " — файл сети, он был бы перезаписан.",
                           " is a network file: it would be written over.");
        for (std::size_t k = 0; k < i; ++k)
            if (overwrites(path, outputs[k].second))
                return std::string(outputs[k].first) + say(language, " и ", " and ") + name +
                       say(language, ": один и тот же файл ", ": the same file ") +
                       korvel::inQuotes(language, path) + ".";
    }
    return {};
}

// What --format does not do beside itself: it writes the text and runs nothing.
std::string formatMix(const Options& o, korvel::Language language) {
    // The pairs join an option's name with whether it was given, and the first one given is the
    // one named in the refusal. For --output the test is against its default, so an explicit
    // "--output text" is let through, as it changes nothing.
    for (const auto& [name, given] :
         {std::pair{"--json", o.json}, std::pair{"--lp", o.lp},
          std::pair{"--trace", !o.trace.empty()}, std::pair{"--picture", !o.picture.empty()},
          std::pair{"--export-lp", !o.exportLp.empty()},
          std::pair{"--export-mps", !o.exportMps.empty()}, std::pair{"--explain", o.explain},
          std::pair{"--output", o.output != "text"}, std::pair{"--practice", !o.practice.empty()},
          std::pair{"--handout", !o.handout.empty()}})
        if (given)
            return std::string("--format") +
                   korvel::say(language, " не сочетается с ", " does not go with ") + name +
                   korvel::say(language, ": он только переписывает текст сети, без расчета.",
                               ": it only rewrites the network text, with no computation.");
    return {};
}

// What --link does not do beside itself: it writes the link and runs nothing.
std::string linkMix(const Options& o, korvel::Language language) {
    // The option --steps is not in this list because it has a meaning for a link: main turns it
    // into the link's mode and pass. As parseCommandLine asks linkMix before formatMix, --link
    // together with --format is refused here, under the name of --link.
    for (const auto& [name, given] :
         {std::pair{"--format", o.format}, std::pair{"--json", o.json}, std::pair{"--lp", o.lp},
          std::pair{"--trace", !o.trace.empty()}, std::pair{"--picture", !o.picture.empty()},
          std::pair{"--export-lp", !o.exportLp.empty()}, std::pair{"--explain", o.explain},
          std::pair{"--check", o.check}, std::pair{"--quiet", o.quiet}})
        if (given)
            return std::string("--link") +
                   korvel::say(language, " не сочетается с ", " does not go with ") + name +
                   korvel::say(language, ": он только выводит ссылку, без расчета.",
                               ": it only writes a link, with no computation.");
    return {};
}

// The exit code when the command line ends the program (help, a mistake), else nothing.
std::optional<int> parseCommandLine(int argc, char** argv, Options& options,
                                    korvel::Language language) {
    CLI::App app{korvel::say(language,
                             "Korvel: поток наименьшей стоимости в сети с усилениями дуг "
                             "(прямо-двойственный метод Джуэлла).",
                             "Korvel: the least-cost flow in a network with gains on its arcs "
                             "(Jewell's primal-dual method)."),
                 "korvel-cli"};
    korvel::cli::speak(app, language);
    declareOptions(app, options, language);
    try {
        // CLI11 reports both a request for help and a mistake by throwing. CallForHelp derives
        // from ParseError, so its handler must stay first; in the other order a plain --help would
        // end with code 2.
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        errno = 0;  // so that a failed write of the help is told with its own reason
        app.exit(e);
        std::string message;
        // The help counts as a success when it has really arrived on standard output. If the write
        // failed, for example on a full disk, the reason goes to standard error and the code is 4,
        // as for other output that could not be written.
        if (!korvel::cli::standardOutputWritten(message, language)) {
            std::cerr << message << '\n';
            return 4;
        }
        return 0;
    } catch (const CLI::ParseError& e) {
        // CLI11 prints the message here and returns a code of its own kind for the mistake. That
        // code is dropped for 2, the code this program uses for a refused command line.
        app.exit(e);
        return 2;
    }
    // FILE is required but with --generate, which reads none.
    if (options.files.empty() != options.generate.generate) {
        // The two sides differ in exactly the two wrong cases: no file and no --generate (true
        // against false), or a file together with --generate (false against true). A file alone
        // and --generate alone make them equal and pass. Inside, options.generate.generate tells
        // which of the two messages fits.
        std::cerr << (options.generate.generate
                          ? std::string(korvel::say(
                                language, "--generate не читает файлов сети: он пишет новую сеть",
                                "--generate reads no network file: it writes a new network"))
                          : std::string(korvel::say(
                                language, "Не указан файл сети FILE («-» — стандартный ввод)",
                                "The network file FILE is missing (\"-\" for standard input)")))
                  << korvel::say(language, "\nСправка: ", "\nHelp: ") << "korvel-cli --help\n";
        return 2;
    }
    // The three tests from here on refuse pairs of writers that would mix their lines on standard
    // output and leave it unreadable for a program. The ordinary report needs no such test,
    // because runFile gives the text box no stream when one of these writers is chosen.
    if (options.trace == "-" && options.json) {
        std::cerr << korvel::say(language, "--trace - и --json оба пишут в стандартный вывод.\n",
                                 "--trace - and --json both write to standard output.\n");
        return 2;
    }
    // The grades go to standard output, so they cannot share it with JSON or with a trace sent to
    // \"-\". A trace written to a file goes with --practice. When both rivals are given, the pair
    // before has already been refused, so naming one of them is enough.
    if (!options.practice.empty() && (options.json || options.trace == "-")) {
        std::cerr << (options.json ? "--json" : "--trace -")
                  << korvel::say(language, " и --practice оба пишут в стандартный вывод.\n",
                                 " and --practice both write to standard output.\n");
        return 2;
    }
    if (options.output == "csv" && (options.json || options.trace == "-")) {
        std::cerr << "--output csv" << korvel::say(language, " и ", " and ")
                  << (options.json ? "--json" : "--trace -")
                  << korvel::say(language, " оба пишут в стандартный вывод.\n",
                                 " both write to standard output.\n");
        return 2;
    }
    // The mode is asked about first, with --link before --format, and an empty string means no
    // objection. The later tests run while refusal is still empty, so the user gets one reason at
    // a time. The comparison of files comes last, being the one that has to look at the file
    // system.
    std::string refusal = options.link     ? linkMix(options, language)
                          : options.format ? formatMix(options, language)
                                           : "";
    if (refusal.empty() && !options.link && !options.pageAddress.empty())
        refusal = korvel::say(language, "--page-address нужен только вместе с --link.",
                              "--page-address goes only with --link.");
    if (refusal.empty()) refusal = clashingOutput(options, language);
    if (!refusal.empty()) {
        std::cerr << refusal << '\n';
        return 2;
    }
    // The first of these options that was given is named, with the number of files. The answers of
    // --practice are read, not written, but they belong to the run of one network and so are held
    // to one file too. What goes to standard output stays possible in a batch, where headings or a
    // \"file\" key tell the networks apart.
    if (options.files.size() > 1) {
        // One file each: several networks would write over one another.
        for (const auto& [name, value] :
             {std::pair{"--picture", &options.picture}, std::pair{"--export-lp", &options.exportLp},
              std::pair{"--export-mps", &options.exportMps}, std::pair{"--trace", &options.trace},
              std::pair{"--practice", &options.practice},
              std::pair{"--handout", &options.handout}}) {
            if (value->empty()) continue;
            std::cerr << name
                      << korvel::say(language, ": только для одного файла сети, а их задано ",
                                     ": for one network file only, and there are ")
                      << options.files.size() << ".\n";
            return 2;
        }
    }
    // An empty optional tells main to carry on. From here the code relies on what was settled
    // above: words from the known lists, files present unless --generate is set, and one file at
    // most for the options just tested.
    return std::nullopt;
}

// What korvel-cli could not write; said after the report, which is printed anyway.
struct Failures {
    // An empty string here means that the file was written or was never asked for. finish prints
    // the strings that are not empty and turns the exit code into 4, so a step that fails has to
    // leave its reason here and does not stop the run.
    std::string trace;
    std::string picture;
    std::string exportLp;
    std::string handout;
    std::string exportMps;
    std::string output;
};

// Presses Continue as asked, with the trace and the report passed on after every
// pass; returns whether --max-iterations cut the run off.
bool runPresses(korvel::Program& program, korvel::cli::StreamedTextBox& box, const Options& o,
                Failures& failures, korvel::cli::PracticeAnswers& practice) {
    // The language is set before the trace is opened, since opening may already put a reason into
    // failures.trace. A trace that could not be opened does not stop the run: the report still
    // comes out, and the reason is told at the end.
    korvel::cli::PassTrace passTrace;
    passTrace.speak(program.messageLanguage());
    passTrace.open(o.trace, failures.trace);
    passTrace.explain(o.explain);
    // Each pass told once, as it is made.
    int explained = 0;
    // Runs after a pass and once more when the presses are over. The trace, the grades and the new
    // text of the box go out before the explanation, so that the words on standard error follow
    // the report they speak of. The numbers of passes grow, so remembering the last one told is
    // enough: after pass 3 the closing call sees 3 <= 3 and returns without telling it again.
    const auto afterPass = [&] {
        passTrace.after(program);
        practice.after(program, stdout);
        box.passOn();
        const int pass = program.latestPass();
        if (!o.explain || pass <= explained) return;
        explained = pass;
        std::cerr << korvel::say(program.reportLanguage(), "Итерация ", "Iteration ") << pass
                  << ". " << program.explanation(pass, program.reportLanguage()).text << '\n';
    };
    const bool bounded = korvel::cli::pressContinue(program, o.steps, o.maxIterations, afterPass);
    afterPass();
    // The check adds its text to the box after the closing call above has already passed the box
    // on. Without the passOn that follows, that text would not have been handed to standard output
    // here.
    if (o.check) program.check();
    box.passOn();
    practice.finish(stdout);
    // The trace is finished just when nothing has gone wrong with it so far. Otherwise a later
    // message could replace the first reason, which is the one that explains the failure.
    if (failures.trace.empty()) passTrace.finish(failures.trace);
    return bounded;
}

void writeFiles(const korvel::Program& program, const Options& o, Failures& failures) {
    if (!o.picture.empty()) {
        // The cache is declared before the picture and so outlives it. The picture holds its
        // layout by pointer, and that pointer is still read after the drawing has been written.
        korvel::picture::LayoutCache layouts;
        // A file for machines: numbers with a point in every locale.
        const korvel::picture::Picture state = program.visitCurrentModel(
            [&](const auto& pass) { return korvel::picture::pictureOf(pass, layouts, "."); });
        // The file is written even when the layout failed. A failed write takes precedence over a
        // failed layout, because the layout's message is stored while failures.picture is still
        // empty; either one leads to exit code 4.
        korvel::picture::writeSvg(o.picture, korvel::picture::drawPicture(state), failures.picture,
                                  program.messageLanguage());
        // A picture that could not be laid out says why in the file and here.
        if (failures.picture.empty() && state.layout != nullptr && !state.layout->ok)
            failures.picture = state.layout->message;
    }
    if (!o.exportLp.empty()) korvel::cli::exportLp(program, o.exportLp, failures.exportLp);
    // Both exports go through the same function, with the last argument choosing MPS. They keep
    // separate failure strings, so one that cannot be written neither hides nor prevents the
    // other.
    if (!o.exportMps.empty()) korvel::cli::exportLp(program, o.exportMps, failures.exportMps, true);
}

// The handout of the file's run, made to the options' order.
void writeHandout(const std::string& networkText, const Options& o, const std::string& file,
                  const korvel::Program& program, Failures& failures) {
    // The handout is made by a run of its own from the network text, not from the program passed
    // in. The precision and the limits therefore have to be repeated in the order; with other
    // values the handout could show another result than the report, or be refused where the run
    // was not.
    korvel::HandoutOrder order;
    order.kind =
        o.handoutKind == "exercise" ? korvel::HandoutKind::exercise : korvel::HandoutKind::key;
    // The title falls back in steps: the one given, then a general word for standard input, which
    // has no name, then the file name without its directories, so that \"nets/a.txt\" gives
    // \"a.txt\".
    order.title = !o.title.empty() ? o.title
                  : file == "-"    ? korvel::say(program.reportLanguage(), "Сеть", "Network")
                                   : std::filesystem::path(file).filename().string();
    order.paper = o.paper == "letter" ? korvel::Paper::letter : korvel::Paper::a4;
    order.markedPasses = o.markPasses;
    order.language = program.reportLanguage();
    order.messages = program.messageLanguage();
    order.separator = std::localeconv()->decimal_point;
    order.precision = *korvel::precisionNamed(o.precision);
    order.limits = o.large ? korvel::largeLimits : korvel::classicLimits;
    // The returned success flag is not needed: a failure leaves its reason in failures.handout,
    // and finish goes by that string.
    korvel::cli::writeHandout(networkText, order, o.handout, failures.handout,
                              program.messageLanguage());
}

// The final state; in a batch one line per file, named.
void writeJson(const korvel::Program& program, const korvel::Snapshot& state, bool lp,
               const std::string* batchFile) {
    // The null pointer marks a single file. Then the object has no \"file\" key and is indented by
    // two blanks for reading; in a batch it is dumped on one line, so a consumer can take the
    // output line by line. nlohmann's json sorts its keys, so the order of the assignments does
    // not show in the output.
    nlohmann::json out;
    if (batchFile != nullptr) out["file"] = *batchFile;
    out["iteration"] = state.iteration;
    out["status"] = state.status;
    out["precision"] = korvel::precisionName(state.precision);
    out["inputFlow"] = korvel::cli::jsonReal(state.inputFlow);
    out["outputFlow"] = korvel::cli::jsonReal(state.outputFlow);
    out["totalCost"] = korvel::cli::jsonReal(state.totalCost);
    out["arcFlow"] = korvel::cli::jsonReals(state.arcFlow);
    out["nodePotential"] = korvel::cli::jsonReals(state.nodePotential);
    korvel::cli::addVerdict(out, program, lp);
    korvel::cli::addNames(out, program, state);
    std::cout << (batchFile != nullptr ? out.dump() : out.dump(2)) << '\n';
}

// The closing lines on standard error and the exit code.
int finish(const korvel::Program& program, const korvel::Snapshot& state, const Options& o,
           bool bounded, const Failures& failures) {
    // These lines use the report's language, as does the status, while the failures further down
    // were already worded in the language of messages when they arose.
    const korvel::Language language = program.reportLanguage();
    std::cerr << korvel::say(language, "Итерация ", "Iteration ") << state.iteration << '\n'
              << state.status << '\n';
    korvel::cli::writeVerdict(std::cerr, program, o.lp);
    if (bounded)
        std::cerr << korvel::say(language, "Расчет прерван после ", "Computation cut off after ")
                  << o.maxIterations
                  << korvel::say(language, " итераций (--max-iterations).\n",
                                 " iterations (--max-iterations).\n");
    bool failed = false;
    // The loop does not stop at the first failure, so a run that could write neither its picture
    // nor its trace tells both reasons.
    for (const std::string& failure : {failures.picture, failures.exportLp, failures.exportMps,
                                       failures.trace, failures.handout, failures.output}) {
        if (failure.empty()) continue;
        std::cerr << failure << '\n';
        failed = true;
    }
    // A failed write outranks the cut-off. A run stopped by --max-iterations whose picture also
    // failed prints both messages and returns 4; with the picture written it returns 3.
    if (failed) return 4;
    return bounded ? 3 : 0;
}

// One network file from opening to the closing lines; returns its exit code.
// In a batch each report is headed by a line naming its file (each JSON object
// names it), on standard output and on standard error alike.
int runFile(const Options& options, const std::string& file, bool batch) {
    // JSON gets no heading on standard output, since a line that is not JSON would break reading
    // by line, and the object names the file itself. The flush sends the heading off at once,
    // ahead of what the run writes to standard output and standard error.
    if (batch && !options.json) {
        std::cout << "==> " << file << " <==\n";
        std::cout.flush();
    }
    if (batch) std::cerr << "==> " << file << " <==\n";
    // The answers first: a file that cannot be read grades nothing.
    korvel::cli::PracticeAnswers practice;
    std::string unreadable;
    if (!practice.read(options.practice, options.messages, unreadable)) {
        std::cerr << unreadable << '\n';
        return 2;
    }
    // The text box goes to standard output unless JSON, the trace, the grades or the CSV take it.
    korvel::cli::StreamedTextBox box(options.json || options.trace == "-" || practice.active() ||
                                             options.output == "csv"
                                         ? nullptr
                                         : stdout);
    // The box and the controls are declared before the program that is built on them, so they are
    // destroyed after it. Any --steps value from 0 up selects the step mode here, and --quiet
    // turns the intermediate results off.
    korvel::FixedControls controls(
        !options.quiet, options.steps >= 0 ? korvel::RunMode::step : korvel::RunMode::toEnd);
    korvel::Program program(box, controls);
    // No Back here, so no history, but for --explain: a pass is told beside the one
    // before it (the history keeps a bounded number of states).
    program.setHistoryKept(options.explain);
    // Two passes are all an explanation reads; a few more cost nothing.
    program.setRecentPasses(64);
    // The settings from here on have to stand before the network is opened, as the precision, the
    // limits and the language bear on how it is read and refused. The dereferenced names rely on
    // the checks made while parsing.
    program.setDecimalSeparator(std::localeconv()->decimal_point);
    program.setMessageLanguage(options.messages);
    program.setReportLanguage(*korvel::languageNamed(options.reportLanguage));
    program.setPrecision(*korvel::precisionNamed(options.precision));
    program.setLimits(options.large ? korvel::largeLimits : korvel::classicLimits);
    program.activate();
    const korvel::Outcome opened = openNetwork(program, options, file);
    if (!opened.ok) {
        std::cerr << opened.message << '\n';
        // In a JSON batch a file that cannot be opened still gets its line, with \"error\" in
        // place of the results, so a consumer finds an entry for it and does not lose count. The
        // message goes to standard error as well, and the code is 2.
        if (batch && options.json) {
            nlohmann::json out;
            out["file"] = file;
            out["error"] = opened.message;
            std::cout << out.dump() << '\n';
        }
        return 2;
    }

    // The network text as read, for the handout's own run: the box holds it until the first press.
    std::string networkText;
    if (!options.handout.empty())
        for (int line = 0; line < box.count(); ++line) networkText += box.line(line) + '\n';

    Failures failures;
    // The presses must come first, because the files, the handout's place in the closing lines,
    // the snapshot and the CSV below all follow the finished run. A cut-off run goes through the
    // same steps, so its last state is still written out.
    const bool bounded = runPresses(program, box, options, failures, practice);
    writeFiles(program, options, failures);
    if (!options.handout.empty()) writeHandout(networkText, options, file, program, failures);
    const korvel::Snapshot state = program.snapshot();
    if (options.json) writeJson(program, state, options.lp, batch ? &file : nullptr);
    if (options.output == "csv") {
        const std::string csv = program.visitCurrentModel(
            [&](const auto& pass) { return korvel::stateCsv(pass, program.nodeNames()); });
        // The length is passed explicitly and the result of fwrite is not looked at. A failed
        // write is picked up by the question about standard output that follows.
        std::fwrite(csv.data(), 1, csv.size(), stdout);
    }
    // Asked after the last write to standard output, so that failures of the report, the JSON and
    // the CSV can all be noticed. The answer is used through failures.output: a reason stored
    // there makes finish return 4.
    korvel::cli::standardOutputWritten(failures.output, options.messages);
    return finish(program, state, options, bounded, failures);
}

}  // namespace

// Nothing here throws but on a fault of ours (or memory exhausted): terminate() and its
// abort say so more loudly than any exit code could.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
    // Takes just the numeric part of the locale from the environment. Until this call a C program
    // is in the \"C\" locale, and the localeconv() calls that choose the decimal separator would
    // give a point whatever the user's settings.
    std::setlocale(LC_NUMERIC, "");
    // A reader that goes away early (| head) is a write that fails, told and
    // exit code 4, not a silent death by SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    Options options;
    // The language has to be known before the parsing, since the help and the refusals of the
    // command line are already told in it.
    options.messages = korvel::cli::messageLanguage();
    if (const auto exitCode = parseCommandLine(argc, argv, options, options.messages))
        return *exitCode;
    int worst = 0;
    // Comes before the other modes, as there is no file to work on: parseCommandLine has refused
    // files together with --generate. The precision goes along because the order is met by a run
    // in that precision.
    if (options.generate.generate)
        return korvel::cli::printExercise(
            options.generate, *korvel::precisionNamed(options.precision), options.messages);
    if (options.link) {
        // The link opens as korvel-cli runs: --steps N is N presses in the step mode.
        korvel::LinkSettings settings;
        settings.precision = *korvel::precisionNamed(options.precision);
        settings.mode = options.steps >= 0 ? korvel::RunMode::step : korvel::RunMode::toEnd;
        settings.reportLanguage = korvel::languageNamed(options.reportLanguage);
        // Without --steps the field holds -1, which becomes pass 0 beside the mode that runs to
        // the end. With --steps 3 the link gets the step mode and pass 3.
        settings.pass = std::max(options.steps, 0);
        const std::string page =
            options.pageAddress.empty() ? korvel::cli::installedPage() : options.pageAddress;
        // A refused file does not end the loop: the links of the others are still printed, and the
        // highest code is returned. The page's address is the same for the whole batch, so it is
        // worked out once, before the loop.
        for (const std::string& file : options.files)
            worst = std::max(worst, korvel::cli::printLink(file, page, settings, options.messages,
                                                           options.large ? korvel::largeLimits
                                                                         : korvel::classicLimits));
        return worst;
    }
    if (options.format) {
        for (const std::string& file : options.files) {
            const korvel::NetworkFormat from = formatOf(options, file);
            // formatFile keeps to the file's own text, so it is chosen when text stays text and
            // nothing about the network is to be changed. A CSV file, a --to or one of --source,
            // --sink and --resource leads to convertFile, which writes the network anew from what
            // was read. Thus \"--format a.csv\" without --to gives network text, through value_or.
            worst = std::max(
                worst, from == korvel::NetworkFormat::text && options.formatTo.empty() &&
                               !options.source && !options.sink && !options.resource
                           ? korvel::cli::formatFile(
                                 file, *korvel::precisionNamed(options.precision), options.messages,
                                 options.large ? korvel::largeLimits : korvel::classicLimits)
                           : korvel::cli::convertFile(file, from,
                                                      korvel::networkFormatNamed(options.formatTo)
                                                          .value_or(korvel::NetworkFormat::text),
                                                      inputOptions(options)));
        }
        return worst;
    }
    // A batch exits with the worst of its files' codes (4 over 3 over 2 over 0).
    const bool batch = options.files.size() > 1;
    // The files run one after another with a program of their own, so nothing computed for one
    // carries over to the next. Codes 0, 3 and 2 from three files give 3. With a single file batch
    // is false, and its output carries no headings or names.
    for (const std::string& file : options.files)
        worst = std::max(worst, runFile(options, file, batch));
    return worst;
}
