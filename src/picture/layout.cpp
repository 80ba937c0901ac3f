#include "picture/layout.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "picture/dot_ranks.h"
#include "picture/machine_number.h"
#include "picture/short_number.h"
#include "picture/words.h"

namespace korvel::picture {

namespace {

// dot ranks the nodes and orders each rank so that few arcs cross. Placing
// the nodes within their ranks by its network simplex and routing the arcs
// by its spline router would cost ten times as much again on a 50-node
// network, so both are done here. Its crossing reduction runs three rounds
// instead of 24: on a 50/150 network that keeps the layout near 100 million
// instructions (of 1 200 with dot's defaults) for some 15% more crossings
// (measured in bench/picture_bench.cpp).
constexpr const char* crossingLimit = "0.15";
constexpr int placingRounds = 10;

constexpr double arrowLength = 10;
constexpr double rankGap = 30;   // between the bands of two ranks
constexpr double laneGap = 14;   // between neighbours in a rank
constexpr double laneHalf = 2;   // half the room of an arc's line
constexpr double labelGap = 3;   // between an arc's line and its label
constexpr double loopRise = 16;  // of a loop above its node

// The widest flow the first line of a label can show: the flow is at most the
// capacity, written with up to three decimals.
std::string widestFlow(const std::string& capacity) {
    if (capacity.find('E') != std::string::npos) return std::string(capacity.size() + 2, '0');
    const std::size_t point = capacity.find('.');
    const std::size_t whole = point == std::string::npos ? capacity.size() : point;
    return std::string(std::max<std::size_t>(whole + 4, 5), '0');
}

// The width the drawing needs for arc j's label in any state of the computation.
double reservedLabelWidth(const std::string& parameters, int j) {
    const std::size_t split = parameters.find('\n');
    const std::string capacity = parameters.substr(0, split);
    const std::string rest = split == std::string::npos ? "" : parameters.substr(split + 1);
    return labelBoxWidth("[" + std::to_string(j) + "] " + widestFlow(capacity) + "/" + capacity,
                         rest);
}

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }

Point lerp(Point a, Point b, double t) { return a + (b - a) * t; }

// One cubic piece and its halves at t (de Casteljau).
struct Cubic {
    Point p0, p1, p2, p3;
    Point at(double t) const {
        const Point a = lerp(p0, p1, t), b = lerp(p1, p2, t), c = lerp(p2, p3, t);
        const Point d = lerp(a, b, t), e = lerp(b, c, t);
        return lerp(d, e, t);
    }
    Cubic before(double t) const {
        const Point a = lerp(p0, p1, t), b = lerp(p1, p2, t), c = lerp(p2, p3, t);
        const Point d = lerp(a, b, t), e = lerp(b, c, t);
        return {p0, a, d, lerp(d, e, t)};
    }
    Cubic after(double t) const {
        const Point a = lerp(p0, p1, t), b = lerp(p1, p2, t), c = lerp(p2, p3, t);
        const Point d = lerp(a, b, t), e = lerp(b, c, t);
        return {lerp(d, e, t), e, c, p3};
    }
};

bool inside(Point p, const NodePlace& node) {
    const double dx = (p.x - node.centre.x) / (node.width / 2);
    const double dy = (p.y - node.centre.y) / (node.height / 2);
    return dx * dx + dy * dy < 1;
}

// The parameter where a piece crosses from one side of a test to the other;
// the test holds at 0 and fails at 1.
template <typename Test>
double crossing(const Cubic& c, Test holds) {
    double low = 0, high = 1;
    for (int i = 0; i < 30; ++i) {
        const double mid = (low + high) / 2;
        (holds(c.at(mid)) ? low : high) = mid;
    }
    return (low + high) / 2;
}

// A place an arc's line passes on its way: a rank, crossed straight across
// the rank's band (where its nodes and labels stand) and no further from its
// place than the room its neighbours leave, so that the line cuts no node and
// no label there; across its label's band it runs level beside the label.
struct Station {
    Point centre;
    double half = 0;  // half the band's width
    double room = 0;  // how far the line may stray from the centre within the band
};

// The line from the centre of one node to the centre of another through the
// stations, as cubic pieces: straight across each band, sloped as the line
// runs where there is room, and a smooth bend between bands.
std::vector<Cubic> lineThrough(Point from, const std::vector<Station>& stations, Point to) {
    std::vector<Cubic> pieces;
    Point at = from;
    double slope = 0;
    const auto bend = [&](Point next, double nextSlope) {
        const double half = (next.x - at.x) / 2;
        pieces.push_back({at,
                          {at.x + half, at.y + half * slope},
                          {next.x - half, next.y - half * nextSlope},
                          next});
        at = next;
        slope = nextSlope;
    };
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const Station& s = stations[i];
        const Point before = i > 0 ? stations[i - 1].centre : from;
        const Point after = i + 1 < stations.size() ? stations[i + 1].centre : to;
        const double chord = (after.y - before.y) / std::max(after.x - before.x, 1.0);
        const double limit = s.half > 0 ? s.room / s.half : 0;
        const double through = std::clamp(chord, -limit, limit);
        const Point in{s.centre.x - s.half, s.centre.y - s.half * through};
        const Point out{s.centre.x + s.half, s.centre.y + s.half * through};
        bend(in, through);
        pieces.push_back({in, lerp(in, out, 1.0 / 3), lerp(in, out, 2.0 / 3), out});
        at = out;
    }
    bend(to, 0);
    return pieces;
}

