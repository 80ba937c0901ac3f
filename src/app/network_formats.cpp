/*
 * Reads a network from its own text, CSV, JSON or DIMACS lines into one NamedNetwork, and writes
 * such a network as text, CSV or JSON. Numbers are checked by the rules of the network text's
 * reader but kept as text, so a conversion does not round them. The CSV and JSON readers give
 * nodes their numbers through a shared name table, and the CSV, JSON and DIMACS readers place the
 * source and sink after the arcs, because an end must be touched by one. A reader stops at the
 * first refusal, leaves its words in the message, and sets ok as its last step.
 */
#include "app/network_formats.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "app/network_text.h"
#include "app/node_names.h"
#include "network/network_reader.h"
#include "network/text_box.h"

namespace korvel {

namespace {

// Splits at "\n", "\r\n" or a lone "\r". Empty lines are kept, so index + 1 is the line number a
// refusal names, while a final line end adds no line: "a\n" gives one. The views point into the
// text, which must outlive them.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '\n' && text[at] != '\r') continue;
        lines.push_back(text.substr(start, at - start));
        // The pair "\r\n" is one line end; without this step it would count as two and shift the
        // later line numbers.
        if (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        start = at + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// Returns a view into the same characters; a text of blanks alone comes out empty.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::string lineWords(Language l, int line) {
    return say(l, "Строка ", "Line ") + std::to_string(line);
}

// "Строка 5, поле «price»".
std::string fieldWords(Language l, int line, std::string_view field) {
    return lineWords(l, line) + say(l, ", поле ", ", field ") + inQuotes(l, field);
}

// What the text reader says of a number's text as field `field` of an arc line
// (or, for the resource, of the header), said of the place given.
std::string numberRefusal(LineRole role, int field, std::string_view text, const std::string& place,
                          const InputOptions& o) {
    // An empty field gets its own words here, before the reader's check is asked.
    if (trimmed(text).empty())
        return place + say(o.language, ": поле пусто.", ": the field is empty.");
    // The check is made in the number type of the chosen precision. An empty message means the
    // text is accepted, and the callers test for just that.
    const std::string message =
        o.precision == Precision::single
            ? fieldRefusal<float>(role, 0, field, trimmed(text), {}, o.language)
            : fieldRefusal<double>(role, 0, field, trimmed(text), {}, o.language);
    if (message.empty()) return {};
    const std::string prefix = fieldPlace(role, 0, field, o.language);
    return place + (message.starts_with(prefix) ? message.substr(prefix.size()) : ": " + message);
}

// The nodes by name, numbered in the order they are first met, within the limits.
class NodeTable {
  public:
    // Keeps a reference to the options, which must therefore outlive the table.
    NodeTable(const InputOptions& o) : o_(o) {}

    // The node's number, a new one for a name not met before; -1 with the
    // refusal where it would be one too many.
    int add(const std::string& name, int line, std::string& refusal) {
        // A known name returns before the checks below, so naming a node again costs nothing
        // against the limit.
        const auto found = numbers_.find(name);
        if (found != numbers_.end()) return found->second;
        // A line end or another control character would break the names note.
        for (const char c : name) {
            // The cast matters where char is signed: the bytes of a Cyrillic name in UTF-8 would
            // be negative and be taken for control characters.
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) continue;
            refusal = lineWords(o_.language, line) + ": " + inQuotes(o_.language, name) +
                      say(o_.language, " — в имени узла управляющий символ.",
                          ": a node's name holds a control character.");
            return -1;
        }
        // The size is compared before the name goes in: with a limit of 20, twenty names pass and
        // the twenty-first is refused.
        if (static_cast<int>(names_.size()) >= o_.limits.nodes) {
            refusal = lineWords(o_.language, line) + ": " + inQuotes(o_.language, name) +
                      say(o_.language, " — лишний узел: узлов может быть не больше ",
                          " is one node too many: there may be at most ") +
                      std::to_string(o_.limits.nodes) + say(o_.language, "", " nodes") +
                      (o_.limits == classicLimits
                           ? say(o_.language, " (с --large — до ", " (with --large, up to ") +
                                 std::to_string(largeLimits.nodes) + ")"
                           : std::string()) +
                      ".";
            return -1;
        }
        // The number is the size before the name is appended, so numbers count from 0 and index
        // names_ directly. Turning these two steps around would put them off by one.
        numbers_.emplace(name, static_cast<int>(names_.size()));
        names_.push_back(name);
        return static_cast<int>(names_.size()) - 1;
    }
    // Looks a name up without adding it, so an end that names an unknown node can be refused.
    int find(const std::string& name) const {
        const auto found = numbers_.find(name);
        return found == numbers_.end() ? -1 : found->second;
    }
    const std::vector<std::string>& names() const { return names_; }

  private:
    const InputOptions& o_;
    // Kept in step with names_: the number stored for a name is its index there.
    std::map<std::string, int> numbers_;
    std::vector<std::string> names_;
};

// The hint about --large is added under the classic limits alone, as a run with other limits gains
// nothing from it.
std::string tooManyArcs(const InputOptions& o, int line) {
    return lineWords(o.language, line) +
           say(o.language, ": лишняя дуга: дуг может быть не больше ",
               ": one arc too many: there may be at most ") +
           std::to_string(o.limits.arcs) + say(o.language, "", " arcs") +
           (o.limits == classicLimits
                ? say(o.language, " (с --large — до ", " (with --large, up to ") +
                      std::to_string(largeLimits.arcs) + ")"
                : std::string()) +
           ".";
}

// The ends by name: each a node some arc touches, and not the same node.
// `place` says where each name was given.
bool placeEnds(NamedNetwork& net, const NodeTable& nodes, const std::string& source,
               const std::string& sink, const std::string& sourcePlace,
               const std::string& sinkPlace, const InputOptions& o, std::string& refusal) {
    // A node can be known from a list of names and yet stand on no arc, so the touched nodes are
    // gathered from the arcs themselves.
    std::set<int> touched;
    for (const NamedNetwork::Arc& arc : net.arcs) {
        touched.insert(arc.from);
        touched.insert(arc.to);
    }
    // Writes the number through `node` even when it refuses; -1 then tells an unknown name from a
    // node without arcs, and the words differ accordingly.
    const auto end = [&](const std::string& name, const std::string& place, int& node) {
        node = nodes.find(name);
        if (node >= 0 && touched.contains(node)) return true;
        refusal = place + ": " + inQuotes(o.language, name) +
                  (node < 0 ? say(o.language, " — нет такого узла.", " is no node.")
                            : say(o.language, " — этого узла не касается ни одна дуга.",
                                  ": no arc touches this node."));
        return false;
    };
    // The source is looked at first, and the sink is not looked at once the source is refused, so
    // the message speaks of one end.
    if (!end(source, sourcePlace, net.source) || !end(sink, sinkPlace, net.sink)) return false;
    if (net.source == net.sink) {
        refusal = sinkPlace +
                  say(o.language, ": источник и сток — один и тот же узел ",
                      ": the source and the sink are the same node ") +
                  inQuotes(o.language, sink) + ".";
        return false;
    }
    return true;
}

// ---- CSV ----

// The fields of a CSV line: quoted ("a ""b""") or bare (blanks around taken away).
std::optional<std::vector<std::string>> csvFields(std::string_view line, char separator) {
    // Yields at least one field. Empty fields count: "a,,b" gives three, and "a," gives two, the
    // second empty.
    std::vector<std::string> fields;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && isBlank(line[at])) ++at;
        std::string field;
        if (at < line.size() && line[at] == '"') {
            for (++at;; ++at) {
                // The one way to fail: the line ends inside a quoted field. Since the text is
                // already split into lines, a quoted field cannot run over a line end.
                if (at == line.size()) return std::nullopt;
                if (line[at] == '"') {
                    // A doubled quote stands for one quote character and does not close the field;
                    // the extra step passes over its second half.
                    if (at + 1 < line.size() && line[at + 1] == '"') {
                        field += '"';
                        ++at;
                        continue;
                    }
                    break;
                }
                field += line[at];
            }
            // Past the closing quote, whatever stands before the next separator is passed over and
            // does not join the field.
            ++at;
            while (at < line.size() && line[at] != separator) ++at;
        } else {
            const std::size_t start = at;
            while (at < line.size() && line[at] != separator) ++at;
            // Blanks inside a bare field stay: " North port " becomes "North port".
            field = std::string(trimmed(line.substr(start, at - start)));
        }
        fields.push_back(std::move(field));
        if (at == line.size()) return fields;
        ++at;  // the separator
    }
}

