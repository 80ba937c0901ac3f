// The Network tables: the whole state of one computation, sized once for the
// largest network so that nothing is allocated while the method runs.
#pragma once

#include <array>
#include <cmath>

namespace korvel {

inline constexpr int maxNodes = 50;
inline constexpr int maxArcs = 150;
inline constexpr int maxIncidence = 2 * maxArcs;
// Longest walk of a flow change: round an absorbing cycle (at most maxNodes
// arcs) and then up the label chain to the source (at most maxNodes - 1 arcs).
inline constexpr int maxWalkSteps = 2 * maxNodes;

// Tolerances and the step sentinel, in the storage type of the tables.
// Each is the nearest value of its type to the decimal constant (no double rounding).
template <typename Real>
inline constexpr Real flowTolerance = 0.00001;
template <>
inline constexpr float flowTolerance<float> = 0.00001f;
template <typename Real>
inline constexpr Real costTolerance = 0.00003;
template <>
inline constexpr float costTolerance<float> = 0.00003f;
template <typename Real>
inline constexpr Real noStep = 1000000.0;

using Ext = long double;  // every formula is evaluated in x87 extended precision

// Minimum and absolute value of stored values, as fminf/fabsf (fmin/fabs for double).
template <typename Real>
inline Real minOf(Real a, Real b) {
    return std::fmin(a, b);
}
template <typename Real>
inline Real absOf(Real a) {
    return std::fabs(a);
}

// One step of the walk of the last flow change: the node reached and the arc
// through which it was reached. The report's path line is built from this.
struct WalkStep {
    int node = 0;
    int arc = 0;
    bool operator==(const WalkStep&) const = default;
};

template <typename Real>
struct FlowWalk {
    std::array<WalkStep, maxWalkSteps + 1> steps{};
    int stepCount = 0;
    int lastNode = 0;  // where the walk stopped: the source
    Real taken = 0;    // the amount taken from the source
    bool operator==(const FlowWalk&) const = default;
};

template <typename Real>
struct Network {
    // The network as read from its text.
    int nodeCount = 0;
    int arcCount = 0;
    int source = 0;
    int sink = 0;
    Real resource = 0;
    std::array<int, maxArcs + 1> arcFrom{};
    std::array<int, maxArcs + 1> arcTo{};
    std::array<Real, maxArcs + 1> arcCapacity{};
    std::array<Real, maxArcs + 1> arcPrice{};
    std::array<Real, maxArcs + 1> arcGain{};

    // Incidence lists: +j in the group of arcFrom[j], -j in that of arcTo[j].
    std::array<int, maxIncidence> incidence{};
    std::array<int, maxNodes + 1> incidenceStart{};
    int incidenceCount = 0;

    // The solution and its totals.
    std::array<Real, maxArcs + 1> arcFlow{};
    std::array<Real, maxNodes> nodePotential{};
    std::array<Real, maxArcs + 1> arcShift{};
    Real inputFlow = 0;
    Real outputFlow = 0;
    Real totalCost = 0;

    // Arc classes and labels; index nodeCount of the label tables is the virtual node.
    std::array<int, maxArcs + 1> arcStatus{};
    std::array<int, maxNodes + 1> labelArc{};
    std::array<Real, maxNodes + 1> labelGain{};
    std::array<Real, maxNodes + 1> labelFlow{};
    int pathEnd = 0;
    Real pathFlow = 0;
    int cycleNode = -1;
    std::array<int, maxNodes> nodeMark{};
    std::array<int, maxNodes + 1> pathArcs{};

    // The potentials change.
    std::array<Real, maxNodes> nodeDelta{};
    std::array<Real, maxArcs + 1> arcDelta{};
    Real theta = 0;
    int thetaArc = 0;
    bool stepFound = false;    // whether the last potentials change found a step
    bool stepChanges = false;  // whether that step moves any stored potential or shift

    // The walk of the last flow change, for the report.
    FlowWalk<Real> walk{};
    // The labels as the last labelling left them, before the pass took them back.
    std::array<int, maxNodes + 1> labelledArc{};
    int labelledPathEnd = 0;
    int labelledCycleNode = -1;

    // The state of the window and of the iteration driver.
    int iteration = 0;
    int phase = 0;
    bool finished = false;
    int dataLineCount = 0;
    int memoLineCount = 0;

    bool operator==(const Network&) const = default;
};

// arcPrice - (pi(from) - gain * pi(to)), rounded.
template <typename Real>
Real reducedCost(const Network<Real>& net, int j) {
    return static_cast<Real>(static_cast<Ext>(net.arcPrice[j]) -
                             (static_cast<Ext>(net.nodePotential[net.arcFrom[j]]) -
                              static_cast<Ext>(net.arcGain[j]) * static_cast<Ext>(net.nodePotential[net.arcTo[j]])));
}

// arcCapacity - arcFlow, unrounded.
template <typename Real>
Ext residual(const Network<Real>& net, int j) {
    return static_cast<Ext>(net.arcCapacity[j]) - static_cast<Ext>(net.arcFlow[j]);
}

}  // namespace korvel