// Cuts the line where it leaves its start node and where it meets its end
// node, and leaves room for the arrowhead there.
void clipToNodes(std::vector<Cubic> pieces, const NodePlace& start, const NodePlace& end,
                 ArcPlace& place) {
    while (pieces.size() > 1 && inside(pieces.front().p3, start)) pieces.erase(pieces.begin());
    if (inside(pieces.front().p0, start) && !inside(pieces.front().p3, start)) {
        const Cubic& first = pieces.front();
        pieces.front() = first.after(crossing(first, [&](Point p) { return inside(p, start); }));
    }
    while (pieces.size() > 1 && inside(pieces.back().p0, end)) pieces.pop_back();
    Cubic& last = pieces.back();
    if (inside(last.p3, end) && !inside(last.p0, end))
        last = last.before(crossing(last, [&](Point p) { return !inside(p, end); }));
    place.tip = pieces.back().p3;
    place.hasTip = true;
    const auto farFromTip = [&](Point p) {
        return std::hypot(p.x - place.tip.x, p.y - place.tip.y) > arrowLength;
    };
    while (pieces.size() > 1 && !farFromTip(pieces.back().p0)) pieces.pop_back();
    if (farFromTip(pieces.back().p0))
        pieces.back() = pieces.back().before(crossing(pieces.back(), farFromTip));

    place.spline.clear();
    place.spline.push_back(pieces.front().p0);
    for (const Cubic& c : pieces) place.spline.insert(place.spline.end(), {c.p1, c.p2, c.p3});
}

// A loop: out of the top of its node, up and back in, its label above it
// (in the ranks' own axes: the rank runs along x, its places along y).
void loopOver(const NodePlace& node, int index, double labelHeight, bool downwards,
              ArcPlace& place) {
    const double top = node.centre.y - node.height / 2;
    const double rise = loopRise + index * (labelHeight + loopRise);
    const double x = node.centre.x;
    const Point out{x - node.width / 4, top + 2};
    const Point in{x + node.width / 4, top + 2};
    std::vector<Cubic> pieces{{out, {out.x - 6, top - rise}, {in.x + 6, top - rise}, in}};
    clipToNodes(pieces, node, node, place);
    place.label = {x, top - rise * 0.75 - labelGap - labelHeight / 2};
    if (downwards) {
        place.label.y -= labelHeight / 2;
        place.labelFromLeft = true;
    }
}

// The sizes of a node and of an arc's label in the ranks' own axes: along
// the ranks (x while the layout is made) and across them, within a rank.
struct Extents {
    bool downwards = false;
    double nodeAlong() const { return downwards ? nodeHeight : nodeWidth; }
    double nodeAcross() const { return downwards ? nodeWidth : nodeHeight; }
    double labelAlong(double width) const { return downwards ? labelBoxHeight : width; }
    double labelAcross(double width) const { return downwards ? width : labelBoxHeight; }
};

// Every node of dot's ranks, real or added for an arc, with its place.
struct Slot {
    double before = 0;  // its room towards the lower places of its rank (up)
    double after = 0;   // and towards the higher (down)
    double along = 0;   // half its width along the ranks
    double place = 0;   // computed: its place within its rank
};

