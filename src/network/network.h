// The tables of a computation, by role: the network as read, the solution, the
// method's scratch and its cache of arc classes. Each is a plain copyable struct
// whose tables are sized when a network is read: within the classic limits they
// live inside the struct, so that a classic run allocates nothing and a pass's
// state is copied as a block; a larger network's live on the heap, allocated
// when it is read and never while the method runs.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "network/extended.h"

namespace korvel {

// The classic limits: every text is held to them unless large networks are asked for.
inline constexpr int maxNodes = 50;
inline constexpr int maxArcs = 150;
inline constexpr int maxIncidence = 2 * maxArcs;
// Longest walk of a flow change: round an absorbing cycle (at most maxNodes
// arcs) and then up the label chain to the source (at most maxNodes - 1 arcs).
inline constexpr int maxWalkSteps = 2 * maxNodes;

// The most nodes and arcs a text may have.
struct Limits {
    int nodes = maxNodes;
    int arcs = maxArcs;
    bool operator==(const Limits&) const = default;
};
inline constexpr Limits classicLimits{maxNodes, maxArcs};
inline constexpr Limits largeLimits{5000, 20000};

// A table with room for at least Inline entries inside it and as many as a
// network needs beyond that on the heap. Entries are zero when first made;
// resizing within the inline room keeps them, as fixed tables would.
template <typename T, int Inline>
class SizedTable {
  public:
    SizedTable() = default;
    SizedTable(const SizedTable& other) : inline_(other.inline_), heap_(other.heap_) { point(); }
    SizedTable(SizedTable&& other) noexcept
        : inline_(other.inline_), heap_(std::move(other.heap_)) {
        point();
        other.point();
    }
    SizedTable& operator=(const SizedTable& other) {
        if (this == &other) return *this;
        if (other.heap_.empty()) {
            inline_ = other.inline_;
            heap_.clear();
        } else {
            heap_ = other.heap_;
        }
        point();
        return *this;
    }
    SizedTable& operator=(SizedTable&& other) noexcept {
        if (this == &other) return *this;
        inline_ = other.inline_;
        heap_ = std::move(other.heap_);
        point();
        other.point();
        return *this;
    }
    ~SizedTable() = default;
    // The first entries, as a fixed table is written out; the rest of the inline room zero.
    SizedTable(std::initializer_list<T> first) { *this = first; }
    SizedTable& operator=(std::initializer_list<T> first) {
        heap_.clear();
        inline_ = {};
        std::copy(first.begin(), first.begin() + std::min<std::size_t>(first.size(), Inline),
                  inline_.begin());
        point();
        return *this;
    }

    // Room for n entries: the inline ones when they are enough (kept as they
    // are), else n zeros on the heap.
    void resize(int n) {
        if (n <= Inline) {
            heap_.clear();
            heap_.shrink_to_fit();
        } else {
            heap_.assign(static_cast<std::size_t>(n), T{});
        }
        point();
    }

    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T& operator[](int i) { return data_[i]; }
    const T& operator[](int i) const { return data_[i]; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T* begin() { return data_; }
    T* end() { return data_ + size(); }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size(); }
    std::size_t size() const { return heap_.empty() ? std::size_t{Inline} : heap_.size(); }
    bool onHeap() const { return !heap_.empty(); }
    // The inline room, wherever the entries are: at a place in the struct known
    // when compiling, which is what the method's hot loops read it through.
    std::array<T, Inline>& inlineRoom() { return inline_; }
    const std::array<T, Inline>& inlineRoom() const { return inline_; }

    bool operator==(const SizedTable& other) const {
        return size() == other.size() && std::equal(begin(), end(), other.begin());
    }

  private:
    void point() { data_ = heap_.empty() ? inline_.data() : heap_.data(); }

