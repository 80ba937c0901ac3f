/*
 * Sets the state a Program stands at beside an LP optimum of the same network. compareWithLp takes
 * the verdict if there is one, gets the optimum from lpOptimumOf, then copies flows, potentials
 * and duals as doubles, whatever the precision. Without a network it returns early, and without a
 * solved LP the arc and node lists stay empty.
 */
#include "app/comparison.h"

#include <cmath>

#include "app/run_series.h"

namespace korvel {

std::optional<lp::Optimum> lpOptimumOf(const Program& program) {
    // A verdict proven by its certificate solved no LP: it is solved now, as the verdict would.
    if (program.verdict() && program.verdict()->certified)
        return program.visitTables(
            [](const auto& tables) { return lpOptimum(tables.network, tables.solution); });
    if (program.verdict()) return program.verdict()->optimum;
    if (!program.hasNetwork()) return std::nullopt;
    return program.visitTables([](const auto& tables) {
        return lp::solve(tables.network, static_cast<double>(tables.solution.inputFlow));
    });
}

bool differsFromLp(double method, double lp) {
    // Written as a negated <= so that a NaN on either side counts as a difference. For an LP value
    // of 200 the tolerance is 0.02; for 0 it is 0.0001.
    return !(std::fabs(method - lp) <= 1e-4 * std::fmax(1.0, std::fabs(lp)));
}

double costOfFlows(const Program& program) {
    return program.visitTables(
        [](const auto& tables) { return flowCost(tables.network, tables.solution); });
}

Comparison compareWithLp(const Program& program, Language language) {
    Comparison c;
    c.hasNetwork = program.hasNetwork();
    if (!c.hasNetwork) return c;
    if (const auto& verdict = program.verdict()) {
        c.ended = true;
        c.judgement = verdict->judgement();
        c.verdictText = korvel::verdictText(*verdict, language);
    }
    c.optimum = lpOptimumOf(program);
    program.visitTables([&](const auto& tables) {
        const auto& net = tables.network;
        const auto& sol = tables.solution;
        c.inputFlow = static_cast<double>(sol.inputFlow);
        c.outputFlow = static_cast<double>(sol.outputFlow);
        c.totalCost = c.ended ? static_cast<double>(sol.totalCost) : costOfFlows(program);
        if (!c.ended) {
            int negative = 0;
            // Counting down leaves the lowest numbered arc of negative capacity; 0 means there is
            // none.
            for (int j = net.arcCount; j >= 1; --j)
                if (net.arcCapacity[j] < 0) negative = j;
            c.lpNote = korvel::lpNote(negative, *c.optimum, language);
        }
        if (!c.optimum->solved) return;
        for (int j = 1; j <= net.arcCount; ++j) {
            const double flow = static_cast<double>(sol.arcFlow[j]);
            // The method numbers arcs from 1 and the LP's vector starts at 0, so arc 1 is read
            // from arcFlow[0]. Nodes start at 0 in both.
            const double lpFlow = c.optimum->arcFlow[static_cast<std::size_t>(j - 1)];
            c.arcs.push_back(
                {j, net.arcFrom[j], net.arcTo[j], flow, lpFlow, differsFromLp(flow, lpFlow)});
        }
        for (int v = 0; v < net.nodeCount; ++v)
            c.nodes.push_back({v, static_cast<double>(sol.nodePotential[v]),
                               c.optimum->nodeDual[static_cast<std::size_t>(v)]});
    });
    return c;
}

}  // namespace korvel
