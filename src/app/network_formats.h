// Networks in the forms analysts keep them in: CSV arc lists, a JSON network
// and DIMACS min-cost-flow lines with the gain as an extra column. Each is read
// into the network's fields as texts and its nodes' names, which the network
// text carries as it stands (the names in its note line), so that the text
// reader and the method see the same network whatever form it came in.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/precision.h"
#include "network/language.h"
#include "network/network.h"
#include "network/outcome.h"

namespace korvel {

enum class NetworkFormat { text, csv, json, dimacs };

// "text", "csv", "json", "dimacs".
std::optional<NetworkFormat> networkFormatNamed(std::string_view name);
const char* networkFormatName(NetworkFormat format);
// By the file's extension: .csv, .json, .dimacs or .min; anything else (and
// standard input, "-") is the network text.
NetworkFormat networkFormatOfPath(std::string_view path);

// A network as the fields of its text: numbers as they were written, nodes by
// their numbers 0..names-1.
struct NamedNetwork {
    struct Arc {
        int from = 0;
        int to = 0;
        std::string capacity;
        std::string price;
        std::string gain;
    };
    std::vector<std::string> names;  // empty for a text without names: the numbers stand
    int source = 0;
    int sink = 0;
    std::string resource;
    std::vector<Arc> arcs;
    int nodeCount = 0;
};

// What the command line (or the caller) says of the ends and the resource; a
// CSV list's first comment line may say it too, and these come first.
struct InputOptions {
    std::optional<std::string> source;
    std::optional<std::string> sink;
    std::optional<std::string> resource;
    Precision precision = Precision::single;
    Limits limits = classicLimits;
    Language language = Language::russian;
    // The three were answered in the window's or the page's question (below),
    // not given as options: a refusal names the question's field.
    bool asked = false;
};

struct NamedNetworkRead : Outcome {
    NamedNetwork network;
    // A CSV list read but for its source, sink or resource, which neither the
    // options nor its first line give: a front asks for them and reads again.
    bool endsMissing = false;
};

// The small dialog a front shows for a CSV list without its ends: its title,
// what it asks, and its three fields' captions.
struct EndsQuestion {
    std::string title;
    std::string text;
    std::string source;
    std::string sink;
    std::string resource;
};

EndsQuestion endsQuestion(Language language);

// Why the options' ends and resource cannot be taken for a network in `format`
// (the network text and DIMACS lines say them themselves); empty where they can.
std::string endsRefusal(NetworkFormat format, const InputOptions& options);

// Reads `text` in `format`. A refusal names the line (1 the first) and the
// field, in the options' language, as the text reader's refusals do.
NamedNetworkRead readNamedNetwork(std::string_view text, NetworkFormat format,
                                  const InputOptions& options);

// The network in `format` (text, csv or json), every line ended by a line end;
// numbers with a point whatever the locale.
std::string writeNetwork(const NamedNetwork& network, NetworkFormat format);

}  // namespace korvel
