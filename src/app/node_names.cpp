/*
 * Writes and reads the quoted node names that a network text may carry in the line after its last
 * arc. Writing and reading share one escape rule, so names put through namesNote come back
 * unchanged from namesOfNote, and a malformed line yields no names at all.
 */
#include "app/node_names.h"

#include <cstddef>

namespace korvel {

std::string namesNote(const std::vector<std::string>& names) {
    std::string out(namesNotePrefix);
    for (const std::string& name : names) {
        out += " \"";
        for (const char c : name) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    return out;
}

std::vector<std::string> namesOfNote(std::string_view line) {
    if (!line.starts_with(namesNotePrefix)) return {};
    std::vector<std::string> names;
    std::size_t at = namesNotePrefix.size();
    while (true) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        if (at == line.size()) return names;
        if (line[at] != '"') return {};
        std::string name;
        for (++at;; ++at) {
            if (at == line.size()) return {};  // a name left open
            if (line[at] == '"') break;
            // A backslash makes the next character literal, so an escaped quote does not close the
            // name. A backslash that ends the line stands for itself, and the name is then dropped
            // as open.
            if (line[at] == '\\' && at + 1 < line.size()) ++at;
            name += line[at];
        }
        ++at;
        names.push_back(std::move(name));
    }
}

std::vector<std::string> nodeNamesOf(const TextBox& box, int arcCount, int nodeCount) {
    if (arcCount + 1 >= box.count()) return {};
    std::vector<std::string> names = namesOfNote(box.line(arcCount + 1));
    if (names.size() != static_cast<std::size_t>(nodeCount)) return {};
    return names;
}

std::string nodeLabel(const std::vector<std::string>& names, int node) {
    if (node >= 0 && static_cast<std::size_t>(node) < names.size())
        return names[static_cast<std::size_t>(node)];
    return std::to_string(node);
}

}  // namespace korvel
