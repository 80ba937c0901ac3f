// The steps of Jewell's primal-dual method on the tables: the network as read,
// the solution and the method's scratch. None allocates.
//
// W. S. Jewell, "Optimal flow through networks with gains", Operations
// Research 10 (1962) 476-499.
//
// The problem. A network of nodes and arcs; a unit that enters arc j at its
// start delivers k_j (its gain) units at its end, costs p_j, and at most c_j
// units may enter. The source may send at most R; the method looks for the flow
// that brings the most to the sink and, among those, the cheapest.
//
// Potentials and reduced costs. Every node carries a potential pi, the price
// of one unit there. An arc's reduced cost d_j = p_j - (pi(from) - k_j pi(to))
// says what sending a unit along it costs beyond what the potentials pay: by
// the theory of linear programming a flow is the cheapest for what it carries
// when every arc with d > 0 is empty, every arc with d < 0 is full, and flow
// moves only on arcs with d = 0. The method keeps that true all the way and
// raises the flow until it cannot.
//
// The three classes. Labelling sorts the arcs by d against 0.00003: class 0
// (d near zero) may carry a change of flow in either direction; arcs of class
// -1 (d above zero) and +1 (below) stay as they are.
//
// A labelling pass grows a tree of labels from the source over class-0 arcs
// that still have room forward or flow backward. A label records how much can
// reach a node and how one unit taken from the source arrives there (its gain).
// When the tree reaches the sink, the amount is sent along the path; when an
// arc closes the tree on itself with a gain below that of the node it returns
// to, the loop absorbs flow (an absorbing cycle) and the amount is sent round
// it. Either way the flow grows without leaving class-0 arcs, so it stays the
// cheapest for what it carries.
//
// A potentials pass comes when labelling reaches neither. It raises the
// potentials of the labelled nodes at the rates the labels' gains give, which
// keeps every label arc at d = 0, until the first arc outside the tree comes to
// d = 0 (or a full arc's shift runs back to zero, see potentials.cpp): the
// least such step theta. The next labelling can then step over that arc.
//
// Why it ends. Every flow change uses up an arc's room or flow or the
// resource, and every potentials step adds an arc to what labelling can reach;
// when no arc limits the step, nothing more can reach the sink at any price:
// the flow is optimal. Rounding can make a step or a change move nothing; the
// driver ends such a run as stopped rather than repeat it.
#pragma once

#include "network/network.h"

namespace korvel {

// Classifies the arcs by reduced cost and grows the label tree from the source
// until a breakthrough at the sink, an absorbing cycle, or a pass adding nothing.
// Reads the network and the solution; writes the scratch and the class cache.
template <typename Real>
void labelNodes(Tables<Real>& tables);

// Sends the labelled amount along the labelled path (or round the absorbing
// cycle) and records the walk for the report.
template <typename Real>
void changeFlow(const Network<Real>& net, Solution<Real>& sol, Scratch<Real>& work);

// What limited the amount labelling found for the flow change due: the arc
// whose room or flow cut it last on the way to the end of the path (round the
// cycle first, on an absorbing cycle), or 0 when the resource left at the
// source did. Reads the labels before changeFlow moves any flow.
template <typename Real>
int changeLimit(const Network<Real>& net, const Scratch<Real>& work);

// Whether more than the flow tolerance of the resource is left.
template <typename Real>
bool resourceLeft(const Network<Real>& net, const Solution<Real>& sol);

// Node and arc coefficients and the least admissible step. Reads the network
// and the solution; writes the scratch, and the cache's list of arcs.
template <typename Real>
void changePotentials(Tables<Real>& tables);

// Moves nodePotential and arcShift by the step.
template <typename Real>
void applyStep(const Network<Real>& net, Solution<Real>& sol, const Scratch<Real>& work);

// Sum of arcFlow x arcPrice over the arcs, each partial sum stored.
template <typename Real>
void computeTotalCost(const Network<Real>& net, Solution<Real>& sol);

// Whether storing `after` over `before` changes the stored value (NaN stays NaN).
template <typename Real>
bool changesStored(Real before, Real after) {
    return !(before == after || (std::isnan(before) && std::isnan(after)));
}

}  // namespace korvel