// Semicolons must outnumber commas to win. A tie, including a line with neither, gives the comma.
char csvSeparator(std::string_view header) {
    return std::count(header.begin(), header.end(), ';') >
                   std::count(header.begin(), header.end(), ',')
               ? ';'
               : ',';
}

// Changes the letters A to Z and leaves other bytes alone, so UTF-8 text passes through whole and
// the locale has no say.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// "# source=A sink=B resource=10": the values by key; a value may be quoted.
std::map<std::string, std::string> csvSettings(std::string_view line, char separator) {
    std::map<std::string, std::string> settings;
    std::size_t at = 1;  // after '#'
    // Both blanks and the separator part the settings, so "source=A, sink=B" reads the same as
    // "source=A sink=B".
    const auto parts = [&](char c) { return isBlank(c) || c == separator; };
    while (at < line.size()) {
        while (at < line.size() && parts(line[at])) ++at;
        const std::size_t keyStart = at;
        while (at < line.size() && line[at] != '=' && !parts(line[at])) ++at;
        const std::string key = lower(line.substr(keyStart, at - keyStart));
        // A word without "=" is dropped and the scan goes on, so free words may stand among the
        // settings: "# my net source=A" gives source alone.
        if (at == line.size() || line[at] != '=') continue;
        ++at;
        std::string value;
        if (at < line.size() && line[at] == '"') {
            for (++at; at < line.size(); ++at) {
                // A quote ends the value unless another follows it. For a doubled one the next
                // line steps onto the second, which is then added: "a ""b""" in quotes reads as a
                // "b".
                if (line[at] == '"' && !(at + 1 < line.size() && line[at + 1] == '"')) break;
                if (line[at] == '"') ++at;
                value += line[at];
            }
            ++at;
        } else {
            const std::size_t start = at;
            while (at < line.size() && !parts(line[at])) ++at;
            value = std::string(line.substr(start, at - start));
        }
        // emplace leaves an existing key alone, so the first of two equal keys counts.
        settings.emplace(key, value);
    }
    return settings;
}

// The order is relied on: indexes 0 and 1 are node names, 2 to 4 are numbers, and the index is
// also the field number given to the number check. The JSON reader uses the same words as the keys
// of an arc.
constexpr std::array<const char*, 5> csvColumns{"from", "to", "capacity", "price", "gain"};

struct CsvEnds {
    // Beside each value goes the place it came from, an option or the comment line, so that a
    // later refusal can point there.
    std::string source, sink, resource;
    std::string sourcePlace, sinkPlace, resourcePlace;
};

// A field of the question as a refusal names it: «Источник», "Resource".
std::string askedField(Language language, std::string_view key) {
    const EndsQuestion words = endsQuestion(language);
    std::string caption = key == "source" ? words.source
                          : key == "sink" ? words.sink
                                          : words.resource;
    // The captions of the question end in a colon, which is taken off before quoting: "Source:" is
    // named as "Source".
    if (!caption.empty() && caption.back() == ':') caption.pop_back();
    return language == Language::english ? "\"" + caption + "\"" : "«" + caption + "»";
}

// The source, the sink and the resource from the options, else from the first comment line.
bool csvEnds(const std::map<std::string, std::string>& settings, int settingsLine,
             const InputOptions& o, CsvEnds& ends, std::string& refusal) {
    // An option wins over the comment line, whose value is then not looked at. Where the values
    // were asked for in a question, the place is the caption of the question's field and not the
    // name of the option.
    const auto pick = [&](const std::optional<std::string>& option, const char* key,
                          const char* optionName, std::string& value, std::string& place) {
        if (option) {
            value = *option;
            place = o.asked ? askedField(o.language, key) : std::string(optionName);
            return true;
        }
        const auto found = settings.find(key);
        if (found == settings.end()) return false;
        value = found->second;
        place = fieldWords(o.language, settingsLine, key);
        return true;
    };
    // The chain stops at the first value that neither place gives. The message is the same
    // whichever is lacking, since it lists the three.
    if (pick(o.source, "source", "--source", ends.source, ends.sourcePlace) &&
        pick(o.sink, "sink", "--sink", ends.sink, ends.sinkPlace) &&
        pick(o.resource, "resource", "--resource", ends.resource, ends.resourcePlace))
        return true;
    refusal = say(o.language,
                  "Не заданы источник, сток или ресурс: --source ИМЯ --sink ИМЯ --resource ЧИСЛО "
                  "или первая строка «# source=ИМЯ sink=ИМЯ resource=ЧИСЛО».",
                  "The source, the sink or the resource is not given: --source NAME --sink NAME "
                  "--resource NUMBER or a first line \"# source=NAME sink=NAME "
                  "resource=NUMBER\".");
    return false;
}

// The header row: each column's place among the fields.
bool csvHeader(std::string_view line, int lineNumber, char separator, const InputOptions& o,
               std::array<std::size_t, 5>& columns, std::string& refusal) {
    // A header with an unclosed quote yields no fields, so the search below finds nothing and
    // "from" is reported as the missing column.
    const auto fields = csvFields(line, separator);
    // Columns may stand in any order and letter case, with others among them; of two equal names
    // the first is used. For "Price,from,to,gain,capacity" the places come out as 1, 2, 4, 0, 3.
    for (std::size_t k = 0; k < csvColumns.size(); ++k) {
        std::size_t at = 0;
        while (fields && at < fields->size() && lower((*fields)[at]) != csvColumns[k]) ++at;
        if (fields && at < fields->size()) {
            columns[k] = at;
            continue;
        }
        refusal =
            lineWords(o.language, lineNumber) + say(o.language, ": нет столбца ", ": no column ") +
            inQuotes(o.language, csvColumns[k]) +
            say(o.language, " — строка заголовка называет столбцы from, to, capacity, price, gain.",
                ": the header row names the columns from, to, capacity, price, gain.");
        return false;
    }
    return true;
}