    std::array<T, Inline> inline_{};
    std::vector<T> heap_;
    T* data_ = inline_.data();
};

// Entry i as the method's loops read it. With Fixed (a network within the
// classic limits, whose every table is in its inline room) straight from the
// room, so that all the tables of a struct share one base register; else
// through the table's pointer.
template <bool Fixed, typename T, int N>
[[gnu::always_inline]] inline T& at(SizedTable<T, N>& table, int i) {
    if constexpr (Fixed)
        return table.inlineRoom()[static_cast<std::size_t>(i)];
    else
        return table[i];
}
template <bool Fixed, typename T, int N>
[[gnu::always_inline]] inline const T& at(const SizedTable<T, N>& table, int i) {
    if constexpr (Fixed)
        return table.inlineRoom()[static_cast<std::size_t>(i)];
    else
        return table[i];
}

template <typename T>
using NodeTable = SizedTable<T, maxNodes>;  // nodes 0..nodeCount-1
template <typename T>
using LabelTable = SizedTable<T, maxNodes + 1>;  // nodes and the virtual node
template <typename T>
using ArcTable = SizedTable<T, maxArcs + 1>;  // arcs 1..arcCount (index 0 unused)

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

// Minimum and absolute value of stored values, as fminf/fabsf (fmin/fabs for double).
template <typename Real>
inline Real minOf(Real a, Real b) {
    return std::fmin(a, b);
}
template <typename Real>
inline Real absOf(Real a) {
    return std::fabs(a);
}

// An arc's class by its reduced cost d against the cost tolerance. Labelling
// lets only arcs at zero carry labels; the check and the picture read the same classes.
enum class ArcClass : signed char {
    above = -1,  // d > 0.00003: the arc belongs empty
    zero = 0,    // |d| <= 0.00003: the arc may carry any flow
    below = 1,   // d < -0.00003: the arc belongs full
};

// An arc's flow against its bounds, by the flow tolerance. An arc of capacity 0
// is both empty and full; it reads as empty.
enum class FlowState { empty, between, full };

// One step of the walk of the last flow change: the node reached and the arc
// through which it was reached. The report's path line is built from this.
struct WalkStep {
    int node = 0;
    int arc = 0;
    bool operator==(const WalkStep&) const = default;
};

template <typename Real>
struct FlowWalk {
    SizedTable<WalkStep, maxWalkSteps + 1> steps{};
    int stepCount = 0;
    int lastNode = 0;  // where the walk stopped: the source
    Real taken = 0;    // the amount taken from the source
    // Steps beyond stepCount are an earlier walk's and mean nothing.
    bool operator==(const FlowWalk& other) const {
        return stepCount == other.stepCount && lastNode == other.lastNode && taken == other.taken &&
               std::equal(steps.begin(), steps.begin() + stepCount, other.steps.begin());
    }
};

// The path line of the report, "(3)<4<(1)<1<(0)", from a walk's steps and the
// node it stopped at; the picture and the timeline name a flow change by it.
inline std::string pathLine(const std::vector<WalkStep>& path, int lastNode) {
    if (path.empty()) return "";
    std::string line = "(";
    for (const WalkStep& step : path)
        line += std::to_string(step.node) + ")<" + std::to_string(step.arc) + "<(";
    return line + std::to_string(lastNode) + ")";
}

template <typename Real>
std::string pathLine(const FlowWalk<Real>& walk) {
    return pathLine(std::vector<WalkStep>(walk.steps.begin(), walk.steps.begin() + walk.stepCount),
                    walk.lastNode);
}

// An incidence entry as labelling scans it, laid out when the network is read:
// the arc, the node at its other end, whether the arc leaves the entry's node,
// and the factor by which a label grows across the arc that way (the gain
// forward, its inverse backward).
template <typename Real>
struct IncidenceEntry {
    int arc = 0;
    int other = 0;
    bool leaves = false;
    Real factor = 0;
    bool operator==(const IncidenceEntry&) const = default;
};

// The network as read from its text, and the incidence laid out for the scan.
// Written by the reader only; the method, the check, the LP and the picture read it.
template <typename Real>
struct Network {
    int nodeCount = 0;
    int arcCount = 0;
    int source = 0;
    int sink = 0;
    Real resource = 0;
    ArcTable<int> arcFrom{};
    ArcTable<int> arcTo{};
    ArcTable<Real> arcCapacity{};
    ArcTable<Real> arcPrice{};
    ArcTable<Real> arcGain{};

    // Incidence lists: +j in the group of arcFrom[j], -j in that of arcTo[j].
    SizedTable<int, maxIncidence> incidence{};
    LabelTable<int> incidenceStart{};
    int incidenceCount = 0;
    // The same entries as labelling reads them.
    SizedTable<IncidenceEntry<Real>, maxIncidence> incidenceScan{};

