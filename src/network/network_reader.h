// Reading a network from the lines of the text box into the Network tables.
// A text is read completely or not at all: a rejected text changes no table.
#pragma once

#include <string>

#include "network/network.h"
#include "network/outcome.h"
#include "network/text_box.h"

namespace korvel {

using ReadResult = Outcome;

// Reads the header and the arcs from the box and builds the incidence lists. A
// text with more nodes or arcs than the limits allow is refused.
template <typename Real>
ReadResult readNetwork(const TextBox& box, Network<Real>& net, Limits limits = classicLimits);

// The same, then the start state of a computation on it.
template <typename Real>
ReadResult readNetwork(const TextBox& box, Tables<Real>& tables, Limits limits = classicLimits);

// Builds the incidence lists from the arcs: grouped by node, in arc order.
template <typename Real>
void buildIncidence(Network<Real>& net);

// Room for the network read; flows, potentials and totals to 0, only the source labelled, the
// labelling next.
template <typename Real>
void setStartState(Tables<Real>& tables);

}  // namespace korvel
