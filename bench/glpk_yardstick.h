// GLPK alone, the yardstick of the benchmarks: its float simplex on the LP of
// the most input, then, from that basis, on the LP of the least cost at it.
// (The verdict's solve, lp::solve, adds the exact simplex and a third LP.)
#pragma once

#include <glpk.h>

#include <algorithm>
#include <vector>

#include "network/network.h"

namespace korvel::proof {

struct GlpkAnswer {
    bool solved = false;
    double inputFlow = 0, totalCost = 0;
};

inline GlpkAnswer glpkAnswer(const Network<double>& net) {
    glp_term_out(GLP_OFF);
    glp_prob* lp = glp_create_prob();
    const auto row = [&](int v) { return v < net.sink ? v + 1 : v; };  // the sink has no row
    glp_add_rows(lp, net.nodeCount - 1);
    glp_add_cols(lp, net.arcCount);
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
    const auto entry = [&](int v, int col, double value) {
        if (v == net.sink || value == 0) return;
        ia.push_back(row(v)), ja.push_back(col), ar.push_back(value);
    };
    for (int j = 0; j < net.arcCount; ++j) {
        const auto k = static_cast<std::size_t>(j) + 1;  // the tables' arc j + 1
        glp_set_col_bnds(lp, j + 1, net.arcCapacity[k] > 0 ? GLP_DB : GLP_FX, 0,
                         std::max(0.0, net.arcCapacity[k]));
        if (net.arcFrom[k] == net.arcTo[k]) {
            entry(net.arcFrom[k], j + 1, 1 - net.arcGain[k]);
        } else {
            entry(net.arcFrom[k], j + 1, 1);
            entry(net.arcTo[k], j + 1, -net.arcGain[k]);
        }
        double input = 0;
        if (net.arcFrom[k] == net.source) input += 1;
        if (net.arcTo[k] == net.source) input -= net.arcGain[k];
        glp_set_obj_coef(lp, j + 1, input);
    }
    glp_load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());
    for (int v = 0; v < net.nodeCount; ++v)
        if (v != net.sink && v != net.source) glp_set_row_bnds(lp, row(v), GLP_FX, 0, 0);
    glp_set_row_bnds(lp, row(net.source), GLP_UP, 0, net.resource);
    glp_set_obj_dir(lp, GLP_MAX);
    glp_smcp parameters;
    glp_init_smcp(&parameters);
    parameters.msg_lev = GLP_MSG_OFF;
    GlpkAnswer answer;
    if (glp_simplex(lp, &parameters) == 0 && glp_get_status(lp) == GLP_OPT) {
        answer.inputFlow = glp_get_obj_val(lp);
        glp_set_row_bnds(lp, row(net.source), GLP_FX, answer.inputFlow, answer.inputFlow);
        glp_set_obj_dir(lp, GLP_MIN);
        for (int j = 0; j < net.arcCount; ++j)
            glp_set_obj_coef(lp, j + 1, net.arcPrice[static_cast<std::size_t>(j) + 1]);
        if (glp_simplex(lp, &parameters) == 0 && glp_get_status(lp) == GLP_OPT) {
            answer.solved = true;
            answer.totalCost = glp_get_obj_val(lp);
        }
    }
    glp_delete_prob(lp);
    return answer;
}

}  // namespace korvel::proof
