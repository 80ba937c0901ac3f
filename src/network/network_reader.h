// Reading a network from the lines of the text box into the Network tables.
// A text is read completely or not at all: a rejected text changes no table.
#pragma once

#include <string>

#include "network/network.h"
#include "network/outcome.h"
#include "network/text_box.h"

namespace korvel {

using ReadResult = Outcome;

// Reads the header and the arcs from the box, builds the incidence lists and
// sets the start state. dataLineCount is the caller's.
template <typename Real>
ReadResult readNetwork(const TextBox& box, Network<Real>& net);

// Builds the incidence lists from the arcs: grouped by node, in arc order.
template <typename Real>
void buildIncidence(Network<Real>& net);

// Flows, potentials and totals to 0, only the source labelled, phase 1.
template <typename Real>
void setStartState(Network<Real>& net);

}  // namespace korvel