    bool operator==(const Network&) const = default;
};

// Whether two networks have the same nodes, source, sink and arcs with the
// same numbers, whatever the tables hold past them; the resource is not compared.
template <typename Real>
bool sameNodesAndArcs(const Network<Real>& a, const Network<Real>& b) {
    if (a.nodeCount != b.nodeCount || a.arcCount != b.arcCount || a.source != b.source ||
        a.sink != b.sink)
        return false;
    for (int j = 1; j <= a.arcCount; ++j)
        if (a.arcFrom[j] != b.arcFrom[j] || a.arcTo[j] != b.arcTo[j] ||
            a.arcCapacity[j] != b.arcCapacity[j] || a.arcPrice[j] != b.arcPrice[j] ||
            a.arcGain[j] != b.arcGain[j])
            return false;
    return true;
}

// The solution as it stands: what the check judges and the report's totals show.
template <typename Real>
struct Solution {
    ArcTable<Real> arcFlow{};
    NodeTable<Real> nodePotential{};
    // How far each arc's reduced cost has been carried by the potentials steps
    // since it was last at zero with no room (see potentials.cpp).
    ArcTable<Real> arcShift{};
    Real inputFlow = 0;
    Real outputFlow = 0;
    Real totalCost = 0;

    bool operator==(const Solution&) const = default;
};

// What the next pass does: a labelling (with its flow change), a potentials
// change, or nothing more (no network, or the computation has ended).
enum class Phase : signed char { ended = 0, labelling = 1, potentials = 2 };

// The method's working tables between passes: the classes and labels of the
// last labelling, the walk of the last flow change, the last step's
// coefficients, and the driver's counters.
template <typename Real>
struct Scratch {
    // Arc classes and labels; index nodeCount of the label tables is the virtual node.
    ArcTable<ArcClass> arcStatus{};
    LabelTable<int> labelArc{};
    LabelTable<Real> labelGain{};
    LabelTable<Real> labelFlow{};
    int pathEnd = 0;
    Real pathFlow = 0;
    int cycleNode = -1;
    // On an absorbing cycle, the arc of the cycle whose room or flow cut the
    // amount round it last; 0 when what reaches cycleNode did.
    int cycleLimit = 0;
    NodeTable<int> nodeMark{};
    LabelTable<int> pathArcs{};

    // The potentials change: the rates of the nodes and of the arcs' shifts, the step.
    NodeTable<Real> nodeDelta{};
    ArcTable<Real> arcDelta{};
    Real theta = 0;
    int thetaArc = 0;
    bool thetaByShift =
        false;  // theta is where thetaArc's shift returns to zero, not its reduced cost
    bool stepFound = false;    // whether the last potentials change found a step
    bool stepChanges = false;  // whether that step moves any stored potential or shift

    // The walk of the last flow change, for the report.
    FlowWalk<Real> walk{};

    int iteration = 0;
    Phase phase = Phase::ended;
    int idlePasses = 0;  // passes in a row that moved no potential and no flow
    int flatPasses = 0;  // passes since a flow change last made the input grow

    bool operator==(const Scratch&) const = default;
};

// The potentials labelling took the classes at, and for each node the set of
// nodes at the far ends of its arcs at zero (bit v for node v). A labelling
// after a flow change finds the same classes, flows being no part of the reduced
// cost; a network read anew, or tables put back, clear `taken`.
template <typename Real>
struct ClassCache {
    NodeTable<Real> potentials{};
    NodeTable<std::uint64_t> zeroNeighbours{};
    bool taken = false;
    // Beyond 64 nodes a node set is a row of words: the labelled nodes, those
    // due a scan, those whose scan asked the whole tree; and for each node the
    // scan that last met it at a far end and the entry where it did.
    std::vector<std::uint64_t> labelledSet, staleSet, askedSet;
    std::vector<int> metInScan, metAtEntry;
    // The values a pass changes, as they were before it, to tell whether it moved any.
    std::vector<Real> before;
    // Room for a list of arcs, in arc order: those a step or a class can change.
    std::vector<int> arcList;

    bool operator==(const ClassCache&) const = default;
};

// The whole state of one computation, sized once for the largest network so
// that nothing is allocated while the method runs.
template <typename Real>
struct Tables {
    Network<Real> network;
    Solution<Real> solution;
    Scratch<Real> scratch;
    ClassCache<Real> classes;

