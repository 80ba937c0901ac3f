// The names of a network's nodes, kept in the network text as the note line
// right after the last arc: `# nodes: "Plant A" "Town" ...`, one quoted name a
// node, in the order of their numbers. A text without such a line has no names
// and its nodes are told by their numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "network/text_box.h"

namespace korvel {

inline constexpr std::string_view namesNotePrefix = "# nodes:";

// The note line for `names`: each name in double quotes, a quote or a
// backslash inside it behind a backslash.
std::string namesNote(const std::vector<std::string>& names);

// The names of a note line, or none where the line is no names note.
std::vector<std::string> namesOfNote(std::string_view line);

// The names the text gives its `nodeCount` nodes: the note on the line after
// arc `arcCount`, when it names exactly that many; else none.
std::vector<std::string> nodeNamesOf(const TextBox& box, int arcCount, int nodeCount);

// A node as the fronts show it beside its number: its name where the network
// has names, else its number.
std::string nodeLabel(const std::vector<std::string>& names, int node);

}  // namespace korvel
