// Reading a network from the lines of the text box into the Network tables.
// A text is read completely or not at all: a rejected text changes no table.
#pragma once

#include <string>
#include <string_view>

#include "network/language.h"
#include "network/network.h"
#include "network/outcome.h"
#include "network/text_box.h"

namespace korvel {

using ReadResult = Outcome;

// Reads the header and the arcs from the box and builds the incidence lists.
// A refusal is told in the language. Lines after the last arc are notes (a
// report appended in either language, a comment) and are not read.
template <typename Real>
ReadResult readNetwork(const TextBox& box, Network<Real>& net,
                       Language language = Language::russian, Limits limits = classicLimits);

// The same, then the start state of a computation on it.
template <typename Real>
ReadResult readNetwork(const TextBox& box, Tables<Real>& tables,
                       Language language = Language::russian, Limits limits = classicLimits);

// Builds the incidence lists from the arcs: grouped by node, in arc order.
template <typename Real>
void buildIncidence(Network<Real>& net);

// Flows, potentials and totals to 0, only the source labelled, the labelling next.
template <typename Real>
void setStartState(Tables<Real>& tables);

// The reader's own words for one field's text in its place, for a check of a
// field before the whole text is read.
enum class LineRole { header, arc };
struct FieldContext {
    int nodeCount = 0;  // the header's m where it reads within its range, else 0: nodes unjudged
    int source = -1;    // the header's S where it reads, for the sink's check
    int sink = -1;      // and T, for the source's
};
// What the reader says of `text` as field `field` (0..4) of line `line`
// (0-based), or empty where it takes it.
template <typename Real>
std::string fieldRefusal(LineRole role, int line, int field, std::string_view text,
                         const FieldContext& context, Language language = Language::russian);
// Where such a refusal says the field stands ("Строка 2, поле 3 (c — пропускная
// способность)"), the words every refusal of the field begins with.
std::string fieldPlace(LineRole role, int line, int field, Language language = Language::russian);
// Said where the header announces more arcs than the text has lines for.
std::string missingArcLineMessage(int lineCount, int arcCount,
                                  Language language = Language::russian);
std::string emptyTextMessage(Language language = Language::russian);

}  // namespace korvel
