// korvel-cli: the same computation as the window, for scripts and terminals.
#include <CLI/CLI.hpp>
#include <clocale>
#include <cstdio>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "app/program.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/presses.h"
#include "cli/trace.h"
#include "cli/verdict_output.h"
#include "picture/drawing.h"
#include "picture/svg_writer.h"

int main(int argc, char** argv) {
    std::setlocale(LC_NUMERIC, "");

    CLI::App app{"Korvel: поток наименьшей стоимости в сети с усилениями дуг (прямо-двойственный метод Джуэлла).",
                 "korvel-cli"};
    korvel::cli::speakRussian(app);
    std::string file;
    int steps = -1;
    bool quiet = false;
    bool check = false;
    bool json = false;
    std::string precision = "single";
    long long maxIterations = 1000000;
    const int most = std::numeric_limits<int>::max();
    app.add_option("--steps", steps, "нажать «Продолжить» N раз в режиме «Пошагово» (без него — один расчет до конца)")
        ->type_name("N")
        ->check(korvel::cli::wholeNumber(0, most));
    app.add_flag("--quiet", quiet, "без промежуточных результатов, только итоговые блоки");
    app.add_flag("--check", check, "после нажатий добавить проверку оптимальности и баланса");
    app.add_option("--precision", precision, "точность хранения чисел (по умолчанию single)")
        ->type_name("single|double")
        ->check(korvel::cli::oneOf({"single", "double"}));
    app.add_option("--max-iterations", maxIterations, "предел числа итераций (по умолчанию 1000000; достигнут — код 3)")
        ->type_name("N")
        ->check(korvel::cli::wholeNumber(1, most));
    app.add_flag("--json", json, "вывести итоговое состояние в JSON вместо текста");
    std::string picture;
    app.add_option("--picture", picture, "записать рисунок итогового состояния в SVG")->type_name("FILE.svg");
    bool lp = false;
    app.add_flag("--lp", lp, "показать оптимум GLPK рядом с ответом метода (строка в stderr, «lp» в JSON)");
    std::string exportLpFile;
    app.add_option("--export-lp", exportLpFile, "записать ЛП наименьшей стоимости при входе метода в FILE (формат CPLEX LP)")
        ->type_name("FILE");
    std::string trace;
    app.add_option("--trace", trace, "записать каждую итерацию строкой JSON в FILE («-» — стандартный вывод)")
        ->type_name("FILE");
    bool explain = false;
    app.add_flag("--explain", explain,
                 "после каждой итерации пояснить ее словами в stderr (и полем «explanation» в строках --trace)");
    app.add_option("FILE", file, "файл сети или «-» для стандартного ввода (обязателен)")->type_name("")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        app.exit(e);
        std::string message;
        if (!korvel::cli::standardOutputWritten(message)) {
            std::cerr << message << '\n';
            return 4;
        }
        return 0;
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }

    korvel::MemoryTextBox box;
    korvel::FixedControls controls(!quiet, steps >= 0 ? korvel::RunMode::step : korvel::RunMode::toEnd);
    korvel::Program program(box, controls);
    program.setDecimalSeparator(std::localeconv()->decimal_point);
    program.setPrecision(*korvel::precisionNamed(precision));
    program.activate();

    const korvel::Outcome opened = program.open(file);
    if (!opened.ok) {
        std::cerr << opened.message << '\n';
        return 2;
    }

    if (trace == "-" && json) {
        std::cerr << "--trace - и --json оба пишут в стандартный вывод.\n";
        return 2;
    }
    korvel::cli::PassTrace passTrace;
    // A trace file that cannot be made is said after the report, which is printed anyway.
    std::string traceFailure;
    passTrace.open(trace, traceFailure);
    passTrace.explain(explain);
    // Each pass told once, as it is made: the report itself comes whole at the end.
    int explained = 0;
    const auto afterPass = [&] {
        passTrace.after(program);
        const int pass = program.latestPass();
        if (!explain || pass <= explained) return;
        explained = pass;
        std::cerr << "Итерация " << pass << ". " << program.explanation(pass).text << '\n';
    };
    const bool bounded = korvel::cli::pressContinue(program, steps, maxIterations, afterPass);
    afterPass();
    if (check) program.check();
    // What could not be written is said after the report, which is printed anyway.
    std::string pictureFailure;
    if (!picture.empty()) {
        korvel::picture::LayoutCache layouts;
        const korvel::picture::Picture state = program.visitPassModel(program.latestPass(), [&](const auto& pass) {
            return korvel::picture::pictureOf(pass, layouts, std::localeconv()->decimal_point);
        });
        korvel::picture::writeSvg(picture, korvel::picture::drawPicture(state), pictureFailure);
    }
    std::string exportFailure;
    if (!exportLpFile.empty()) korvel::cli::exportLp(program, exportLpFile, exportFailure);

    const korvel::Snapshot state = program.snapshot();
    if (json) {
        nlohmann::json out;
        out["iteration"] = state.iteration;
        out["status"] = state.status;
        out["precision"] = korvel::precisionName(state.precision);
        out["inputFlow"] = korvel::cli::jsonReal(state.inputFlow);
        out["outputFlow"] = korvel::cli::jsonReal(state.outputFlow);
        out["totalCost"] = korvel::cli::jsonReal(state.totalCost);
        out["arcFlow"] = korvel::cli::jsonReals(state.arcFlow);
        out["nodePotential"] = korvel::cli::jsonReals(state.nodePotential);
        korvel::cli::addVerdict(out, program, lp);
        std::cout << out.dump(2) << '\n';
    } else if (trace != "-") {
        for (int i = 0; i < box.count(); ++i) std::cout << box.view(i) << '\n';
    }
    std::string outputFailure;
    korvel::cli::standardOutputWritten(outputFailure);
    if (traceFailure.empty()) passTrace.finish(traceFailure);

    std::cerr << "Итерация " << state.iteration << '\n' << state.status << '\n';
    korvel::cli::writeVerdict(std::cerr, program, lp);
    if (bounded) std::cerr << "Расчет прерван после " << maxIterations << " итераций (--max-iterations).\n";
    bool failed = false;
    for (const std::string& failure : {pictureFailure, exportFailure, traceFailure, outputFailure}) {
        if (failure.empty()) continue;
        std::cerr << failure << '\n';
        failed = true;
    }
    if (failed) return 4;
    return bounded ? 3 : 0;
}