// Places within the ranks, keeping dot's order: each slot is drawn towards
// the places of its neighbours on the arcs (weighted as dot weighs them, so
// that long arcs run straight), then each rank is spread to keep its slots
// apart, the least squares way (pool adjacent violators), sweep after sweep.
void placeInRanks(std::vector<Slot>& slots, const std::vector<std::vector<int>>& ranks,
                  const std::vector<std::vector<std::pair<int, double>>>& neighbours) {
    for (const std::vector<int>& rank : ranks) {
        double at = 0;
        for (std::size_t k = 0; k < rank.size(); ++k) {
            Slot& s = slots[rank[k]];
            if (k > 0) at += slots[rank[k - 1]].after + laneGap + s.before;
            s.place = at;
        }
        for (int i : rank) slots[i].place -= at / 2;
    }
    std::vector<double> wanted, weight, gap;
    std::vector<std::pair<double, double>> pools;  // (mean, weight), then their extents
    std::vector<std::size_t> poolEnd;
    const auto sweep = [&](const std::vector<int>& rank) {
        const std::size_t count = rank.size();
        wanted.assign(count, 0);
        weight.assign(count, 0);
        double offset = 0;
        for (std::size_t k = 0; k < count; ++k) {
            const int i = rank[k];
            if (k > 0) offset += slots[rank[k - 1]].after + laneGap + slots[i].before;
            double sum = 0, total = 0;
            for (const auto& [other, w] : neighbours[i]) {
                sum += w * slots[other].place;
                total += w;
            }
            // A node without arcs (one just added) holds its place, lightly.
            if (total == 0) {
                total = 1e-3;
                sum = slots[i].place * total;
            }
            // Apart by their rooms: in shifted places the order is all that remains.
            wanted[k] = sum / total - offset;
            weight[k] = total;
        }
        pools.clear();
        poolEnd.clear();
        for (std::size_t k = 0; k < count; ++k) {
            pools.push_back({wanted[k], weight[k]});
            poolEnd.push_back(k + 1);
            while (pools.size() > 1 && pools[pools.size() - 2].first > pools.back().first) {
                auto [m2, w2] = pools.back();
                pools.pop_back();
                poolEnd.pop_back();
                auto& [m1, w1] = pools.back();
                m1 = (m1 * w1 + m2 * w2) / (w1 + w2);
                w1 += w2;
                poolEnd.back() = k + 1;
            }
        }
        offset = 0;
        std::size_t k = 0;
        for (std::size_t p = 0; p < pools.size(); ++p)
            for (; k < poolEnd[p]; ++k) {
                if (k > 0) offset += slots[rank[k - 1]].after + laneGap + slots[rank[k]].before;
                slots[rank[k]].place = pools[p].first + offset;
            }
    };
    for (int round = 0; round < placingRounds; ++round) {
        for (std::size_t r = 1; r < ranks.size(); ++r) sweep(ranks[r]);
        for (std::size_t r = ranks.size(); r-- > 0;) sweep(ranks[r]);
    }
}

}  // namespace

double textWidth(const std::string& content, double size, bool bold) {
    std::size_t chars = 0;
    for (unsigned char c : content)
        if ((c & 0xC0) != 0x80) ++chars;
    return static_cast<double>(chars) * size * (bold ? 0.66 : 0.6);
}

double labelBoxWidth(const std::string& firstLine, const std::string& secondLine) {
    return std::max(textWidth(firstLine, labelFontSize), textWidth(secondLine, labelFontSize)) + 6;
}

template <typename Real>
std::string arcParameters(const Network<Real>& net, int j) {
    return shortNumber(net.arcCapacity[j]) + "\np " + shortNumber(net.arcPrice[j]) + "  k " +
           shortNumber(net.arcGain[j]);
}