    bool operator==(const Tables&) const = default;
};

// Whether every table of a computation on the network is in its inline room
// (sizeTables puts them there), so that the method may read them as at<true>.
template <typename Real>
bool withinClassicLimits(const Network<Real>& net) {
    return net.nodeCount <= maxNodes && net.arcCount <= maxArcs;
}

// Room in the network's own tables for its arcs and nodes; the reader calls it
// once the header is read.
template <typename Real>
void sizeNetwork(Network<Real>& net) {
    const int nodes = net.nodeCount;
    const int arcs = net.arcCount;
    net.arcFrom.resize(arcs + 1);
    net.arcTo.resize(arcs + 1);
    net.arcCapacity.resize(arcs + 1);
    net.arcPrice.resize(arcs + 1);
    net.arcGain.resize(arcs + 1);
    net.incidence.resize(2 * arcs);
    net.incidenceStart.resize(nodes + 1);
    net.incidenceScan.resize(2 * arcs);
}

// Room in the solution, the scratch and the cache for the network read.
template <typename Real>
void sizeTables(Tables<Real>& tables) {
    const int nodes = tables.network.nodeCount;
    const int arcs = tables.network.arcCount;
    Solution<Real>& sol = tables.solution;
    sol.arcFlow.resize(arcs + 1);
    sol.nodePotential.resize(nodes);
    sol.arcShift.resize(arcs + 1);
    Scratch<Real>& work = tables.scratch;
    work.arcStatus.resize(arcs + 1);
    work.labelArc.resize(nodes + 1);
    work.labelGain.resize(nodes + 1);
    work.labelFlow.resize(nodes + 1);
    work.nodeMark.resize(nodes);
    work.pathArcs.resize(nodes + 1);
    work.nodeDelta.resize(nodes);
    work.arcDelta.resize(arcs + 1);
    work.walk.steps.resize(2 * nodes + 1);
    ClassCache<Real>& cache = tables.classes;
    cache.potentials.resize(nodes);
    cache.zeroNeighbours.resize(nodes);
    const bool wide = nodes > 64;
    const auto words = wide ? static_cast<std::size_t>((nodes + 63) / 64) : 0;
    const auto perNode = wide ? static_cast<std::size_t>(nodes) : 0;
    cache.labelledSet.assign(words, 0);
    cache.staleSet.assign(words, 0);
    cache.askedSet.assign(words, 0);
    cache.metInScan.assign(perNode, -1);
    cache.metAtEntry.assign(perNode, 0);
    cache.before.clear();
    cache.arcList.assign(static_cast<std::size_t>(arcs) + 1, 0);
    cache.before.reserve(static_cast<std::size_t>(std::max(arcs + 1, nodes)));
}

// arcPrice - (pi(from) - gain * pi(to)), rounded; the tables read as at<F> reads them.
template <bool F = false, typename Real>
Real reducedCost(const Network<Real>& net, const Solution<Real>& sol, int j) {
    return static_cast<Real>(static_cast<Ext>(at<F>(net.arcPrice, j)) -
                             (static_cast<Ext>(at<F>(sol.nodePotential, at<F>(net.arcFrom, j))) -
                              static_cast<Ext>(at<F>(net.arcGain, j)) *
                                  static_cast<Ext>(at<F>(sol.nodePotential, at<F>(net.arcTo, j)))));
}

// arcCapacity - arcFlow, unrounded.
template <bool F = false, typename Real>
Ext residual(const Network<Real>& net, const Solution<Real>& sol, int j) {
    return static_cast<Ext>(at<F>(net.arcCapacity, j)) - static_cast<Ext>(at<F>(sol.arcFlow, j));
}

// The class of a rounded reduced cost.
template <typename Real>
ArcClass classOf(Real reduced) {
    constexpr Real tol = costTolerance<Real>;
    return reduced > tol ? ArcClass::above : reduced < -tol ? ArcClass::below : ArcClass::zero;
}

// An arc's class by its reduced cost under the current potentials, as labelling classifies it.
template <typename Real>
ArcClass arcClassOf(const Network<Real>& net, const Solution<Real>& sol, int j) {
    return classOf(reducedCost(net, sol, j));
}

// Empty below the flow tolerance; full within it of the capacity.
template <typename Real>
FlowState flowStateOf(const Network<Real>& net, const Solution<Real>& sol, int j) {
    if (sol.arcFlow[j] < flowTolerance<Real>) return FlowState::empty;
    if (residual(net, sol, j) < flowTolerance<Real>) return FlowState::full;
    return FlowState::between;
}

// Takes every label back (the virtual node's too) and labels the source with
// the resource that is left. Reading a network and every pass that changed
// flows or potentials start labelling from here.
template <typename Real>
void resetLabels(const Network<Real>& net, const Solution<Real>& sol, Scratch<Real>& work) {
    for (int i = 0; i <= net.nodeCount; ++i) {
        work.labelArc[i] = 0;
        work.labelFlow[i] = 0;
        work.labelGain[i] = 0;
    }
    work.labelArc[net.source] = -1;
    work.labelFlow[net.source] =
        static_cast<Real>(static_cast<Ext>(net.resource) - static_cast<Ext>(sol.inputFlow));
    work.labelGain[net.source] = 1;
}

}  // namespace korvel