// One arc row into the network.
bool csvArc(std::string_view line, int lineNumber, char separator,
            const std::array<std::size_t, 5>& columns, NodeTable& nodes, NamedNetwork& net,
            const InputOptions& o, std::string& refusal) {
    const auto fields = csvFields(line, separator);
    if (!fields) {
        refusal = lineWords(o.language, lineNumber) +
                  say(o.language, ": кавычка не закрыта.", ": a quote is not closed.");
        return false;
    }
    std::array<std::string, 5> values;
    // Goes by the order of csvColumns and not of the file, so in a row with several faults the
    // refusal names the first in that order.
    for (std::size_t k = 0; k < 5; ++k) {
        const std::string place = fieldWords(o.language, lineNumber, csvColumns[k]);
        // A row may be shorter than the header; this test must come before the field is taken.
        if (columns[k] >= fields->size()) {
            refusal = place + say(o.language, ": поле отсутствует.", ": the field is missing.");
            return false;
        }
        values[k] = (*fields)[columns[k]];
        if (k < 2 && values[k].empty()) {
            refusal = place + say(o.language, ": нет имени узла.", ": no node name.");
            return false;
        }
        if (k >= 2) {
            refusal = numberRefusal(LineRole::arc, static_cast<int>(k), values[k], place, o);
            if (!refusal.empty()) return false;
        }
    }
    // Checked before the nodes are added and the arc is stored: with a limit of 50 arcs the
    // fifty-first is refused.
    if (static_cast<int>(net.arcs.size()) >= o.limits.arcs) {
        refusal = tooManyArcs(o, lineNumber);
        return false;
    }
    NamedNetwork::Arc arc;
    // The start of the arc is added before its end, which settles the numbering: a first row from
    // B to A makes B node 0 and A node 1, if no names note came before.
    arc.from = nodes.add(values[0], lineNumber, refusal);
    if (arc.from < 0) return false;
    arc.to = nodes.add(values[1], lineNumber, refusal);
    if (arc.to < 0) return false;
    arc.capacity = values[2];
    arc.price = values[3];
    arc.gain = values[4];
    net.arcs.push_back(std::move(arc));
    return true;
}

NamedNetworkRead readCsv(std::string_view text, const InputOptions& o) {
    NamedNetworkRead read;
    const std::vector<std::string_view> lines = splitLines(text);
    NodeTable nodes(o);
    std::map<std::string, std::string> settings;
    int settingsLine = 0;
    std::array<std::size_t, 5> columns{};
    // Zero also means that the header row has not been met yet. The first line that is neither
    // blank nor begins with "#" or as a names note has to be that row.
    char separator = 0;
    int lastLine = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string_view line = trimmed(lines[i]);
        if (line.empty()) continue;
        lastLine = number;
        // Looked for ahead of the "#" test, so that a names note is not taken for the settings
        // line. Names listed before the rows get their numbers first, and the rows then find them.
        if (line.starts_with(namesNotePrefix)) {
            // The nodes in their order, those no arc touches too.
            for (const std::string& name : namesOfNote(line))
                if (nodes.add(name, number, read.message) < 0) return read;
            continue;
        }
        if (line.front() == '#') {
            // The settings come from the first other comment line, and just if it stands before
            // the header. That line is used up even when it holds no settings, and later comments
            // are skipped.
            if (settingsLine == 0 && separator == 0) {
                settingsLine = number;
                // The header is not read yet, so the separator is judged from the comment line's
                // own characters.
                settings = csvSettings(line, csvSeparator(line));
            }
            continue;
        }
        if (separator == 0) {
            separator = csvSeparator(line);
            if (!csvHeader(line, number, separator, o, columns, read.message)) return read;
            continue;
        }
        if (!csvArc(line, number, separator, columns, nodes, read.network, o, read.message))
            return read;
    }
    if (read.network.arcs.empty()) {
        read.message = lineWords(o.language, lastLine + 1) +
                       say(o.language,
                           ": нет ни одной дуги — после строки заголовка "
                           "from,to,capacity,price,gain нужна хотя бы одна.",
                           ": no arc: at least one must follow the header row "
                           "from,to,capacity,price,gain.");
        return read;
    }
    CsvEnds ends;
    if (!csvEnds(settings, settingsLine, o, ends, read.message)) {
        // Sets this refusal apart from the others: the rows have been read, and what is lacking is
        // an end or the resource, which a caller can ask for and then read again with the options
        // filled in.
        read.endsMissing = true;
        return read;
    }
    // Field 4 of the header, counted from 0, is where the resource stands in the network text, so
    // the same rule is applied to it here.
    read.message = numberRefusal(LineRole::header, 4, ends.resource, ends.resourcePlace, o);
    if (!read.message.empty()) return read;
    read.network.resource = std::string(trimmed(ends.resource));
    // Needs the rows read beforehand, since it looks up the names in the table and the touched
    // nodes in the arcs.
    if (!placeEnds(read.network, nodes, ends.source, ends.sink, ends.sourcePlace, ends.sinkPlace, o,
                   read.message))
        return read;
    read.network.names = nodes.names();
    read.network.nodeCount = static_cast<int>(nodes.names().size());
    read.ok = true;
    return read;
}

// ---- JSON ----

using Json = nlohmann::json;

// A number keeps the text it was written in: it stands in the tree as a string
// behind this mark, which no name written in JSON text begins with unescaped.
constexpr char numberMark = '\x1f';

// Builds the tree with numbers as their texts. (clang-tidy takes the tree's
// members for throwing in the implicit members; none of them throws.)
// NOLINTNEXTLINE(bugprone-exception-escape)
class TextNumbersSax : public nlohmann::json_sax<Json> {
  public:
    Json root;
    std::size_t errorAt = 0;
    std::string error;

    // put gives back a pointer that is not null, which turns into true, the parser's sign to go
    // on.
    bool null() override { return put(nullptr); }
    bool boolean(bool value) override { return put(value); }
    bool number_integer(number_integer_t value) override {
        // A whole number's text is made again from its value.
        return put(numberMark + std::to_string(value));
    }
    bool number_unsigned(number_unsigned_t value) override {
        return put(numberMark + std::to_string(value));
    }
    bool number_float(number_float_t /*value*/, const string_t& text) override {
        // The parser hands over the number's own characters, and these are kept in place of the
        // double: 0.10 stays "0.10".
        return put(numberMark + text);
    }
    bool string(string_t& value) override { return put(value); }
    // JSON text has no binary values; the interface asks for the method all the same.
    bool binary(binary_t& /*value*/) override { return put(nullptr); }
    bool start_object(std::size_t /*size*/) override { return open(Json::object()); }
    bool key(string_t& value) override {
        // One key is enough even with nested objects: the value after a key, a container too, is
        // put into its parent before another key is read.
        key_ = value;
        return true;
    }
    bool end_object() override {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t /*size*/) override { return open(Json::array()); }
    bool end_array() override {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string& /*token*/,
                     const nlohmann::detail::exception& ex) override {
        // Stores the position and the words for readJson; returning false ends the parse with
        // failure.
        errorAt = position;
        error = ex.what();
        return false;
    }

