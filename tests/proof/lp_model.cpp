/*
 * Turns an LpNetwork into a GLPK problem with a column per arc and a row per node but the sink,
 * and hands back the optimum, or nothing when the simplex reports none. The public solvers differ
 * only in the goal and balances they pass to solve, which creates and deletes its own problem on
 * each call. Balances count arrivals as positive, so an outflow of 5 is -5 at the source; the
 * vector from balances has the same signs and can go straight to leastCostAt.
 */
#include "lp_model.h"

#include <glpk.h>

namespace korvel::proof {

namespace {

enum class Goal { leastCost, largestOutflow };

std::optional<double> solve(const LpNetwork& net, Goal goal, const std::vector<double>& balance) {
    glp_prob* lp = glp_create_prob();
    glp_set_obj_dir(lp, goal == Goal::leastCost ? GLP_MIN : GLP_MAX);

    // One row per node but the sink: what arrives (with the gains) minus what leaves.
    std::vector<int> row(static_cast<std::size_t>(net.nodeCount), 0);
    // GLPK numbers rows from 1, which leaves 0 to mark the sink, whose balance is not constrained.
    int rows = 0;
    for (int v = 0; v < net.nodeCount; ++v)
        if (v != net.sink) row[static_cast<std::size_t>(v)] = ++rows;
    glp_add_rows(lp, rows);
    for (int v = 0; v < net.nodeCount; ++v) {
        const int r = row[static_cast<std::size_t>(v)];
        if (r == 0) continue;
        const double b = balance[static_cast<std::size_t>(v)];
        // A row holds arrivals minus departures, so the cap on outflow becomes a lower bound: a
        // resource of 10 gives a row of at least -10. The source's entry in balance is not used
        // here.
        if (goal == Goal::largestOutflow && v == net.source)
            glp_set_row_bnds(lp, r, GLP_LO, -net.resource, 0);
        else
            glp_set_row_bnds(lp, r, GLP_FX, b, b);
    }

    glp_add_cols(lp, net.arcCount);
    // GLPK reads these arrays from index 1, so element 0 is filler and left out of the count.
    std::vector<int> ia{0}, ja{0};
    std::vector<double> ar{0};
    const auto entry = [&](int v, int col, double value) {
        const int r = row[static_cast<std::size_t>(v)];
        if (r == 0 || value == 0) return;
        ia.push_back(r);
        ja.push_back(col);
        ar.push_back(value);
    };
    for (int j = 0; j < net.arcCount; ++j) {
        const auto k = static_cast<std::size_t>(j);
        const int col = j + 1;
        const double capacity = net.capacity[k];
        if (capacity > 0)
            glp_set_col_bnds(lp, col, GLP_DB, 0, capacity);
        else
            glp_set_col_bnds(lp, col, GLP_FX, 0, 0);
        const int from = net.from[k];
        const int to = net.to[k];
        // A loop's two entries would share a row and a column, which glp_load_matrix rejects, so
        // they are summed.
        if (from == to) {
            entry(from, col, net.gain[k] - 1);
        } else {
            entry(from, col, -1);
            entry(to, col, net.gain[k]);
        }
        if (goal == Goal::leastCost) {
            glp_set_obj_coef(lp, col, net.price[k]);
        } else {
            // Net outflow at the source: what leaves it minus what its entering arcs deliver.
            double coefficient = 0;
            if (from == net.source) coefficient += 1;
            if (to == net.source) coefficient -= net.gain[k];
            glp_set_obj_coef(lp, col, coefficient);
        }
    }
    glp_load_matrix(lp, static_cast<int>(ia.size()) - 1, ia.data(), ja.data(), ar.data());

    glp_smcp parameters;
    glp_init_smcp(&parameters);
    parameters.msg_lev = GLP_MSG_OFF;
    std::optional<double> result;
    // A return of 0 only means the simplex ran; an infeasible problem can also return 0, so the
    // status decides.
    if (glp_simplex(lp, &parameters) == 0 && glp_get_status(lp) == GLP_OPT) result = glp_get_obj_val(lp);
    glp_delete_prob(lp);
    return result;
}

}  // namespace

std::optional<double> leastCost(const LpNetwork& net, double outflow) {
    std::vector<double> balance(static_cast<std::size_t>(net.nodeCount), 0.0);
    balance[static_cast<std::size_t>(net.source)] = -outflow;
    return solve(net, Goal::leastCost, balance);
}

std::optional<double> leastCostAt(const LpNetwork& net, const std::vector<double>& balance) {
    return solve(net, Goal::leastCost, balance);
}

std::optional<double> largestOutflow(const LpNetwork& net) {
    return solve(net, Goal::largestOutflow, std::vector<double>(static_cast<std::size_t>(net.nodeCount), 0.0));
}

std::vector<double> balances(const LpNetwork& net, const std::vector<double>& flow) {
    std::vector<double> balance(static_cast<std::size_t>(net.nodeCount), 0.0);
    for (int j = 0; j < net.arcCount; ++j) {
        const auto k = static_cast<std::size_t>(j);
        balance[static_cast<std::size_t>(net.from[k])] -= flow[k];
        balance[static_cast<std::size_t>(net.to[k])] += net.gain[k] * flow[k];
    }
    return balance;
}

}  // namespace korvel::proof
