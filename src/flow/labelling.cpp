#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "flow/method.h"
#include "flow/stored_arithmetic.h"

namespace korvel {

namespace {

template <bool F, typename Real>
int otherEnd(const Network<Real>& net, int arc, int node) {
    return at<F>(net.arcFrom, arc) == node ? at<F>(net.arcTo, arc) : at<F>(net.arcFrom, arc);
}

// Whether v lies in the label subtree of w (v == w included).
template <bool F, typename Real>
bool descendsFrom(const Network<Real>& net, const Scratch<Real>& work, int v, int w) {
    for (int steps = 0; steps <= net.nodeCount; ++steps) {
        if (v == w) return true;
        const int arc = at<F>(work.labelArc, v);
        if (arc <= 0) return false;
        v = otherEnd<F>(net, arc, v);
    }
    return false;
}

// Takes the labels of w's subtree back. Returns false, clearing nothing, when
// the walk meets v: then the offer closes an absorbing cycle.
template <bool F, typename Real>
bool prune(const Network<Real>& net, Scratch<Real>& work, int w, int v) {
    for (int u = 0; u < net.nodeCount; ++u) at<F>(work.nodeMark, u) = 0;
    at<F>(work.nodeMark, w) = 1;
    bool marked = true;
    while (marked) {
        marked = false;
        for (int u = 0; u < net.nodeCount; ++u) {
            if (at<F>(work.nodeMark, u) != 1) continue;
            for (int k = at<F>(net.incidenceStart, u); k < at<F>(net.incidenceStart, u + 1); ++k) {
                const int e = at<F>(net.incidence, k);
                const int arc = e > 0 ? e : -e;
                if (arc == at<F>(work.labelArc, u)) continue;
                const int x = e > 0 ? at<F>(net.arcTo, arc) : at<F>(net.arcFrom, arc);
                if (at<F>(work.labelArc, x) != arc) continue;
                if (x == v) return false;
                at<F>(work.nodeMark, x) = 1;
                marked = true;
            }
            at<F>(work.nodeMark, u) = -1;
        }
    }
    for (int u = 0; u < net.nodeCount; ++u) {
        if (at<F>(work.nodeMark, u) != -1) continue;
        at<F>(work.labelArc, u) = 0;
        at<F>(work.labelGain, u) = 0;
        at<F>(work.labelFlow, u) = 0;
    }
    return true;
}

// The cycle: arc j from v to w and the label path from w down to v, closed
// through the virtual node.
template <bool F, typename Real>
void absorbingCycle(const Network<Real>& net, const Solution<Real>& sol, Scratch<Real>& work, int w,
                    int v, int j, Real offered) {
    const int virtualNode = net.nodeCount;
    work.pathEnd = virtualNode;
    at<F>(work.labelArc, virtualNode) = j;
    at<F>(work.labelGain, virtualNode) = offered;
    // A unit that leaves w round the cycle comes back as offered/labelGain[w]
    // units, so the cycle absorbs that share of every unit it carries:
    //     absorbed = 1 - offered/labelGain[w].
    // To take in the labelFlow[w] that can reach w, it must carry
    // labelFlow[w]/absorbed: the amount before the arcs' bounds cut it down below.
    const Real absorbed =
        static_cast<Real>(static_cast<Ext>(1) -
                          static_cast<Ext>(offered) / static_cast<Ext>(at<F>(work.labelGain, w)));
    Real amount =
        static_cast<Real>(static_cast<Ext>(at<F>(work.labelFlow, w)) / static_cast<Ext>(absorbed));
    work.cycleNode = w;
    work.cycleLimit = 0;

    int n = 0;
    for (int x = virtualNode; x != w && n <= net.nodeCount;) {
        const int a = at<F>(work.labelArc, x);
        if (a <= 0) break;
        at<F>(work.pathArcs, n++) = a;
        x = x == virtualNode ? v : otherEnd<F>(net, a, x);
    }
    for (int u = w, i = n - 1; i >= 0; --i) {
        const int a = at<F>(work.pathArcs, i);
        if (at<F>(net.arcFrom, a) == u) {
            const Real room = static_cast<Real>(residual<F>(net, sol, a));
            if (room < amount) work.cycleLimit = a;
            amount = static_cast<Real>(static_cast<Ext>(minOf(amount, room)) *
                                       static_cast<Ext>(at<F>(net.arcGain, a)));
            u = at<F>(net.arcTo, a);
        } else {
            const Real back = static_cast<Real>(static_cast<Ext>(amount) /
                                                static_cast<Ext>(at<F>(net.arcGain, a)));
            if (at<F>(sol.arcFlow, a) < back) work.cycleLimit = a;
            amount = minOf(back, at<F>(sol.arcFlow, a));
            u = at<F>(net.arcFrom, a);
        }
    }
    work.pathFlow = amount;
}

// The arcs' classes under the potentials standing, and the nodes at the far
// ends of each node's arcs at zero; kept while the potentials stand.
template <bool F, typename Real>
[[gnu::always_inline]] inline void takeClasses(const Network<Real>& net, const Solution<Real>& sol,
                                               Scratch<Real>& work, ClassCache<Real>& cache) {
    const Real* potentials = &at<F>(sol.nodePotential, 0);
    Real* kept = &at<F>(cache.potentials, 0);
    if (cache.taken && std::equal(potentials, potentials + net.nodeCount, kept)) return;
    for (int j = 1; j <= net.arcCount; ++j)
        at<F>(work.arcStatus, j) = classOf(reducedCost<F>(net, sol, j));
    std::copy(potentials, potentials + net.nodeCount, kept);
    cache.taken = true;
    // Beyond one word the scan finds a node's neighbours at zero from its own arcs.
    if (net.nodeCount > 64) return;
    std::fill_n(&at<F>(cache.zeroNeighbours, 0), net.nodeCount, std::uint64_t{0});
    for (int j = 1; j <= net.arcCount; ++j) {
        if (at<F>(work.arcStatus, j) != ArcClass::zero) continue;
        at<F>(cache.zeroNeighbours, at<F>(net.arcFrom, j)) |= std::uint64_t{1}
                                                              << at<F>(net.arcTo, j);
        at<F>(cache.zeroNeighbours, at<F>(net.arcTo, j)) |= std::uint64_t{1}
                                                            << at<F>(net.arcFrom, j);
    }
}

// A loop is a cycle of one arc. With a loss it absorbs what reaches its node;
// any other loop would only relabel the node through itself and cut it off the
// tree, so it is passed over. Under a negative label the cycle's amount would
// not be bounded by the loop's flow, so only positive labels use it.
template <bool F, typename Real>
[[gnu::always_inline]] inline bool lossyLoop(const Network<Real>& net, int j, Real gainV,
                                             Ext rest) {
    return gainV > 0 && rest >= flowTolerance<Real> &&
           static_cast<Ext>(at<F>(net.arcGain, j)) <=
               static_cast<Ext>(1) - static_cast<Ext>(costTolerance<Real>);
}

// Whether a step from a node of label gain gainV over an incidence entry can
// move its arc, and the most it can bring to the far end. With negative gains
// a label's sign says which way a unit from the source moves the arc: sending
// "forward" under a negative label takes flow off the arc, so it needs flow on
// the arc rather than room.
template <bool F, typename Real>
[[gnu::always_inline]] inline bool stepBound(const Network<Real>& net, const Solution<Real>& sol,
                                             const IncidenceEntry<Real>& entry, Real gainV,
                                             Ext rest, Real& bound) {
    constexpr Real flowTol = flowTolerance<Real>;
    const int j = entry.arc;
    if (entry.leaves) {
        if (gainV > 0 && !(rest >= flowTol)) return false;
        if (gainV < 0 && !(at<F>(sol.arcFlow, j) >= flowTol)) return false;
        bound = static_cast<Real>(rest * static_cast<Ext>(at<F>(net.arcGain, j)));
    } else {
        // Backward: the sign of gainV/k decides whether the step takes flow
        // off the arc (needs flow) or puts it on (needs room).
        const Ext r = static_cast<Ext>(gainV) / static_cast<Ext>(at<F>(net.arcGain, j));
        if (r > 0 && !(at<F>(sol.arcFlow, j) >= flowTol)) return false;
        if (r < 0 && !(rest >= flowTol)) return false;
        bound = at<F>(sol.arcFlow, j);
    }
    return true;
}

// Whether a label gain offered to a node is the one it has. Within the classic
// limits the two are the same within the cost tolerance, as the classic
// reports have always had it. Past them, where a label crosses hundreds of
// lossy arcs and its gain falls to 1e-6 and below, that absolute tolerance
// would take gains ten times apart for the same: the node would keep the
// larger, and the potentials step, which raises each node at the rate 1/gain,
// would carry the reduced cost of the arc it passed over far below zero while
// the arc stays empty. There the tolerance is a share of the larger gain, and
// never more than the tolerance itself: gains of 1 and above compare as before.
template <bool F, typename Real>
bool sameGain(Real offered, Real gain) {
    const Real apart = absOf(difference(offered, gain));
    if constexpr (F) {
        return apart < costTolerance<Real>;
    } else {
        const Real larger = absOf(offered) > absOf(gain) ? absOf(offered) : absOf(gain);
        return static_cast<Ext>(apart) <
               static_cast<Ext>(costTolerance<Real>) * static_cast<Ext>(minOf(Real{1}, larger));
    }
}

// Labelling where a node set is one word: up to 64 nodes.
template <bool F, typename Real>
[[gnu::noinline]] void labelNarrow(Tables<Real>& tables) {
    // One base for every table the scan reads: the hot loop keeps fewer registers.
    const Network<Real>& net = tables.network;
    const Solution<Real>& sol = tables.solution;
    Scratch<Real>& work = tables.scratch;
    ClassCache<Real>& cache = tables.classes;

    using Nodes = std::uint64_t;
    const auto bit = [](int u) { return Nodes{1} << u; };
    takeClasses<F>(net, sol, work, cache);

    // A node's scan reads its own label and those at the far ends of its arcs at
    // zero (every other entry is passed over whatever the labels say), so it can
    // change something only when one of them changed since its last scan: other
    // nodes are passed over, which leaves the order of the scans that do work as
    // it was, and a pass that would scan none is not made. The scan that makes a
    // change has read the changed label only through the entries before the
    // current one (the current one would now pass the node over, and later ones
    // read the new label), so it goes stale only when one of those led there. A
    // scan that met labels of opposite sign asked the whole tree, and waits for
    // any change at all.
    Nodes labelled = 0;  // an unlabelled node has nothing to scan: it goes stale when labelled
    for (int v = 0; v < net.nodeCount; ++v)
        if (at<F>(work.labelArc, v) != 0) labelled |= bit(v);
    Nodes stale = labelled;
    Nodes askedTree = 0;
    int scanning = 0;
    Nodes seen = 0;    // the far ends met in the current scan, the current entry's included
    Nodes before = 0;  // and those met before the current entry
    const auto changedLabel = [&](int u) {
        if (at<F>(work.labelArc, u) != 0)
            labelled |= bit(u);
        else
            labelled &= ~bit(u);
        Nodes marks = at<F>(cache.zeroNeighbours, u);
        if ((before & bit(u)) == 0) marks &= ~bit(scanning);
        stale = (stale | marks | askedTree | bit(u)) & labelled;
    };
    const auto firstStale = [&](int from) {  // -1: none from there on
        const Nodes ahead = from < 64 ? stale & (~Nodes{0} << from) : 0;
        return ahead == 0 ? -1 : std::countr_zero(ahead);
    };

    while (stale != 0) {
        // One pass in node order; a node made stale behind the pass waits for the next.
        for (int v = firstStale(0); v >= 0; v = firstStale(v + 1)) {
            stale &= ~bit(v);
            askedTree &= ~bit(v);
            scanning = v;
            seen = 0;
            for (int k = at<F>(net.incidenceStart, v); k < at<F>(net.incidenceStart, v + 1); ++k) {
                const IncidenceEntry<Real>& entry = at<F>(net.incidenceScan, k);
                const int j = entry.arc;
                if (at<F>(work.arcStatus, j) != ArcClass::zero) continue;
                const Ext rest = residual<F>(net, sol, j);
                const Real gainV = at<F>(work.labelGain, v);
                if (at<F>(net.arcFrom, j) == at<F>(net.arcTo, j)) {
                    if (!lossyLoop<F>(net, j, gainV, rest)) continue;
                    absorbingCycle<F>(net, sol, work, v, v, j,
                                      static_cast<Real>(static_cast<Ext>(at<F>(net.arcGain, j)) *
                                                        static_cast<Ext>(gainV)));
                    return;
                }
                const int w = entry.other;
                before = seen;
                seen |= bit(w);
                const Real m = entry.factor;
                Real bound;
                if (!stepBound<F>(net, sol, entry, gainV, rest, bound)) continue;
                const Real reach = product(at<F>(work.labelFlow, v), m);

                if (at<F>(work.labelArc, w) == 0) {
                    at<F>(work.labelGain, w) = product(gainV, m);
                    at<F>(work.labelArc, w) = j;
                    at<F>(work.labelFlow, w) = minOf(reach, bound);
                    if (w == net.sink) {
                        work.pathFlow = at<F>(work.labelFlow, w);
                        work.pathEnd = net.sink;
                        return;
                    }
                    changedLabel(w);
                    continue;
                }

                if (at<F>(work.labelArc, v) == j) continue;
                const Real offered = product(m, gainV);
                const Real gainW = at<F>(work.labelGain, w);
                if (negativeProduct(m, gainW) || negativeProduct(offered, gainW)) {
                    // Labels of opposite sign: a cycle only when v descends from w;
                    // otherwise there is no cycle to trace and the entry is passed over.
                    if (!descendsFrom<F>(net, work, v, w)) {
                        askedTree |= bit(v);
                        continue;
                    }
                    absorbingCycle<F>(net, sol, work, w, v, j, offered);
                    return;
                }
                if (sameGain<F>(offered, gainW)) continue;
                if (absOf(at<F>(work.labelGain, w)) <= absOf(offered)) continue;
                if (!prune<F>(net, work, w, v)) {
                    absorbingCycle<F>(net, sol, work, w, v, j, offered);
                    return;
                }
                for (int u = 0; u < net.nodeCount; ++u)
                    if (at<F>(work.nodeMark, u) == -1) changedLabel(u);
                at<F>(work.labelGain, w) = offered;
                at<F>(work.labelArc, w) = j;
                at<F>(work.labelFlow, w) = minOf(reach, bound);
                changedLabel(w);
            }
        }
    }
    work.pathEnd = net.sink;
}

// Node sets beyond one word, for labelWide: a row of words, one bit a node.
class WideNodes {
  public:
    explicit WideNodes(std::vector<std::uint64_t>& words) : words_(words) {}
    bool has(int v) const { return (words_[word(v)] >> (v & 63) & 1) != 0; }
    void add(int v) { words_[word(v)] |= std::uint64_t{1} << (v & 63); }
    void drop(int v) { words_[word(v)] &= ~(std::uint64_t{1} << (v & 63)); }
    void clear() { std::fill(words_.begin(), words_.end(), std::uint64_t{0}); }
    // The first member from `from` on, -1 when none.
    int firstFrom(int from) const {
        auto w = word(from);
        if (w >= words_.size()) return -1;
        std::uint64_t ahead = words_[w] & (~std::uint64_t{0} << (from & 63));
        while (ahead == 0) {
            if (++w == words_.size()) return -1;
            ahead = words_[w];
        }
        return static_cast<int>(w * 64) + std::countr_zero(ahead);
    }
    std::vector<std::uint64_t>& words() { return words_; }

