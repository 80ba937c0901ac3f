#include "cli/verdict_output.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/comparison.h"
#include "cli/output.h"
#include "report/number_format.h"

namespace korvel::cli {

namespace {

// As the totals line writes them, with a point: these lines stand beside the
// verdict's, which is the same in every locale.
std::string number(double value) { return fixed(static_cast<Ext>(value), 10, 3, "."); }

}  // namespace

void writeVerdict(std::ostream& err, const Program& program, bool lp) {
    const Language language = program.reportLanguage();
    const auto& verdict = program.verdict();
    if (verdict) {
        const std::string text = verdictText(*verdict, language);
        if (!text.empty()) {
            err << text;
            if (precisionMayHelp(*verdict, program.precision()))
                err << say(language, " (попробуйте --precision double)",
                           " (try --precision double)");
            err << '\n';
        }
    }
    if (!lp) return;
    const Comparison c = compareWithLp(program, language);
    // For an ended computation the verdict says why the LP did not judge.
    if (!verdict && !c.lpNote.empty()) err << c.lpNote << '\n';
    const auto& optimum = c.optimum;
    if (!optimum || !optimum->solved) return;
    err << say(language, "ЛП: входной поток ", "LP: input flow ") << number(optimum->inputFlow)
        << say(language, ", выходной поток ", ", output flow ") << number(optimum->outputFlow)
        << say(language, ", функционал ", ", cost ") << number(optimum->totalCost) << '\n';
}

void addVerdict(nlohmann::json& out, const Program& program, bool lp) {
    const auto& verdict = program.verdict();
    if (verdict) {
        static const char* const names[] = {"right", "wrong", "unjudged"};
        out["verdict"] = names[static_cast<int>(verdict->judgement())];
        out["optimal"] = verdict->optimal();
        out["nonOptimalArcs"] = verdict->nonOptimalArcs;
        out["unbalancedNodes"] = verdict->unbalancedNodes;
        out["outOfBoundsArcs"] = verdict->outOfBoundsArcs;
        // null where the LP could not judge (a negative capacity, a limit, ill-conditioning)
        out["lpAgrees"] =
            verdict->lpJudges() ? nlohmann::json(verdict->lpAgrees()) : nlohmann::json();
    }
    if (!lp) return;
    const auto optimum = lpOptimumOf(program);
    if (!optimum || !optimum->solved) {
        out["lp"] = nullptr;
        return;
    }
    // "NAN" where no flow has the method's input.
    out["lp"] = {{"inputFlow", jsonReal(optimum->inputFlow)},
                 {"outputFlow", jsonReal(optimum->outputFlow)},
                 {"totalCost", jsonReal(optimum->totalCost)},
                 {"arcFlow", jsonReals(optimum->arcFlow)},
                 {"costAtMethodInput", jsonReal(optimum->costAtInput)}};
}

bool exportLp(const Program& program, const std::string& path, std::string& message, bool mps) {
    // In single precision the method's input may round a little above the most
    // any flow has; at that input the LP would have no solution, so it is
    // written at the most, as the verdict judges it.
    double input = program.visitTables(
        [](const auto& tables) { return static_cast<double>(tables.solution.inputFlow); });
    if (const auto optimum = lpOptimumOf(program); optimum && optimum->solved) {
        const double most = optimum->inputFlow;
        if (input > most && input <= most + lp::inputSlack * std::fmax(1.0, std::fabs(most)))
            input = most;
    }
    return program.visitTables([&](const auto& tables) {
        return lp::writeCostLp(tables.network, input, path, message, program.messageLanguage(),
                               mps);
    });
}

}  // namespace korvel::cli
