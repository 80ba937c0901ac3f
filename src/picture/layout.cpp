#include "picture/layout.h"

#include <gvc.h>
#include <locale.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "picture/machine_number.h"
#include "picture/short_number.h"

extern "C" {
extern gvplugin_library_t gvplugin_dot_layout_LTX_library;
}

namespace korvel::picture {

namespace {

// The dot engine is linked in, so no plugin configuration is read from disk.
lt_symlist_t builtinPlugins[] = {
    {"gvplugin_dot_layout_LTX_library", &gvplugin_dot_layout_LTX_library},
    {nullptr, nullptr},
};

// Graphviz keeps global state (the error sink, attribute defaults, dot's
// working storage): one layout at a time, from whichever thread.
std::mutex graphvizMutex;

// Graphviz writes its errors to one process-wide sink; while a layout runs
// (under the mutex) they are collected here.
std::string* graphvizErrors = nullptr;

int collectError(char* text) {
    if (graphvizErrors != nullptr && text != nullptr) *graphvizErrors += text;
    return 0;
}

// The kind of node dot adds to carry an arc across a rank (its const.h, where
// the value is named VIRTUAL, is not installed).
constexpr char virtualNodeType = 1;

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
constexpr double rankGap = 30;       // between the bands of two ranks
constexpr double laneGap = 14;       // between neighbours in a rank
constexpr double laneHalf = 2;       // half the room of an arc's line
constexpr double labelGap = 3;       // between an arc's line and its label
constexpr double loopRise = 16;      // of a loop above its node

char* cstr(const char* text) { return const_cast<char*>(text); }

void set(void* object, const char* name, const std::string& value) {
    agsafeset(object, cstr(name), cstr(value.c_str()), cstr(""));
}

// The widest flow the first line of a label can show: the flow is at most the
// capacity, written with up to three decimals.
std::string widestFlow(const std::string& capacity) {
    if (capacity.find('E') != std::string::npos) return std::string(capacity.size() + 2, '0');
    const std::size_t point = capacity.find('.');
    const std::size_t whole = point == std::string::npos ? capacity.size() : point;
    return std::string(std::max<std::size_t>(whole + 4, 5), '0');
}

// The width the drawing needs for arc j's label in any state of the computation.
double reservedLabelWidth(const NetworkShape& shape, int j) {
    const std::string& parameters = shape.arcText[j - 1];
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
        pieces.push_back(
            {at, {at.x + half, at.y + half * slope}, {next.x - half, next.y - half * nextSlope}, next});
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

// A loop: out of the top of its node, up and back in, its label above it.
void loopOver(const NodePlace& node, int index, double labelHeight, ArcPlace& place) {
    const double top = node.centre.y - node.height / 2;
    const double rise = loopRise + index * (labelHeight + loopRise);
    const double x = node.centre.x;
    const Point out{x - node.width / 4, top + 2};
    const Point in{x + node.width / 4, top + 2};
    std::vector<Cubic> pieces{{out, {out.x - 6, top - rise}, {in.x + 6, top - rise}, in}};
    clipToNodes(pieces, node, node, place);
    place.label = {x, top - rise * 0.75 - labelGap - labelHeight / 2};
}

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
            if (total == 0) {
                sum = slots[i].place;
                total = 1e-3;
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

template <typename Real>
NetworkShape shapeOf(const Network<Real>& net) {
    NetworkShape shape;
    shape.nodeCount = net.nodeCount;
    shape.source = net.source;
    shape.sink = net.sink;
    for (int j = 1; j <= net.arcCount; ++j) {
        shape.arcFrom.push_back(net.arcFrom[j]);
        shape.arcTo.push_back(net.arcTo[j]);
        shape.arcText.push_back(arcParameters(net, j));
    }
    return shape;
}

Layout layoutNetwork(const NetworkShape& shape, const LayoutSettings& settings) {
    Layout layout;
    layout.shape = shape;
    const int m = shape.nodeCount;
    const int n = static_cast<int>(shape.arcFrom.size());
    layout.nodes.resize(static_cast<std::size_t>(std::max(m, 0)));
    layout.arcs.resize(static_cast<std::size_t>(n));
    if (m <= 0) {
        layout.ok = true;
        return layout;
    }

    std::lock_guard<std::mutex> lock(graphvizMutex);
    std::string errors;
    graphvizErrors = &errors;
    agseterr(AGERR);  // the engine's warnings are no business of the user, its errors are
    agseterrf(&collectError);
    agreseterrors();
    struct Release {
        ~Release() {
            agseterrf(nullptr);
            graphvizErrors = nullptr;
        }
    } release;
    // Graphviz reads its attributes ("0.15") with strtod: on this thread, for
    // the layout's time, numbers have a point whatever the process locale.
    struct PointLocale {
        locale_t c = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
        locale_t previous = c ? uselocale(c) : static_cast<locale_t>(nullptr);
        ~PointLocale() {
            if (!c) return;
            uselocale(previous);
            freelocale(c);
        }
    } pointLocale;

    std::unique_ptr<GVC_t, decltype(&gvFreeContext)> gvc(gvContextPlugins(builtinPlugins, 0),
                                                         &gvFreeContext);
    Agraph_t* g = agopen(cstr("network"), Agdirected, nullptr);
    set(g, "mclimit", crossingLimit);
    // dot stops after ordering the ranks (its phase 2): the places are computed here.
    set(g, "phase", "2");
    set(g, "splines", "none");
    // Each arc's label is a node of dot's on the middle rank of the arc, so
    // that the order of the ranks leaves it its own place beside its arc.
    agattr(g, AGEDGE, cstr("label"), cstr(""));
    agattr(g, AGNODE, cstr("label"), cstr(""));

    std::vector<Agnode_t*> nodes(static_cast<std::size_t>(m));
    for (int v = 0; v < m; ++v) nodes[v] = agnode(g, cstr(std::to_string(v).c_str()), 1);
    // The source on the first rank, the sink on the last: the flow reads left to right.
    const bool sourceOk = shape.source >= 0 && shape.source < m;
    const bool sinkOk = shape.sink >= 0 && shape.sink < m && shape.sink != shape.source;
    if (sourceOk) {
        Agraph_t* first = agsubg(g, cstr("first"), 1);
        set(first, "rank", "source");
        agsubnode(first, nodes[shape.source], 1);
    }
    if (sinkOk) {
        Agraph_t* last = agsubg(g, cstr("last"), 1);
        set(last, "rank", "sink");
        agsubnode(last, nodes[shape.sink], 1);
    }
    std::vector<Agedge_t*> edges(static_cast<std::size_t>(n), nullptr);
    std::vector<int> loops(static_cast<std::size_t>(m), 0);
    std::vector<double> labelWidth(static_cast<std::size_t>(n), 0);
    for (int j = 1; j <= n; ++j) {
        const int from = shape.arcFrom[j - 1];
        const int to = shape.arcTo[j - 1];
        if (from < 0 || from >= m || to < 0 || to >= m) continue;
        labelWidth[j - 1] = reservedLabelWidth(shape, j);
        if (from == to) {
            ++loops[from];
            continue;  // drawn here, over its node
        }
        Agedge_t* e = agedge(g, nodes[from], nodes[to], cstr(std::to_string(j).c_str()), 1);
        set(e, "label", "0");
        edges[j - 1] = e;
    }

    const int status = gvLayout(gvc.get(), g, settings.engine.c_str());
    if (status != 0 || agerrors() > 0) {
        while (!errors.empty() && (errors.back() == '\n' || errors.back() == ' '))
            errors.pop_back();
        layout.message = "Graphviz не смог расположить сеть" +
                         (errors.empty() ? std::string(".") : ": " + errors);
        if (status == 0) gvFreeLayout(gvc.get(), g);
        agclose(g);
        return layout;
    }

    // dot's ranks and their order; the places are computed here.
    std::vector<Slot> slots;
    std::vector<std::vector<int>> ranks;
    std::vector<int> rankOf;
    std::unordered_map<Agnode_t*, int> slotOf;
    for (int r = GD_minrank(g); r <= GD_maxrank(g); ++r) {
        const rank_t& rank = GD_rank(g)[r];
        if (rank.n <= 0) continue;
        ranks.emplace_back();
        for (int k = 0; k < rank.n; ++k) {
            Agnode_t* v = rank.v[k];
            slotOf[v] = static_cast<int>(slots.size());
            ranks.back().push_back(static_cast<int>(slots.size()));
            rankOf.push_back(static_cast<int>(ranks.size()) - 1);
            Slot s;
            s.before = s.after = laneHalf;
            slots.push_back(s);
        }
    }
    std::vector<int> nodeSlot(static_cast<std::size_t>(m), -1);
    for (int v = 0; v < m; ++v) {
        const auto found = slotOf.find(nodes[v]);
        if (found == slotOf.end()) continue;
        nodeSlot[v] = found->second;
        Slot& s = slots[found->second];
        s.before = nodeHeight / 2 + loops[v] * (labelBoxHeight + loopRise);
        s.after = nodeHeight / 2;
        s.along = nodeWidth / 2;
    }

    // Each arc's chain of slots from its lower rank to its higher, and the
    // slot its label goes with.
    struct Chain {
        std::vector<int> slots;
        int label = -1;
        bool backwards = false;
    };
    std::vector<Chain> chains(static_cast<std::size_t>(n));
    std::vector<std::vector<std::pair<int, double>>> neighbours(slots.size());
    for (int j = 1; j <= n; ++j) {
        Agedge_t* e = edges[j - 1];
        if (e == nullptr || ED_to_virt(e) == nullptr) continue;
        Chain& chain = chains[j - 1];
        Agedge_t* ve = ED_to_virt(e);
        chain.backwards = agtail(ve) != agtail(e);
        const auto tailSlot = slotOf.find(agtail(ve));
        if (tailSlot == slotOf.end()) continue;
        chain.slots.push_back(tailSlot->second);
        while (ve != nullptr) {
            Agnode_t* h = aghead(ve);
            const auto found = slotOf.find(h);
            if (found == slotOf.end()) break;
            chain.slots.push_back(found->second);
            if (ND_node_type(h) != virtualNodeType) break;
            if (ND_label(h) != nullptr && ND_label(h) == ED_label(e)) {
                chain.label = found->second;
                Slot& s = slots[found->second];
                s.after = labelGap + labelBoxHeight;
                s.along = labelWidth[j - 1] / 2;
            }
            ve = ND_out(h).size > 0 ? ND_out(h).list[0] : nullptr;
        }
        for (std::size_t i = 1; i < chain.slots.size(); ++i) {
            const int a = chain.slots[i - 1];
            const int b = chain.slots[i];
            // dot's weights: an arc's inner stretches count most, so that it runs straight.
            const bool innerA = i - 1 > 0;
            const bool innerB = i + 1 < chain.slots.size();
            const double w = innerA && innerB ? 8 : innerA || innerB ? 2 : 1;
            neighbours[a].push_back({b, w});
            neighbours[b].push_back({a, w});
        }
    }
    gvFreeLayout(gvc.get(), g);
    agclose(g);

    for (int v = 0; v < m; ++v)
        if (nodeSlot[v] >= 0)
            for (int j = 1; j <= n; ++j)
                if (shape.arcFrom[j - 1] == v && shape.arcTo[j - 1] == v)
                    slots[nodeSlot[v]].along =
                        std::max(slots[nodeSlot[v]].along, labelWidth[j - 1] / 2);

    placeInRanks(slots, ranks, neighbours);

    // The room a line has within its rank: half the gap to its neighbours'
    // extents, for they may stray towards it as well.
    std::vector<double> room(slots.size(), 0);
    for (const std::vector<int>& rank : ranks)
        for (std::size_t k = 0; k < rank.size(); ++k) {
            const Slot& s = slots[rank[k]];
            double free = 1e9;
            if (k > 0) {
                const Slot& up = slots[rank[k - 1]];
                free = std::min(free, s.place - s.before - (up.place + up.after));
            }
            if (k + 1 < rank.size()) {
                const Slot& down = slots[rank[k + 1]];
                free = std::min(free, down.place - down.before - (s.place + s.after));
            }
            room[rank[k]] = std::max(0.0, std::min(free / 2 - 1, 2 * laneGap));
        }

    // Ranks left to right, each as wide as its widest node or label.
    std::vector<double> rankX(ranks.size()), rankHalf(ranks.size(), 0);
    for (std::size_t r = 0; r < ranks.size(); ++r) {
        for (int i : ranks[r]) rankHalf[r] = std::max(rankHalf[r], slots[i].along);
        rankX[r] = r == 0 ? rankHalf[0] : rankX[r - 1] + rankHalf[r - 1] + rankGap + rankHalf[r];
    }
    double top = 0, bottom = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        top = std::min(top, slots[i].place - slots[i].before);
        bottom = std::max(bottom, slots[i].place + slots[i].after);
    }
    layout.width = ranks.empty() ? 0 : rankX.back() + rankHalf.back();
    layout.height = bottom - top;
    const auto centreOf = [&](int slot) {
        return Point{rankX[static_cast<std::size_t>(rankOf[slot])], slots[slot].place - top};
    };
    for (int v = 0; v < m; ++v) {
        NodePlace& place = layout.nodes[v];
        if (nodeSlot[v] >= 0) place.centre = centreOf(nodeSlot[v]);
        place.width = nodeWidth;
        place.height = nodeHeight;
    }

    std::vector<int> loopsDrawn(static_cast<std::size_t>(m), 0);
    for (int j = 1; j <= n; ++j) {
        const int from = shape.arcFrom[j - 1];
        const int to = shape.arcTo[j - 1];
        if (from < 0 || from >= m || to < 0 || to >= m) continue;
        ArcPlace& place = layout.arcs[j - 1];
        const NodePlace& tail = layout.nodes[from];
        const NodePlace& head = layout.nodes[to];
        place.placed = true;
        if (from == to) {
            loopOver(tail, loopsDrawn[from]++, labelBoxHeight, place);
            continue;
        }
        const Chain& chain = chains[j - 1];
        std::vector<Station> stations;
        for (std::size_t i = 1; i + 1 < chain.slots.size(); ++i) {
            const int slot = chain.slots[i];
            const double half = rankHalf[static_cast<std::size_t>(rankOf[slot])];
            stations.push_back({centreOf(slot), half, slot == chain.label ? 0.0 : room[slot]});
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
            const Point at = centreOf(chain.label);
            place.label = {at.x, at.y + labelGap + labelBoxHeight / 2};
        } else {
            place.label = lerp(place.spline.front(), place.tip, 0.5);
        }
    }
    layout.ok = true;
    return layout;
}

template NetworkShape shapeOf(const Network<float>&);
template NetworkShape shapeOf(const Network<double>&);
template std::string arcParameters(const Network<float>&, int);
template std::string arcParameters(const Network<double>&, int);

}  // namespace korvel::picture
