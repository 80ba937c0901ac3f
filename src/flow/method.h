// The steps of Jewell's primal-dual method on the Network tables.
// None allocates; each works on the tables alone.
#pragma once

#include "network/network.h"

namespace korvel {

// Classifies the arcs by reduced cost and grows the label tree from the source
// until a breakthrough at the sink, an absorbing cycle, or a pass adding nothing.
template <typename Real>
void labelNodes(Network<Real>& net);

// Sends the labelled amount along the labelled path (or round the absorbing
// cycle) and records the walk for the report.
template <typename Real>
void changeFlow(Network<Real>& net);

// Whether more than the flow tolerance of the resource is left.
template <typename Real>
bool resourceLeft(const Network<Real>& net);

// Takes every label back and labels the source with the resource left.
template <typename Real>
void resetLabels(Network<Real>& net);

// Node and arc coefficients and the least admissible step.
template <typename Real>
void changePotentials(Network<Real>& net);

// Moves nodePotential and arcShift by the step.
template <typename Real>
void applyStep(Network<Real>& net);

// Sum of arcFlow x arcPrice over the arcs, each partial sum stored.
template <typename Real>
void computeTotalCost(Network<Real>& net);

// Whether storing `after` over `before` changes the stored value (NaN stays NaN).
template <typename Real>
bool changesStored(Real before, Real after) {
    return !(before == after || (std::isnan(before) && std::isnan(after)));
}

}  // namespace korvel