  private:
    // Puts a value where the parse stands: as the root, at the end of the open array, or under the
    // last key of the open object. The pointer it returns lets open go on to fill a container in
    // place.
    Json* put(Json value) {
        if (stack_.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& top = *stack_.back();
        if (top.is_array()) {
            top.push_back(std::move(value));
            return &top.back();
        }
        // A key met again in the same object overwrites the value it had.
        top[key_] = std::move(value);
        return &top[key_];
    }
    bool open(Json container) {
        stack_.push_back(put(std::move(container)));
        return true;
    }

    // The containers still open, the innermost last. Appending to an array may move its elements,
    // but an element on this stack is the newest of its array and is popped before a sibling is
    // added, so the pointers hold.
    std::vector<Json*> stack_;
    std::string key_;
};

// The lines the parts of the network stand on: each key of the outer object
// and each object of its "arcs" array (1 the first line).
struct JsonLines {
    std::map<std::string, int> keys;
    std::vector<int> arcs;
};

// Goes over the text a second time, since the tree carries no positions. It is called after the
// parse has succeeded, so brackets and quotes can be taken as balanced.
JsonLines jsonLines(std::string_view text) {
    JsonLines lines;
    int line = 1;
    int depth = 0;
    std::string outerKey;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        // Counts as splitLines does: "\r\n" once, at its second character, and a lone "\r" as a
        // line end of its own.
        if (c == '\n' || (c == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) ++line;
        if (c == '"') {
            const std::size_t start = at + 1;
            // Passes over a string whole, so that brackets inside names do not change the depth. A
            // backslash takes the next character with it, so an escaped quote does not end the
            // string.
            for (++at; at < text.size() && text[at] != '"'; ++at)
                if (text[at] == '\\') ++at;
            // Depth 1 is the inside of the outer object; strings further in, such as the keys of
            // an arc, are of no interest here.
            if (depth != 1) continue;
            std::size_t next = at + 1;
            while (next < text.size() &&
                   (isBlank(text[next]) || text[next] == '\n' || text[next] == '\r'))
                ++next;
            // A colon after the string makes it a key; otherwise it is a value, like the "A" of
            // "source": "A". The look ahead uses its own index, so the line ends it crosses are
            // still counted by the main loop.
            if (next < text.size() && text[next] == ':') {
                outerKey = std::string(text.substr(start, at - start));
                lines.keys.emplace(outerKey, line);
            }
        } else if (c == '{' || c == '[') {
            ++depth;
            // The outer object is depth 1, the array 2 and an arc's object 3. An object nested
            // inside an arc is at depth 4 and adds no line, so the list keeps to the order of the
            // arcs.
            if (c == '{' && depth == 3 && outerKey == "arcs") lines.arcs.push_back(line);
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return lines;
}

int lineAt(std::string_view text, std::size_t position) {
    const std::vector<std::string_view> lines =
        splitLines(text.substr(0, std::min(position, text.size())));
    return std::max<int>(1, static_cast<int>(lines.size()));
}

// A name or a number's text from the tree, or nothing for any other value.
std::optional<std::string> jsonText(const Json& value, bool number) {
    // The tree holds numbers as marked strings, so what is refused here is null, a boolean, an
    // array or an object.
    if (!value.is_string()) return std::nullopt;
    std::string text = value.get<std::string>();
    // Without its mark the number is plain text again. This holds for names too, so a node written
    // as 3 is the same node as "3".
    if (!text.empty() && text.front() == numberMark) return text.substr(1);
    if (number) return text;
    return text;
}

class JsonNetworkReader {
  public:
    // Refers to the tree and the options without copying them, so both must outlive the reader;
    // readJson keeps the tree in a local until the reading is done.
    JsonNetworkReader(std::string_view text, const Json& root, const InputOptions& o)
        : lines_(jsonLines(text)), root_(root), o_(o), nodes_(o) {}

    // The order matters: the list of nodes comes before the arcs, which are checked against it,
    // and the ends come after the arcs, which show the nodes that are touched.
    NamedNetworkRead read() {
        NamedNetworkRead result;
        if (!root_.is_object()) {
            result.message = lineWords(o_.language, 1) +
                             say(o_.language,
                                 ": сеть в JSON — объект с полями nodes, source, "
                                 "sink, resource, arcs.",
                                 ": a JSON network is an object with the fields nodes, source, "
                                 "sink, resource, arcs.");
            return result;
        }
        if (!readNodes(result.message) || !readArcs(result.network, result.message)) return result;
        std::string source, sink, resource;
        if (!endText("source", o_.source, false, source, result.message) ||
            !endText("sink", o_.sink, false, sink, result.message) ||
            !endText("resource", o_.resource, true, resource, result.message))
            return result;
        // The resource may come from the option or from the JSON key, and both pass the same
        // check; the place names whichever gave it.
        result.message =
            numberRefusal(LineRole::header, 4, resource, place("resource", o_.resource), o_);
        if (!result.message.empty()) return result;
        result.network.resource = std::string(trimmed(resource));
        if (!placeEnds(result.network, nodes_, source, sink, place("source", o_.source),
                       place("sink", o_.sink), o_, result.message))
            return result;
        result.network.names = nodes_.names();
        result.network.nodeCount = static_cast<int>(nodes_.names().size());
        result.ok = true;
        return result;
    }

  private:
    int keyLine(const std::string& key) const {
        const auto found = lines_.keys.find(key);
        return found == lines_.keys.end() ? 1 : found->second;
    }
    std::string place(const std::string& key, const std::optional<std::string>& option) const {
        if (option) return "--" + key;
        return fieldWords(o_.language, keyLine(key), key);
    }
    std::string arcPlace(std::size_t index, const char* field) const {
        // An item of the array that is not an object may leave fewer lines than arcs; the line of
        // the "arcs" key then stands in. The arc is shown counted from 1.
        const int line = index < lines_.arcs.size() ? lines_.arcs[index] : keyLine("arcs");
        return lineWords(o_.language, line) + say(o_.language, " (дуга ", " (arc ") +
               std::to_string(index + 1) + say(o_.language, "), поле ", "), field ") +
               inQuotes(o_.language, field);
    }

    // The listed nodes, in their order; without the list the arcs name them.
    bool readNodes(std::string& refusal) {
        // Asking comes first because the tree is const, and indexing a const JSON object by a key
        // it lacks is undefined.
        if (!root_.contains("nodes")) return true;
        const Json& list = root_["nodes"];
        const std::string where = fieldWords(o_.language, keyLine("nodes"), "nodes");
        if (!list.is_array()) {
            refusal = where + say(o_.language, ": нужен список имен узлов.",
                                  ": a list of node names is needed.");
            return false;
        }
        for (const Json& item : list) {
            const std::optional<std::string> name = jsonText(item, false);
            if (!name || name->empty()) {
                refusal = where +
                          say(o_.language, ": имя узла — строка.", ": a node's name is a string.");
                return false;
            }
            // add would quietly return the number of a name it knows, so a repeated name has to be
            // caught before it.
            if (nodes_.find(*name) >= 0) {
                refusal = where + ": " + inQuotes(o_.language, *name) +
                          say(o_.language, " — узел назван дважды.", ": the node is named twice.");
                return false;
            }
            if (nodes_.add(*name, keyLine("nodes"), refusal) < 0) return false;
        }
        // Set once the whole list is in. From then on readArc refuses a name outside the list
        // where it would otherwise make a new node.
        listed_ = true;
        return true;
    }

    bool readArcs(NamedNetwork& net, std::string& refusal) {
        const std::string where = fieldWords(o_.language, keyLine("arcs"), "arcs");
        // The tests run from left to right: that the key exists, that it is an array, that it has
        // items. The later ones rely on the earlier.
        if (!root_.contains("arcs") || !root_["arcs"].is_array() || root_["arcs"].empty()) {
            refusal = where + say(o_.language, ": нужен непустой список дуг.",
                                  ": a list of arcs, not empty, is needed.");
            return false;
        }
        const Json& arcs = root_["arcs"];
        for (std::size_t i = 0; i < arcs.size(); ++i) {
            // Stops before the first arc over the limit is read, so with a limit of 50 the item at
            // index 50 is refused unseen.
            if (static_cast<int>(i) >= o_.limits.arcs) {
                refusal =
                    tooManyArcs(o_, i < lines_.arcs.size() ? lines_.arcs[i] : keyLine("arcs"));
                return false;
            }
            if (!readArc(arcs[i], i, net, refusal)) return false;
        }
        return true;
    }

    bool readArc(const Json& item, std::size_t i, NamedNetwork& net, std::string& refusal) {
        std::array<std::string, 5> values;
        for (std::size_t k = 0; k < csvColumns.size(); ++k) {
            const std::string where = arcPlace(i, csvColumns[k]);
            const bool number = k >= 2;
            // The item may be something other than an object, so that is asked before its keys. An
            // empty result covers both a missing field and one of the wrong kind; the refusal
            // below asks again to tell them apart.
            const std::optional<std::string> text = item.is_object() && item.contains(csvColumns[k])
                                                        ? jsonText(item[csvColumns[k]], number)
                                                        : std::nullopt;
            if (!text) {
                refusal =
                    where +
                    (item.is_object() && item.contains(csvColumns[k])
                         ? (number
                                ? say(o_.language, ": нужно число.", ": a number is needed.")
                                : say(o_.language, ": нужно имя узла.", ": a node name is needed."))
                         : say(o_.language, ": поле отсутствует.", ": the field is missing."));
                return false;
            }
            if (number) {
                refusal = numberRefusal(LineRole::arc, static_cast<int>(k), *text, where, o_);
                // Holds for the two names when a list was given. Without one, a name not met
                // before passes here and becomes a node below.
                if (!refusal.empty()) return false;
            } else if (listed_ && nodes_.find(*text) < 0) {
                refusal = where + ": " + inQuotes(o_.language, *text) +
                          say(o_.language, " — нет такого узла в списке nodes.",
                              " is no node of the list nodes.");
                return false;
            }
            values[k] = *text;
        }
        const int line = i < lines_.arcs.size() ? lines_.arcs[i] : keyLine("arcs");
        NamedNetwork::Arc arc;
        // If the start is refused, the end is not added, so the refusal keeps the words of the
        // first.
        if ((arc.from = nodes_.add(values[0], line, refusal)) < 0 ||
            (arc.to = nodes_.add(values[1], line, refusal)) < 0)
            return false;
        arc.capacity = values[2];
        arc.price = values[3];
        arc.gain = values[4];
        net.arcs.push_back(std::move(arc));
        return true;
    }

    // An option takes the place of the key, which is then not looked at, even if it is missing or
    // of the wrong kind. The value itself is checked later, by read.
    bool endText(const std::string& key, const std::optional<std::string>& option, bool number,
                 std::string& value, std::string& refusal) const {
        if (option) {
            value = *option;
            return true;
        }
        const std::optional<std::string> text =
            root_.contains(key) ? jsonText(root_[key], number) : std::nullopt;
        if (text) {
            value = *text;
            return true;
        }
        refusal =
            fieldWords(o_.language, keyLine(key), key) +
            (root_.contains(key)
                 ? (number ? say(o_.language, ": нужно число.", ": a number is needed.")
                           : say(o_.language, ": нужно имя узла.", ": a node name is needed."))
                 : say(o_.language, ": поле отсутствует.", ": the field is missing."));
        return false;
    }

    // Used for the places in refusals alone; the values come from the tree.
    JsonLines lines_;
    const Json& root_;
    const InputOptions& o_;
    NodeTable nodes_;
    bool listed_ = false;
};

NamedNetworkRead readJson(std::string_view text, const InputOptions& o) {
    TextNumbersSax sax;
    // False for broken syntax, where parse_error has left the position and the words in the
    // handler.
    if (!Json::sax_parse(text, &sax)) {
        NamedNetworkRead refused;
        refused.message = lineWords(o.language, lineAt(text, sax.errorAt)) +
                          say(o.language, ": текст не читается как JSON (",
                              ": the text does not read as JSON (") +
                          sax.error + ").";
        return refused;
    }
    return JsonNetworkReader(text, sax.root, o).read();
}

// ---- DIMACS ----

std::vector<std::string_view> words(std::string_view line) {
    // Runs of blanks count as one gap, so no word is empty, and a blank line gives an empty list,
    // which the reader skips.
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && isBlank(line[at])) ++at;
        if (at == line.size()) return out;
        const std::size_t start = at;
        while (at < line.size() && !isBlank(line[at])) ++at;
        out.push_back(line.substr(start, at - start));
    }
}

// The number must take up the whole text: "12x" fails, and so do "+5", which from_chars does not
// accept, and a value too large for long long.
bool wholeNumber(std::string_view text, long long& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// "Строка 5, поле 4 (cap)".
std::string dimacsField(Language l, int line, int field, const char* name) {
    // Fields are counted from 1 with the line's letter as the first, so in "a 1 2 0 5 3" the 5 is
    // field 5, cap.
    return lineWords(l, line) + say(l, ", поле ", ", field ") + std::to_string(field) + " (" +
           name + ")";
}

class DimacsReader {
  public:
    explicit DimacsReader(const InputOptions& o) : o_(o) {}

    NamedNetworkRead read(std::string_view text) {
        NamedNetworkRead result;
        const std::vector<std::string_view> lines = splitLines(text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            const std::vector<std::string_view> w = words(lines[i]);
            if (w.empty() || w[0] == "c") continue;
            if (!line(w, number, result.network, result.message)) return result;
        }
        // Reached with no problem line when the text holds nothing but comments and blank lines;
        // another line before it would have been refused on the spot.
        if (problemLine_ == 0) {
            result.message = lineWords(o_.language, 1) +
                             say(o_.language, ": нет строки задачи «p min УЗЛЫ ДУГИ».",
                                 ": no problem line \"p min NODES ARCS\".");
            return result;
        }
        // The declared count can be compared just here, after the last line; a difference in
        // either direction is refused at the problem line.
        if (static_cast<long long>(result.network.arcs.size()) != arcCount_) {
            result.message = lineWords(o_.language, problemLine_) +
                             say(o_.language, ": объявлено дуг ", ": arcs declared ") +
                             std::to_string(arcCount_) +
                             say(o_.language, ", а строк «a» ", ", and \"a\" lines ") +
                             std::to_string(result.network.arcs.size()) + ".";
            return result;
        }
        if (source_ < 0 || sink_ < 0) {
            result.message =
                lineWords(o_.language, problemLine_) +
                say(o_.language,
                    ": нужны строки «n УЗЕЛ ЗАПАС»: источник с положительным запасом "
                    "(он и есть ресурс) и сток с отрицательным.",
                    ": the lines \"n NODE SUPPLY\" are needed: the source with a "
                    "positive supply (the resource) and the sink with a negative one.");
            return result;
        }
        NamedNetwork& net = result.network;
        net.nodeCount = static_cast<int>(nodeCount_);
        // The file counts nodes from 1, the network from 0. The names keep the file's numbers, so
        // node 1 of the file has index 0 and the name "1".
        for (long long v = 1; v <= nodeCount_; ++v) net.names.push_back(std::to_string(v));
        net.resource = resource_;
        const std::string sourcePlace = dimacsField(o_.language, sourceLine_, 2, "id");
        const std::string sinkPlace = dimacsField(o_.language, sinkLine_, 2, "id");
        // Made for placeEnds, which looks the ends up by name. The names are digits and their
        // count was checked with the problem line, so adding them gives no refusal, and the
        // numbers match the indexes.
        NodeTable nodes(o_);
        std::string unused;
        for (const std::string& name : net.names) nodes.add(name, 0, unused);
        if (!placeEnds(net, nodes, net.names[static_cast<std::size_t>(source_)],
                       net.names[static_cast<std::size_t>(sink_)], sourcePlace, sinkPlace, o_,
                       result.message))
            return result;
        result.ok = true;
        return result;
    }

  private:
    bool line(const std::vector<std::string_view>& w, int number, NamedNetwork& net,
              std::string& refusal) {
        const Language l = o_.language;
        if (w[0] == "p") return problem(w, number, refusal);
        // Node and arc lines are checked against the declared node count, so the problem line has
        // to come before them.
        if (problemLine_ == 0 || (w[0] != "n" && w[0] != "a")) {
            refusal =
                lineWords(l, number) +
                (problemLine_ == 0 ? say(l, ": первой идет строка задачи «p min УЗЛЫ ДУГИ».",
                                         ": the problem line \"p min NODES ARCS\" comes first.")
                                   : say(l, ": строка начинается с c, p, n или a.",
                                         ": a line begins with c, p, n or a."));
            return false;
        }
        // The words a line must have, its letter included. A seventh on an arc line, the gain, may
        // be left out.
        const std::size_t need = w[0] == "n" ? 3 : 6;
        if (w.size() < need) {
            constexpr std::array<const char*, 6> arcNames{"a", "src", "dst", "low", "cap", "cost"};
            constexpr std::array<const char*, 3> nodeNames{"n", "id", "flow"};
            // The number of words present is also the index of the first missing name: "a 1 2 0"
            // has four words, so the refusal speaks of field 5, cap.
            refusal = dimacsField(l, number, static_cast<int>(w.size()) + 1,
                                  w[0] == "n" ? nodeNames[w.size()] : arcNames[w.size()]) +
                      say(l, ": поле отсутствует.", ": the field is missing.");
            return false;
        }
        long long from = 0;
        if (!node(w[1], number, 2, from, refusal)) return false;
        if (w[0] == "n") return supply(w[2], number, from, refusal);
        long long to = 0;
        if (!node(w[2], number, 3, to, refusal)) return false;
        double low = 0;
        // Read as a decimal, so "0.0" passes as well as "0". Another bound is refused, because an
        // arc here has a capacity and no lower bound to put it in.
        const auto [end, error] = std::from_chars(w[3].data(), w[3].data() + w[3].size(), low);
        if (error != std::errc() || end != w[3].data() + w[3].size() || low != 0) {
            refusal = dimacsField(l, number, 4, "low") + ": " + inQuotes(l, w[3]) +
                      say(l, " — нижняя граница потока по дуге должна быть 0.",
                          ": an arc's lower bound must be 0.");
            return false;
        }
        NamedNetwork::Arc arc;
        // From the file's count to the network's: node 1 becomes 0. The range was checked by node
        // above.
        arc.from = static_cast<int>(from - 1);
        arc.to = static_cast<int>(to - 1);
        // The pointers let one loop fill the three texts. Capacity and cost are sure to be there
        // by the word count, so the "1" used for a missing word can fall on the gain alone. An
        // index k is field k + 2 to the number check and field k + 5 in the file.
        const std::array<std::string*, 3> values{&arc.capacity, &arc.price, &arc.gain};
        constexpr std::array<const char*, 3> names{"cap", "cost", "gain"};
        for (std::size_t k = 0; k < 3; ++k) {
            *values[k] = 4 + k < w.size() ? std::string(w[4 + k]) : std::string("1");
            refusal = numberRefusal(LineRole::arc, static_cast<int>(k) + 2, *values[k],
                                    dimacsField(l, number, static_cast<int>(k) + 5, names[k]), o_);
            if (!refusal.empty()) return false;
        }
        if (static_cast<int>(net.arcs.size()) >= o_.limits.arcs) {
            refusal = tooManyArcs(o_, number);
            return false;
        }
        net.arcs.push_back(std::move(arc));
        return true;
    }

    bool problem(const std::vector<std::string_view>& w, int number, std::string& refusal) {
        const Language l = o_.language;
        // The order of the tests matters. A second problem line is caught first, before
        // wholeNumber can overwrite the counts, and the number of words is tested before they are
        // indexed.
        if (problemLine_ != 0 || w.size() < 4 || w[1] != "min" || !wholeNumber(w[2], nodeCount_) ||
            !wholeNumber(w[3], arcCount_) || nodeCount_ < 1 || arcCount_ < 1) {
            refusal = lineWords(l, number) +
                      (problemLine_ != 0
                           ? say(l, ": вторая строка задачи.", ": a second problem line.")
                           : say(l, ": строка задачи — «p min УЗЛЫ ДУГИ», оба числа не меньше 1.",
                                 ": the problem line is \"p min NODES ARCS\", both "
                                 "numbers at least 1."));
            return false;
        }
        // Refused from the declared counts, before the arcs are read. If both are too large, the
        // nodes are named.
        if (nodeCount_ > o_.limits.nodes || arcCount_ > o_.limits.arcs) {
            const bool nodes = nodeCount_ > o_.limits.nodes;
            refusal =
                dimacsField(l, number, nodes ? 3 : 4, nodes ? "nodes" : "arcs") +
                say(l, ": больше, чем может быть: ", ": more than there may be: ") +
                std::to_string(nodes ? o_.limits.nodes : o_.limits.arcs) +
                (o_.limits == classicLimits ? say(l, " (с --large больше)", " (more with --large)")
                                            : "") +
                ".";
            return false;
        }
        // Set once the line is accepted, so a value other than 0 means that both counts are valid.
        problemLine_ = number;
        return true;
    }

    bool node(std::string_view text, int number, int field, long long& v,
              std::string& refusal) const {
        // The node count comes from the problem line; a network of 4 nodes accepts 1 to 4.
        if (wholeNumber(text, v) && v >= 1 && v <= nodeCount_) return true;
        refusal =
            dimacsField(o_.language, number, field, "id") + ": " + inQuotes(o_.language, text) +
            say(o_.language, " — нет такого узла (узлы 1..", " is no node (the nodes are 1..") +
            std::to_string(nodeCount_) + ").";
        return false;
    }

    // A positive supply makes the source, a negative one the sink (its
    // amount is not read: the gains decide what arrives).
    bool supply(std::string_view text, int number, long long v, std::string& refusal) {
        const Language l = o_.language;
        const bool sink = !text.empty() && text.front() == '-';
        const std::string place = dimacsField(l, number, 3, "flow");
        // The minus is taken off before the check, so "-5" is checked as "5" by the rule for a
        // resource.
        refusal = numberRefusal(LineRole::header, 4, sink ? text.substr(1) : text, place, o_);
        if (!refusal.empty()) return false;
        double amount = 0;
        // from_chars does not accept a leading plus, and for a sink the minus is stepped over as
        // well. A word is not empty, so its first character can be read.
        std::from_chars(text.data() + (text.front() == '+' || sink ? 1 : 0),
                        text.data() + text.size(), amount);
        // A supply of zero marks a node that is neither end; the line is accepted and changes
        // nothing.
        if (!sink && amount == 0) return true;
        // A reference to the end this line speaks of, so the test for a second one and the
        // assignment are written once for both.
        int& end = sink ? sink_ : source_;
        if (end >= 0) {
            refusal = place +
                      (sink ? say(l, ": второй сток — у сети один сток (узел ",
                                  ": a second sink: the network has one sink (node ")
                            : say(l, ": второй источник — у сети один источник (узел ",
                                  ": a second source: the network has one source (node ")) +
                      std::to_string(end + 1) + ").";
            return false;
        }
        end = static_cast<int>(v - 1);
        (sink ? sinkLine_ : sourceLine_) = number;
        // Kept as written, with a plus if there is one; the amount above serves just to find a
        // zero.
        if (!sink) resource_ = std::string(text);
        return true;
    }

    const InputOptions& o_;
    // 0 until a problem line is accepted; its number then also serves refusals about the whole
    // file.
    int problemLine_ = 0;
    long long nodeCount_ = 0;
    long long arcCount_ = 0;
    // Index from 0 once its line is read, -1 until then.
    int source_ = -1;
    int sink_ = -1;
    int sourceLine_ = 0;
    int sinkLine_ = 0;
    std::string resource_;
};

// ---- the network text ----

NamedNetworkRead readText(std::string_view text, const InputOptions& o) {
    NamedNetworkRead result;
    MemoryTextBox box;
    box.setText(text);
    // One of the two is filled, by the precision; the other stays empty.
    Network<double> precise;
    Network<float> single;
    const ReadResult read = o.precision == Precision::precise
                                ? readNetwork(box, precise, o.language, o.limits)
                                : readNetwork(box, single, o.language, o.limits);
    if (!read.ok) {
        result.message = read.message;
        // A refusal from this reader also gives the line in the result; the other readers name it
        // in the message alone.
        result.line = read.line;
        return result;
    }
    NamedNetwork& net = result.network;
    // Generic because the two networks are of different types. It is called after a successful
    // read, so the lines it takes from the box are known to be well formed.
    const auto apply = [&](const auto& n) {
        net.nodeCount = n.nodeCount;
        net.source = n.source;
        net.sink = n.sink;
        for (int j = 1; j <= n.arcCount; ++j) {
            const auto i = static_cast<std::size_t>(j);
            // The node numbers come from the network as read, but the three numbers are taken from
            // the line's text, so they keep their spelling.
            const NetworkLine line = splitNetworkLine(box.line(j));
            net.arcs.push_back(
                {n.arcFrom[i], n.arcTo[i], line.fields[2], line.fields[3], line.fields[4]});
        }
        net.names = nodeNamesOf(box, n.arcCount, n.nodeCount);
    };
    if (o.precision == Precision::precise)
        apply(precise);
    else
        apply(single);
    net.resource = splitNetworkLine(box.line(0)).fields[4];
    result.ok = true;
    return result;
}

// ---- writing ----

std::string nameOf(const NamedNetwork& net, int node) { return nodeLabel(net.names, node); }

// A number's text as JSON has it: no "+", a digit on both sides of the point.
std::string jsonNumber(std::string_view text) {
    // "+.5" becomes "0.5", "007." becomes "7" and "-.5e3" becomes "-0.5e3". The text is reshaped
    // and not converted, so its digits keep their precision.
    std::string out;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') {
        out += '-';
        text.remove_prefix(1);
    }
    const std::size_t exponent = std::min(text.find_first_of("eE"), text.size());
    std::string_view mantissa = text.substr(0, exponent);
    // Drops leading zeros, which JSON forbids, but keeps one before a point or standing alone:
    // "00.5" becomes "0.5" and "0" stays.
    while (mantissa.size() > 1 && mantissa.front() == '0' && mantissa[1] != '.')
        mantissa.remove_prefix(1);
    if (!mantissa.empty() && mantissa.front() == '.') out += '0';
    out += mantissa;
    // Done before the exponent is joined on, so that "5.e2" becomes "5e2".
    if (!out.empty() && out.back() == '.') out.pop_back();
    out += text.substr(exponent);
    // JSON's readers take -0 for the integer 0; -0.0 keeps the sign.
    if (out == "-0") out += ".0";
    return out;
}

// A name is quoted when it could be misread in a row or in the settings line: when it is empty,
// holds a quote, "#", "=", a blank or the separator. The name a "b" is written as "a ""b""", which
// csvFields and csvSettings both undo.
std::string csvName(std::string_view name, char separator) {
    const bool plain =
        !name.empty() &&
        name.find_first_of(std::string("\"#=") + separator) == std::string_view::npos &&
        !isBlank(name.front()) && !isBlank(name.back()) &&
        name.find_first_of(" \t") == std::string_view::npos;
    if (plain) return std::string(name);
    std::string out = "\"";
    for (const char c : name) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

std::vector<std::string> namesOrNumbers(const NamedNetwork& net) {
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(std::max(net.nodeCount, 0)));
    for (int v = 0; v < net.nodeCount; ++v) names.push_back(nameOf(net, v));
    return names;
}

// Whether the names are the nodes' numbers, which the text says without a note.
bool numbersOnly(const NamedNetwork& net) {
    for (int v = 0; v < static_cast<int>(net.names.size()); ++v)
        if (net.names[static_cast<std::size_t>(v)] != std::to_string(v)) return false;
    return true;
}

std::string writeText(const NamedNetwork& net) {
    // The header has the five values in the order in which readText's reader expects them, then a
    // line an arc, and the names note last, where it does not shift the arcs.
    std::string out = std::to_string(net.nodeCount) + ' ' + std::to_string(net.arcs.size()) + ' ' +
                      std::to_string(net.source) + ' ' + std::to_string(net.sink) + ' ' +
                      net.resource + '\n';
    for (const NamedNetwork::Arc& arc : net.arcs)
        out += std::to_string(arc.from) + ' ' + std::to_string(arc.to) + ' ' + arc.capacity + ' ' +
               arc.price + ' ' + arc.gain + '\n';
    if (!numbersOnly(net)) out += namesNote(net.names) + '\n';
    return out;
}

std::string writeCsv(const NamedNetwork& net) {
    // The order suits readCsv: the settings before the header, and the names before the rows, so
    // reading it back gives the nodes the same numbers. The comma is used throughout, whatever the
    // separator of a file read earlier.
    std::string out = "# source=" + csvName(nameOf(net, net.source), ',') +
                      " sink=" + csvName(nameOf(net, net.sink), ',') + " resource=" + net.resource +
                      '\n' + namesNote(namesOrNumbers(net)) + "\nfrom,to,capacity,price,gain\n";
    for (const NamedNetwork::Arc& arc : net.arcs)
        out += csvName(nameOf(net, arc.from), ',') + ',' + csvName(nameOf(net, arc.to), ',') + ',' +
               arc.capacity + ',' + arc.price + ',' + arc.gain + '\n';
    return out;
}

std::string writeJson(const NamedNetwork& net) {
    // dump adds the quotes and escapes what JSON requires. The rest is put together by hand,
    // because numbers going through the library as doubles could come out spelled differently.
    const auto name = [&](int node) { return Json(nameOf(net, node)).dump(); };
    std::string out = "{\n  \"nodes\": [";
    for (int v = 0; v < net.nodeCount; ++v) out += (v > 0 ? ", " : "") + name(v);
    out += "],\n  \"source\": " + name(net.source) + ",\n  \"sink\": " + name(net.sink) +
           ",\n  \"resource\": " + jsonNumber(net.resource) + ",\n  \"arcs\": [\n";
    for (std::size_t j = 0; j < net.arcs.size(); ++j) {
        const NamedNetwork::Arc& arc = net.arcs[j];
        // The last arc goes without a comma, which JSON does not allow before the closing bracket.
        out += "    {\"from\": " + name(arc.from) + ", \"to\": " + name(arc.to) +
               ", \"capacity\": " + jsonNumber(arc.capacity) +
               ", \"price\": " + jsonNumber(arc.price) + ", \"gain\": " + jsonNumber(arc.gain) +
               "}" + (j + 1 < net.arcs.size() ? ",\n" : "\n");
    }
    return out + "  ]\n}\n";
}

}  // namespace

