// The network's two LPs bounded by weak duality, exactly on the stored numbers:
// a proof that the method's answer is the optimum, with no simplex.
//
// Every float and double is a dyadic rational, m 2^e, and so is every sum and
// product of them: the bounds are summed without rounding (GMP's integers for
// the m), the witness below in GMP's rationals; only the drifts, estimates by
// nature, in Ext.
//
// From below, the least cost at an input I'. With any potentials pi as the
// duals of the node rows (the sink's 0) and the reduced costs d_j = p_j -
// (pi(from) - k_j pi(to)), every flow x balanced at the inner nodes with input
// I' costs
//     sum p_j x_j = pi(source) I' + sum d_j x_j >= pi(source) I' + sum u_j min(0, d_j) = L(I'),
// u_j the arc's bound in the LP (its capacity, or what its head can pass on).
// The method's potentials make it tight where its flow is optimal.
//
// From above, the most input. With node multipliers mu (the source's 1, the
// sink's 0) and g_j = mu(from) - k_j mu(to), the input of such a flow is
// sum g_j x_j <= sum u_j max(0, g_j), and at most the resource: U. The rates
// of the last potentials step (the labelled nodes' 1/gain) are such
// multipliers: where no arc limits that step, the arcs of g_j > 0 are full and
// those of g_j < 0 empty, and U is the flow's own input.
//
// The witness, a flow of the network near the method's, exactly: the arcs the
// method holds at a bound at that bound, the others solved from the balances.
// It bounds the least cost from above and proves the input possible; with the
// source's outflow left free and multipliers along its own tree that close
// the cut exactly, it is a flow of the most input, I* found exactly. Its cost
// P, scaled down to the method's input where it takes more (a share of a flow
// is a flow), bounds the least cost there from above.
//
// The answer is proven right when U (or I*) is within the input tolerance of
// the method's input I, I within the input slack above it, and the method's
// cost C within the cost tolerance of L and of P, both taken where the
// comparison holds the least cost (at the most where I is within a shade of it,
// otherwise at I), and when one unit in the last place of the network's numbers
// moves neither figure by more than half its tolerance. Past the classic limits
// a witness that cannot be taken to the comparison's input (the method's input
// a rounding above a flow's at the resource) still shows the input within the
// slack of a flow's, and L then judges the cost alone, from both sides, as the
// verdict's LP path lets the potentials' bound judge where GLPK's exact
// simplex runs out of time there. Otherwise nothing is proven, and the LP is
// solved.
#pragma once

#include "network/network.h"

namespace korvel::lp {

struct CertificateTolerances {
    double input = 0;       // relative, of the most input
    double inputSlack = 0;  // relative: an input above the most by this share counts as the most
    double cost = 0;        // relative, of the least cost
};

struct Certificate {
    bool exact = false;      // every number is finite and the bounds were computed
    bool witnessed = false;  // a witness was found where the comparison holds the cost: P
    // Past the classic limits without one there: the least cost judged by L
    // alone, from both sides, as the LP's potentials' bound judges it there.
    bool bounded = false;
    bool closes = false;  // the bounds prove the answer right within the tolerances
    // The bounds and the witness's cost, each rounded to a double.
    double mostInput = 0;   // U
    double leastCost = 0;   // L, at its least over the inputs the comparison may hold
    double flowCost = 0;    // P
    double inputDrift = 0;  // how far U may move by one unit in the last place
    double costDrift = 0;   // and L
};

// The certificate of the method's flow and potentials, with the rates of the
// last potentials step as the multipliers of the most input (none, or rates
// whose source's is not 1: the source alone, the cut of its own arcs).
template <typename Real>
Certificate certify(const Network<Real>& net, const Solution<Real>& sol,
                    const NodeTable<Real>* rates, const CertificateTolerances& tolerances);

}  // namespace korvel::lp