  private:
    static std::size_t word(int v) { return static_cast<std::size_t>(v) >> 6; }
    std::vector<std::uint64_t>& words_;
};

// Labelling beyond 64 nodes: the same scans in the same order as labelNarrow,
// with node sets as rows of words. A node's neighbours at zero are read from
// its arcs, and whether a node was met before the current entry from where the
// scan first met it.
template <typename Real>
class WideLabelling {
  public:
    explicit WideLabelling(Tables<Real>& tables)
        : net_(tables.network),
          sol_(tables.solution),
          work_(tables.scratch),
          cache_(tables.classes),
          labelled_(cache_.labelledSet),
          stale_(cache_.staleSet),
          asked_(cache_.askedSet) {}

    void run();

  private:
    bool metBefore(int u) const {
        return cache_.metInScan[u] == scan_ && cache_.metAtEntry[u] < entry_;
    }
    void changedLabel(int u);
    // Scans node v; true when the labelling has ended (the sink reached, or a cycle).
    bool scanNode(int v);
    // The entry at k offers w a label it takes; true when the labelling has ended.
    bool offer(int v, int k, Real bound);

    const Network<Real>& net_;
    const Solution<Real>& sol_;
    Scratch<Real>& work_;
    ClassCache<Real>& cache_;
    WideNodes labelled_, stale_, asked_;
    int askedCount_ = 0;
    int scanning_ = 0;
    int scan_ = 0;   // the number of the current scan
    int entry_ = 0;  // the incidence entry the current scan is at
};

template <typename Real>
void WideLabelling<Real>::changedLabel(int u) {
    if (work_.labelArc[u] != 0) {
        labelled_.add(u);
        stale_.add(u);
    } else {
        labelled_.drop(u);
        stale_.drop(u);
    }
    const bool before = metBefore(u);
    for (int k = net_.incidenceStart[u]; k < net_.incidenceStart[u + 1]; ++k) {
        const IncidenceEntry<Real>& e = net_.incidenceScan[k];
        if (work_.arcStatus[e.arc] != ArcClass::zero) continue;
        if (e.other == scanning_ && !before) continue;
        if (labelled_.has(e.other)) stale_.add(e.other);
    }
    if (askedCount_ == 0) return;
    auto& stale = stale_.words();
    const auto& asked = asked_.words();
    const auto& labelled = labelled_.words();
    for (std::size_t w = 0; w < stale.size(); ++w) stale[w] |= asked[w] & labelled[w];
}

template <typename Real>
bool WideLabelling<Real>::offer(int v, int k, Real bound) {
    const IncidenceEntry<Real>& entry = net_.incidenceScan[k];
    const int j = entry.arc;
    const int w = entry.other;
    const Real gainV = work_.labelGain[v];
    const Real m = entry.factor;
    const Real reach = product(work_.labelFlow[v], m);
    if (work_.labelArc[w] == 0) {
        work_.labelGain[w] = product(gainV, m);
        work_.labelArc[w] = j;
        work_.labelFlow[w] = minOf(reach, bound);
        if (w == net_.sink) {
            work_.pathFlow = work_.labelFlow[w];
            work_.pathEnd = net_.sink;
            return true;
        }
        changedLabel(w);
        return false;
    }
    if (work_.labelArc[v] == j) return false;
    const Real offered = product(m, gainV);
    const Real gainW = work_.labelGain[w];
    if (negativeProduct(m, gainW) || negativeProduct(offered, gainW)) {
        if (!descendsFrom<false>(net_, work_, v, w)) {
            if (!asked_.has(v)) ++askedCount_;
            asked_.add(v);
            return false;
        }
        absorbingCycle<false>(net_, sol_, work_, w, v, j, offered);
        return true;
    }
    if (sameGain<false>(offered, gainW)) return false;
    if (absOf(work_.labelGain[w]) <= absOf(offered)) return false;
    if (!prune<false>(net_, work_, w, v)) {
        absorbingCycle<false>(net_, sol_, work_, w, v, j, offered);
        return true;
    }
    for (int u = 0; u < net_.nodeCount; ++u)
        if (work_.nodeMark[u] == -1) changedLabel(u);
    work_.labelGain[w] = offered;
    work_.labelArc[w] = j;
    work_.labelFlow[w] = minOf(reach, bound);
    changedLabel(w);
    return false;
}

template <typename Real>
bool WideLabelling<Real>::scanNode(int v) {
    stale_.drop(v);
    if (asked_.has(v)) --askedCount_;
    asked_.drop(v);
    scanning_ = v;
    ++scan_;
    for (int k = net_.incidenceStart[v]; k < net_.incidenceStart[v + 1]; ++k) {
        const IncidenceEntry<Real>& entry = net_.incidenceScan[k];
        const int j = entry.arc;
        if (work_.arcStatus[j] != ArcClass::zero) continue;
        const Ext rest = residual<false>(net_, sol_, j);
        const Real gainV = work_.labelGain[v];
        if (net_.arcFrom[j] == net_.arcTo[j]) {
            if (!lossyLoop<false>(net_, j, gainV, rest)) continue;
            absorbingCycle<false>(
                net_, sol_, work_, v, v, j,
                static_cast<Real>(static_cast<Ext>(net_.arcGain[j]) * static_cast<Ext>(gainV)));
            return true;
        }
        const int w = entry.other;
        entry_ = k;
        if (cache_.metInScan[w] != scan_) {
            cache_.metInScan[w] = scan_;
            cache_.metAtEntry[w] = k;
        }
        Real bound;
        if (!stepBound<false>(net_, sol_, entry, gainV, rest, bound)) continue;
        if (offer(v, k, bound)) return true;
    }
    return false;
}

template <typename Real>
void WideLabelling<Real>::run() {
    labelled_.clear();
    asked_.clear();
    std::fill(cache_.metInScan.begin(), cache_.metInScan.end(), -1);
    for (int v = 0; v < net_.nodeCount; ++v)
        if (work_.labelArc[v] != 0) labelled_.add(v);
    stale_.words() = labelled_.words();
    for (int v = stale_.firstFrom(0); v >= 0; v = stale_.firstFrom(0)) {
        // One pass in node order; a node made stale behind the pass waits for the next.
        for (; v >= 0; v = stale_.firstFrom(v + 1))
            if (scanNode(v)) return;
    }
    work_.pathEnd = net_.sink;
}

template <typename Real>
void labelWide(Tables<Real>& tables) {
    takeClasses<false>(tables.network, tables.solution, tables.scratch, tables.classes);
    WideLabelling<Real>(tables).run();
}

}  // namespace

template <typename Real>
void labelNodes(Tables<Real>& tables) {
    if (withinClassicLimits(tables.network))
        labelNarrow<true>(tables);
    else if (tables.network.nodeCount <= 64)
        labelNarrow<false>(tables);
    else
        labelWide(tables);
}

template void labelNodes(Tables<float>&);
template void labelNodes(Tables<double>&);

}  // namespace korvel