// Compares with the names networkFormatName gives, so the two agree; the match is exact, and "CSV"
// gives nothing.
std::optional<NetworkFormat> networkFormatNamed(std::string_view name) {
    for (const NetworkFormat format :
         {NetworkFormat::text, NetworkFormat::csv, NetworkFormat::json, NetworkFormat::dimacs})
        if (name == networkFormatName(format)) return format;
    return std::nullopt;
}

const char* networkFormatName(NetworkFormat format) {
    switch (format) {
        case NetworkFormat::csv:
            return "csv";
        case NetworkFormat::json:
            return "json";
        case NetworkFormat::dimacs:
            return "dimacs";
        case NetworkFormat::text:
            break;
    }
    return "text";
}

// A dot before the last slash belongs to a folder: "runs.v2/net" is text. The extension is
// compared in lower case, so "net.CSV" is CSV, and an unknown one gives text.
NetworkFormat networkFormatOfPath(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("/\\");
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return NetworkFormat::text;
    const std::string extension = lower(path.substr(dot + 1));
    if (extension == "csv") return NetworkFormat::csv;
    if (extension == "json") return NetworkFormat::json;
    if (extension == "dimacs" || extension == "min") return NetworkFormat::dimacs;
    return NetworkFormat::text;
}

EndsQuestion endsQuestion(Language language) {
    return {say(language, "Источник, сток и ресурс", "Source, sink and resource"),
            say(language,
                "В списке дуг нет первой строки «# source=… sink=… resource=…». Укажите "
                "источник, сток и ресурс:",
                "The arc list has no first line \"# source=… sink=… resource=…\". Give the "
                "source, the sink and the resource:"),
            say(language, "Источник:", "Source:"), say(language, "Сток:", "Sink:"),
            say(language, "Ресурс:", "Resource:")};
}