namespace {

// The network as asked of dot: its nodes, the source and the sink on the first
// and the last rank, an edge per arc that is not a loop (loops are drawn here,
// over their nodes), each with a label dot gives a place of its own.
struct DotGraph {
    DotRequest request;
    std::vector<int> edgeOf;         // arcs 1..n at 0..n-1: the request's edge, or -1 for a
                                     // loop or an arc off the network
    std::vector<int> loops;          // loops at each node
    std::vector<double> loopAcross;  // the room of each of a node's loops across its rank
    std::vector<double> labelWidth;  // arcs 1..n at 0..n-1
};

template <typename Real>
DotGraph dotGraph(const Network<Real>& net, const LayoutSettings& settings) {
    const int m = net.nodeCount;
    const int n = net.arcCount;
    const bool downwards = settings.downwards;
    DotGraph dot;
    dot.request.engine = settings.engine;
    dot.request.crossingLimit = crossingLimit;
    // A partial layout: the arcs asked for, the nodes at their ends, the source and the sink.
    const std::vector<char>& arcsShown = settings.arcsShown;
    const bool partial = !arcsShown.empty();
    const auto shown = [&](int j) {
        return !partial || (static_cast<std::size_t>(j - 1) < arcsShown.size() && arcsShown[j - 1]);
    };
    std::vector<char>& nodeShown = dot.request.nodeShown;
    nodeShown.assign(static_cast<std::size_t>(m), partial ? 0 : 1);
    const bool sourceOk = net.source >= 0 && net.source < m;
    const bool sinkOk = net.sink >= 0 && net.sink < m && net.sink != net.source;
    if (sourceOk) nodeShown[net.source] = 1;
    if (sinkOk) nodeShown[net.sink] = 1;
    for (int j = 1; j <= n; ++j) {
        const int from = net.arcFrom[j];
        const int to = net.arcTo[j];
        if (!shown(j) || from < 0 || from >= m || to < 0 || to >= m) continue;
        nodeShown[from] = nodeShown[to] = 1;
    }
    // The source on the first rank, the sink on the last: the flow reads left to right.
    dot.request.source = sourceOk ? net.source : -1;
    dot.request.sink = sinkOk ? net.sink : -1;
    dot.edgeOf.assign(static_cast<std::size_t>(n), -1);
    dot.loops.assign(static_cast<std::size_t>(m), 0);
    dot.loopAcross.assign(static_cast<std::size_t>(m), labelBoxHeight);
    dot.labelWidth.assign(static_cast<std::size_t>(n), 0);
    for (int j = 1; j <= n; ++j) {
        const int from = net.arcFrom[j];
        const int to = net.arcTo[j];
        if (!shown(j) || from < 0 || from >= m || to < 0 || to >= m) continue;
        dot.labelWidth[j - 1] = reservedLabelWidth(arcParameters(net, j), j);
        if (from == to) {
            ++dot.loops[from];
            if (downwards)
                dot.loopAcross[from] = std::max(dot.loopAcross[from], dot.labelWidth[j - 1]);
            continue;
        }
        dot.edgeOf[j - 1] = static_cast<int>(dot.request.edges.size());
        dot.request.edges.emplace_back(from, to);
    }
    return dot;
}

// Each arc's chain of slots from its lower rank to its higher, and the slot
// its label goes with.
struct Chain {
    std::vector<int> slots;
    int label = -1;
    bool backwards = false;
};

// dot's ranks and their order, read into slots; the places are computed here.
struct Ranking {
    std::vector<Slot> slots;
    std::vector<std::vector<int>> ranks;  // slots by rank, in dot's order
    std::vector<int> rankOf;              // each slot's rank
    std::vector<int> nodeSlot;            // each node's slot, -1 where dot left it out
    std::vector<Chain> chains;            // arcs 1..n at 0..n-1
    std::vector<std::vector<std::pair<int, double>>> neighbours;  // weighted, along the chains
};

// dot's items as slots, each with the room its node or label takes.
Ranking readRanks(const DotGraph& dot, DotRanks&& ranked, const Extents& size) {
    Ranking r;
    r.slots.assign(static_cast<std::size_t>(ranked.itemCount), Slot{});
    for (Slot& s : r.slots) s.before = s.after = laneHalf;
    r.ranks = std::move(ranked.ranks);
    r.rankOf.assign(r.slots.size(), 0);
    for (std::size_t k = 0; k < r.ranks.size(); ++k)
        for (int i : r.ranks[k]) r.rankOf[i] = static_cast<int>(k);
    r.nodeSlot = std::move(ranked.nodeItem);
    for (std::size_t v = 0; v < r.nodeSlot.size(); ++v) {
        if (r.nodeSlot[v] < 0) continue;
        Slot& s = r.slots[r.nodeSlot[v]];
        s.before = size.nodeAcross() / 2 + dot.loops[v] * (dot.loopAcross[v] + loopRise);
        s.after = size.nodeAcross() / 2;
        s.along = size.nodeAlong() / 2;
    }

    const int n = static_cast<int>(dot.edgeOf.size());
    r.chains.resize(static_cast<std::size_t>(n));
    r.neighbours.resize(r.slots.size());
    for (int j = 1; j <= n; ++j) {
        if (dot.edgeOf[j - 1] < 0) continue;
        DotChain& found = ranked.chains[dot.edgeOf[j - 1]];
        Chain& chain = r.chains[j - 1];
        chain.slots = std::move(found.items);
        chain.label = found.label;
        chain.backwards = found.backwards;
        if (chain.label >= 0) {
            Slot& s = r.slots[chain.label];
            s.after = labelGap + size.labelAcross(dot.labelWidth[j - 1]);
            s.along = size.labelAlong(dot.labelWidth[j - 1]) / 2;
        }
        for (std::size_t i = 1; i < chain.slots.size(); ++i) {
            const int a = chain.slots[i - 1];
            const int b = chain.slots[i];
            // dot's weights: an arc's inner stretches count most, so that it runs straight.
            const bool innerA = i - 1 > 0;
            const bool innerB = i + 1 < chain.slots.size();
            const double w = innerA && innerB ? 8 : innerA || innerB ? 2 : 1;
            r.neighbours[a].push_back({b, w});
            r.neighbours[b].push_back({a, w});
        }
    }
    return r;
}

// The room a line has within its rank: half the gap to its neighbours'
// extents, for they may stray towards it as well.
std::vector<double> roomInRanks(const Ranking& r) {
    std::vector<double> room(r.slots.size(), 0);
    for (const std::vector<int>& rank : r.ranks)
        for (std::size_t k = 0; k < rank.size(); ++k) {
            const Slot& s = r.slots[rank[k]];
            double free = 1e9;
            if (k > 0) {
                const Slot& up = r.slots[rank[k - 1]];
                free = std::min(free, s.place - s.before - (up.place + up.after));
            }
            if (k + 1 < rank.size()) {
                const Slot& down = r.slots[rank[k + 1]];
                free = std::min(free, down.place - down.before - (s.place + s.after));
            }
            room[rank[k]] = std::max(0.0, std::min(free / 2 - 1, 2 * laneGap));
        }
    return room;
}

// The places of the slots in points: ranks left to right, each as wide as its
// widest node or label; the layout's size.
struct Frame {
    std::vector<double> rankX, rankHalf;
    double top = 0;
    Point centreOf(const Ranking& r, int slot) const {
        return Point{rankX[static_cast<std::size_t>(r.rankOf[slot])], r.slots[slot].place - top};
    }
};

Frame frameOf(const Ranking& r, Layout& layout) {
    Frame f;
    f.rankX.resize(r.ranks.size());
    f.rankHalf.assign(r.ranks.size(), 0);
    for (std::size_t k = 0; k < r.ranks.size(); ++k) {
        for (int i : r.ranks[k]) f.rankHalf[k] = std::max(f.rankHalf[k], r.slots[i].along);
        f.rankX[k] =
            k == 0 ? f.rankHalf[0] : f.rankX[k - 1] + f.rankHalf[k - 1] + rankGap + f.rankHalf[k];
    }
    double bottom = 0;
    for (const Slot& s : r.slots) {
        f.top = std::min(f.top, s.place - s.before);
        bottom = std::max(bottom, s.place + s.after);
    }
    layout.width = r.ranks.empty() ? 0 : f.rankX.back() + f.rankHalf.back();
    layout.height = bottom - f.top;
    return f;
}

// Arc j's line through the stations of its chain, clipped to its nodes, and
// its label at the chain's label slot.
void drawArc(const Ranking& r, const Frame& f, const std::vector<double>& room, int j,
             const Extents& size, const NodePlace& tail, const NodePlace& head, ArcPlace& place) {
    const Chain& chain = r.chains[j - 1];
    std::vector<Station> stations;
    for (std::size_t i = 1; i + 1 < chain.slots.size(); ++i) {
        const int slot = chain.slots[i];
        const double half = f.rankHalf[static_cast<std::size_t>(r.rankOf[slot])];
        stations.push_back({f.centreOf(r, slot), half, slot == chain.label ? 0.0 : room[slot]});
    }
    Point start = tail.centre;
    Point end = head.centre;
    if (chain.backwards) std::swap(start, end);
    std::vector<Cubic> pieces = lineThrough(start, stations, end);
    if (chain.backwards) {
        std::reverse(pieces.begin(), pieces.end());
        for (Cubic& c : pieces) c = {c.p3, c.p2, c.p1, c.p0};
    }
    clipToNodes(std::move(pieces), tail, head, place);
    if (chain.label >= 0) {
        const Point at = f.centreOf(r, chain.label);
        if (size.downwards) {
            place.label = {at.x, at.y + labelGap};
            place.labelFromLeft = true;
        } else {
            place.label = {at.x, at.y + labelGap + labelBoxHeight / 2};
        }
    } else {
        place.label = lerp(place.spline.front(), place.tip, 0.5);
    }
}

// A layout made across its ranks turned to run down the page: every point and
// size with its axes swapped.
void transpose(Layout& layout) {
    const auto swap = [](Point& p) { std::swap(p.x, p.y); };
    std::swap(layout.width, layout.height);
    for (NodePlace& node : layout.nodes) {
        swap(node.centre);
        std::swap(node.width, node.height);
    }
    for (ArcPlace& arc : layout.arcs) {
        for (Point& p : arc.spline) swap(p);
        swap(arc.tip);
        swap(arc.label);
    }
}

// The nodes and arcs in the places computed: each loop over its node, each
// other arc along its chain.
template <typename Real>
void placeAll(const Network<Real>& net, const DotGraph& dot, const Ranking& r, const Extents& size,
              Layout& layout) {
    const int m = net.nodeCount;
    const int n = net.arcCount;
    const bool partial = !layout.settings.arcsShown.empty();
    const std::vector<double> room = roomInRanks(r);
    const Frame f = frameOf(r, layout);
    for (int v = 0; v < m; ++v) {
        NodePlace& place = layout.nodes[v];
        if (r.nodeSlot[v] >= 0) place.centre = f.centreOf(r, r.nodeSlot[v]);
        place.width = size.nodeAlong();
        place.height = size.nodeAcross();
        if (partial) place.placed = r.nodeSlot[v] >= 0;
    }

    std::vector<int> loopsDrawn(static_cast<std::size_t>(m), 0);
    for (int j = 1; j <= n; ++j) {
        const int from = net.arcFrom[j];
        const int to = net.arcTo[j];
        if (from < 0 || from >= m || to < 0 || to >= m) continue;
        if (partial &&
            (dot.labelWidth[j - 1] == 0 || !layout.nodes[from].placed || !layout.nodes[to].placed))
            continue;
        ArcPlace& place = layout.arcs[j - 1];
        place.placed = true;
        if (from == to)
            loopOver(layout.nodes[from], loopsDrawn[from]++,
                     size.downwards ? dot.loopAcross[from] : labelBoxHeight, size.downwards, place);
        else
            drawArc(r, f, room, j, size, layout.nodes[from], layout.nodes[to], place);
    }
}

template <typename Real>
Layout layoutOf(const Network<Real>& net, const LayoutSettings& settings) {
    Layout layout;
    layout.network = net;
    layout.settings = settings;
    const int m = net.nodeCount;
    const int n = net.arcCount;
    layout.nodes.resize(static_cast<std::size_t>(std::max(m, 0)));
    layout.arcs.resize(static_cast<std::size_t>(std::max(n, 0)));
    if (m <= 0) {
        layout.ok = true;
        return layout;
    }

    const Extents size{settings.downwards};
    const DotGraph dot = dotGraph(net, settings);
    DotRanks ranked = rankWithDot(dot.request);
    if (!ranked.ok) {
        layout.message =
            ranked.errors.empty()
                ? translate("Picture", "Graphviz не смог расположить сеть.")
                : substitute(translate("Picture", "Graphviz не смог расположить сеть: %1"),
                             {ranked.errors});
        return layout;
    }
    Ranking r = readRanks(dot, std::move(ranked), size);

    // A node's loops stand over it: it is as wide as their widest label.
    for (int v = 0; v < m; ++v)
        if (r.nodeSlot[v] >= 0)
            for (int j = 1; j <= n; ++j)
                if (net.arcFrom[j] == v && net.arcTo[j] == v && dot.labelWidth[j - 1] > 0)
                    r.slots[r.nodeSlot[v]].along = std::max(
                        r.slots[r.nodeSlot[v]].along, size.labelAlong(dot.labelWidth[j - 1]) / 2);

    placeInRanks(r.slots, r.ranks, r.neighbours);
    placeAll(net, dot, r, size, layout);
    if (settings.downwards) transpose(layout);
    layout.ok = true;
    return layout;
}

}  // namespace

Layout layoutNetwork(const LaidOutNetwork& network, const LayoutSettings& settings) {
    return std::visit([&](const auto& net) { return layoutOf(net, settings); }, network);
}

template std::string arcParameters(const Network<float>&, int);
template std::string arcParameters(const Network<double>&, int);

}  // namespace korvel::picture
