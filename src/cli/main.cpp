// korvel-cli: the same computation as the window, for scripts and terminals.
#include <CLI/CLI.hpp>
#include <clocale>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/program.h"
#include "trace.h"
#include "picture/drawing.h"
#include "picture/svg_writer.h"

int main(int argc, char** argv) {
    std::setlocale(LC_NUMERIC, "");

    CLI::App app{"Korvel: least-cost flow in networks with gains by Jewell's primal-dual method.", "korvel-cli"};
    std::string file;
    int steps = -1;
    bool quiet = false;
    bool check = false;
    bool json = false;
    std::string precision = "single";
    long long maxIterations = 1000000;
    app.add_option("--steps", steps, "press Continue N times in step mode (default: one run to the end)")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--quiet", quiet, "no intermediate results, only the end blocks");
    app.add_flag("--check", check, "append the optimality and balance check after the presses");
    app.add_option("--precision", precision, "storage precision of the computation")
        ->check(CLI::IsMember({"single", "double"}));
    app.add_option("--max-iterations", maxIterations, "bound on the passes of a run to the end")
        ->check(CLI::PositiveNumber);
    app.add_flag("--json", json, "print the final state as JSON instead of the text");
    std::string picture;
    app.add_option("--picture", picture, "write the picture of the final state as SVG to FILE.svg");
    std::string trace;
    app.add_option("--trace", trace, "write every pass as a line of JSON to FILE (- for standard output)");
    app.add_option("FILE", file, "network file, or - for standard input")->required();
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        std::cerr << app.help();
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

    korvel::cli::PassTrace passTrace;
    if (std::string message; (trace == "-" && json) || !passTrace.open(trace, message)) {
        std::cerr << (message.empty() ? "--trace - and --json both write to standard output." : message) << '\n';
        return message.empty() ? 2 : 4;
    }
    bool bounded = false;
    if (steps >= 0) {
        for (int i = 0; i < steps; ++i) {
            program.continuePress();
            passTrace.after(program);
        }
    } else {
        long long passes = 0;
        while (program.pass()) {
            passTrace.after(program);
            if (++passes >= maxIterations) {
                bounded = true;
                break;
            }
        }
    }
    passTrace.after(program);
    if (check) program.check();
    if (!picture.empty()) {
        korvel::picture::LayoutCache layouts;
        std::string message;
        const korvel::picture::Picture state = korvel::picture::pictureOf(program, layouts, std::localeconv()->decimal_point);
        if (!korvel::picture::writeSvg(picture, korvel::picture::drawPicture(state), message)) {
            std::cerr << message << '\n';
            return 2;
        }
    }

    const korvel::Snapshot state = program.snapshot();
    const auto& verdict = program.verdict();
    if (json) {
        nlohmann::json out;
        out["iteration"] = state.iteration;
        out["status"] = state.status;
        out["precision"] = korvel::precisionName(state.precision);
        out["inputFlow"] = state.inputFlow;
        out["outputFlow"] = state.outputFlow;
        out["totalCost"] = state.totalCost;
        out["arcFlow"] = state.arcFlow;
        out["nodePotential"] = state.nodePotential;
        if (verdict) {
            out["optimal"] = verdict->optimal();
            out["nonOptimalArcs"] = verdict->nonOptimalArcs;
            out["unbalancedNodes"] = verdict->unbalancedNodes;
        }
        std::cout << out.dump(2) << '\n';
    } else if (trace != "-") {
        for (int i = 0; i < box.count(); ++i) std::cout << box.view(i) << '\n';
    }
    std::cout.flush();
    if (std::string message; !passTrace.finish(message)) {
        std::cerr << message << '\n';
        return 4;
    }

    std::cerr << "Итерация " << state.iteration << '\n' << state.status << '\n';
    if (verdict && !verdict->optimal()) {
        std::cerr << korvel::failureText(*verdict);
        if (state.precision == korvel::Precision::single) std::cerr << " (попробуйте --precision double)";
        std::cerr << '\n';
    }
    if (bounded) {
        std::cerr << "Расчет прерван после " << maxIterations << " итераций (--max-iterations).\n";
        return 3;
    }
    return 0;
}