// Returns an empty string when there is nothing to refuse. Of several options given, the message
// names the first in the order source, sink, resource.
std::string endsRefusal(NetworkFormat format, const InputOptions& options) {
    if (format == NetworkFormat::csv || format == NetworkFormat::json) return {};
    const char* option = options.source     ? "--source"
                         : options.sink     ? "--sink"
                         : options.resource ? "--resource"
                                            : nullptr;
    if (option == nullptr) return {};
    return std::string(option) +
           say(options.language,
               ": только для списка дуг CSV и сети JSON — текст сети и строки DIMACS задают "
               "источник, сток и ресурс сами.",
               ": for a CSV arc list or a JSON network only: the network text and DIMACS "
               "lines give the source, the sink and the resource themselves.");
}

NamedNetworkRead readNamedNetwork(std::string_view text, NetworkFormat format,
                                  const InputOptions& options) {
    // Comes before the text is read, so an option the format cannot use is reported even when the
    // text itself would be refused.
    if (std::string refusal = endsRefusal(format, options); !refusal.empty()) {
        NamedNetworkRead refused;
        refused.message = std::move(refusal);
        return refused;
    }
    switch (format) {
        case NetworkFormat::csv:
            return readCsv(text, options);
        case NetworkFormat::json:
            return readJson(text, options);
        case NetworkFormat::dimacs:
            return DimacsReader(options).read(text);
        case NetworkFormat::text:
            break;
    }
    return readText(text, options);
}

std::string writeNetwork(const NamedNetwork& network, NetworkFormat format) {
    switch (format) {
        case NetworkFormat::csv:
            return writeCsv(network);
        case NetworkFormat::json:
            return writeJson(network);
        // Shares the way out with text: asked for DIMACS, the function returns the network text.
        case NetworkFormat::dimacs:
        case NetworkFormat::text:
            break;
    }
    return writeText(network);
}

}  // namespace korvel
