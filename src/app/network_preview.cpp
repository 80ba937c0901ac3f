/*
 * Turns the text of a network being edited into tables that can be drawn even while some cells are
 * unreadable, and gathers the refusals to show beside them. The tables are filled first with
 * fallback values in place of bad cells, and the refusal lists are then sized from the counts that
 * filling produced. A separate test tells whether a preview still matches the network the program
 * holds.
 */
#include "app/network_preview.h"

#include <algorithm>
#include <charconv>

#include "app/program.h"
#include "network/network_reader.h"

namespace korvel {

namespace {

// A node number as far as drawing goes: a whole number within the largest network.
int nodeOf(const std::string& text) {
    std::string_view word = text;
    // from_chars takes no leading plus, so one is dropped here: "+7" gives 7, while "7a" fails the
    // test that the whole word was used and gives -1.
    if (word.starts_with('+')) word.remove_prefix(1);
    int value = -1;
    const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || stop != word.data() + word.size()) return -1;
    return value >= 0 && value < maxNodes ? value : -1;
}

// A number, or `otherwise` where the text is none.
double numberOr(const std::string& text, double otherwise) {
    std::string_view word = text;
    if (word.starts_with('+')) word.remove_prefix(1);
    double value = 0;
    const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return !word.empty() && error == std::errc() && stop == word.data() + word.size() ? value
                                                                                      : otherwise;
}

// The first refused cell of a row, in the reader's words.
std::string rowRefusal(const NetworkText& text, int row) {
    for (int field = 0; field < NetworkText::fieldCount; ++field) {
        std::string said = text.refusal(row, field);
        if (!said.empty()) return said;
    }
    return {};
}

// The node count grows past the declared one to cover every readable number: with 4 declared and
// an arc to 9 it becomes 10.
template <typename Real>
void fill(Tables<Real>& tables, const NetworkText& text, NetworkPreview& preview) {
    Network<Real>& net = tables.network;
    const int arcs = std::min(text.rows(), maxArcs);
    int nodes = text.nodeCount();
    net.source = nodeOf(text.cell(0, 2));
    net.sink = nodeOf(text.cell(0, 3));
    nodes = std::max({nodes, net.source + 1, net.sink + 1});
    net.resource = static_cast<Real>(numberOr(text.cell(0, 4), 0));
    for (int j = 1; j <= arcs; ++j) {
        net.arcFrom[j] = nodeOf(text.cell(j, 0));
        net.arcTo[j] = nodeOf(text.cell(j, 1));
        // Must come before the ends are reset to -1 below: a readable end of a left-out arc still
        // counts, and its refusal is later stored under that node's number.
        nodes = std::max({nodes, net.arcFrom[j] + 1, net.arcTo[j] + 1});
        net.arcCapacity[j] = static_cast<Real>(numberOr(text.cell(j, 2), 0));
        net.arcPrice[j] = static_cast<Real>(numberOr(text.cell(j, 3), 0));
        net.arcGain[j] = static_cast<Real>(numberOr(text.cell(j, 4), 1));
        if (net.arcFrom[j] < 0 || net.arcTo[j] < 0) {
            // One bad end blanks both, but the arc keeps its place, so arc j still stands for row
            // j.
            net.arcFrom[j] = net.arcTo[j] = -1;
            preview.arcsLeftOut.push_back(j);
        }
    }
    net.nodeCount = nodes;
    net.arcCount = arcs;
    if (net.source >= 0) setStartState(tables);
}

}  // namespace

int NetworkPreview::nodeCount() const {
    return std::visit([](const auto& t) { return t.network.nodeCount; }, tables);
}

int NetworkPreview::arcCount() const {
    return std::visit([](const auto& t) { return t.network.arcCount; }, tables);
}

NetworkPreview networkPreview(const NetworkText& text, Precision precision) {
    NetworkPreview preview;
    // The precision has to be chosen before filling, since emplacing replaces the whole tables.
    if (precision == Precision::precise) preview.tables.emplace<Tables<double>>();
    std::visit([&](auto& tables) { fill(tables, text, preview); }, preview.tables);

    preview.headerRefusal = rowRefusal(text, 0);
    preview.refusedRows = preview.headerRefusal.empty() ? 0 : 1;
    preview.firstRefusal = preview.headerRefusal;
    preview.arcRefusals.resize(static_cast<std::size_t>(preview.arcCount()));
    preview.nodeRefusals.resize(static_cast<std::size_t>(preview.nodeCount()));
    const int m = text.nodeCount();
    const auto beyond = [&](int row, int field) {
        const int v = nodeOf(text.cell(row, field));
        // With m = 5 and a cell naming node 7, slot 7 exists because filling raised the count to
        // at least 8. The first words stored for a node stay, so the header's go before an arc's.
        // Without a positive declared count no node is marked.
        if (m > 0 && v >= m && preview.nodeRefusals[static_cast<std::size_t>(v)].empty())
            preview.nodeRefusals[static_cast<std::size_t>(v)] = text.refusal(row, field);
    };
    beyond(0, 2);
    beyond(0, 3);
    for (int j = 1; j <= preview.arcCount(); ++j) {
        std::string said = rowRefusal(text, j);
        if (said.empty()) continue;
        ++preview.refusedRows;
        if (preview.firstRefusal.empty()) preview.firstRefusal = said;
        // Arc 1 goes to slot 0, whereas node refusals are indexed by the node number itself.
        preview.arcRefusals[static_cast<std::size_t>(j - 1)] = std::move(said);
        beyond(j, 0);
        beyond(j, 1);
    }
    // Arc lines beyond the largest network are the reader's to refuse.
    if (text.rows() > maxArcs && preview.firstRefusal.empty())
        preview.firstRefusal = text.refusal(0, 1);
    return preview;
}

// A preview in the other precision never matches, as the values are compared only within the same
// number type.
bool previewIsRead(const NetworkPreview& preview, const Program& program) {
    if (!program.hasNetwork() || !preview.firstRefusal.empty()) return false;
    return program.visitTables([&](const auto& read) {
        using Read = std::remove_cvref_t<decltype(read)>;
        const auto* typed = std::get_if<Read>(&preview.tables);
        if (typed == nullptr) return false;
        return sameNodesAndArcs(typed->network, read.network) &&
               typed->network.resource == read.network.resource;
    });
}

}  // namespace korvel
