// Networks in CSV, JSON and DIMACS: the same run as the network text they
// were converted from, the conversions back, and the refusals with their places.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/network_formats.h"
#include "cli/run_cli.h"
#include "network_generator.h"

namespace {

using korvel::NetworkFormat;

// Reads with default options. A failed read is reported but does not stop the test, so a caller
// still gets a network and its later checks run on whatever that holds.
korvel::NamedNetwork named(const std::string& text) {
    const korvel::NamedNetworkRead read =
        korvel::readNamedNetwork(text, NetworkFormat::text, korvel::InputOptions{});
    EXPECT_TRUE(read.ok) << read.message;
    return read.network;
}

// DIMACS lines for a network: korvel-cli writes none, analysts' tools do.
std::string dimacsOf(const korvel::NamedNetwork& net) {
    // DIMACS numbers nodes from 1 and the network from 0, hence the + 1 on each id. The source
    // gets the resource as its supply and the sink the same text with a minus in front.
    std::string out = "c converted\np min " + std::to_string(net.nodeCount) + " " +
                      std::to_string(net.arcs.size()) + "\nn " + std::to_string(net.source + 1) +
                      " " + net.resource + "\nn " + std::to_string(net.sink + 1) + " -" +
                      net.resource + "\n";
    // Numbers are passed on as the text the network holds, not converted, so no digit can change.
    // The fixed 0 is the lower bound, and the gain follows the price as an extra last field: arc 0
    // to 1 with 8, 2 and 0.9 becomes "a 1 2 0 8 2 0.9".
    for (const auto& arc : net.arcs)
        out += "a " + std::to_string(arc.from + 1) + " " + std::to_string(arc.to + 1) + " 0 " +
               arc.capacity + " " + arc.price + " " + arc.gain + "\n";
    return out;
}

// Swaps every comma, one inside a quoted name included, so it suits only lists whose commas are
// all separators. It works on its own copy, and the caller's text stays as it was.
std::string withSemicolons(std::string csv) {
    for (char& c : csv)
        if (c == ',') c = ';';
    return csv;
}

// What a run ends with, without the names the forms add.
nlohmann::json finalState(const std::string& arguments, const std::string& input) {
    // The closing "-" makes the program read the network from the input handed to cli, so no file
    // is needed.
    const Outcome run = cli("--json " + arguments + " -", input);
    EXPECT_EQ(run.exitCode, 0) << arguments << "\n" << run.err;
    // With exceptions switched off, output that is not JSON yields a discarded value instead of a
    // parse error thrown here.
    nlohmann::json state = nlohmann::json::parse(run.out, nullptr, false);
    // A text network without names has none of these keys, while a CSV run adds them. Erasing a
    // key that an object lacks does nothing, so both kinds of run can pass through here and be
    // compared.
    for (const char* key : {"nodes", "arcs", "potentials"}) state.erase(key);
    return state;
}

// Gives 11 texts: three samples, then two generated networks for each of four seeds.
std::vector<std::string> networks() {
    std::vector<std::string> texts;
    for (const char* sample : {"example.txt", "cycle.txt", "series.txt"})
        texts.push_back(slurp(std::string(KORVEL_SAMPLES) + "/" + sample));
    // Seeds 1 to 4 taken modulo 4 give 1, 2, 3 and 0, so each of these four gain kinds is
    // generated once. The fixed seeds are also what makes a failure repeatable.
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        texts.push_back(korvel::proof::generateNetwork(
            {12, 30, static_cast<korvel::proof::GainKind>(seed % 4), seed}));
        texts.push_back(korvel::proof::generateWildNetwork(seed));
    }
    return texts;
}

TEST(Formats, EveryFormGivesTheRunOfItsText) {
    for (const std::string& text : networks()) {
        // The leading space matters, because the option is glued straight onto the name of the
        // form.
        for (const std::string precision : {" --precision single", " --precision double"}) {
            const korvel::NamedNetwork net = named(text);
            // The reference run takes the original text, not one written back from net, so a loss
            // in reading or in writing the network also shows up as a difference.
            const nlohmann::json expected = finalState("--input-format text" + precision, text);
            const std::string csv = korvel::writeNetwork(net, NetworkFormat::csv);
            const std::vector<std::pair<std::string, std::string>> forms{
                {"csv", csv},
                {"csv", withSemicolons(csv)},
                {"json", korvel::writeNetwork(net, NetworkFormat::json)},
                {"dimacs", dimacsOf(net)}};
            // The states are compared exactly, with no tolerance: a form has to deliver the very
            // same numbers in the same arc and node order, or the runs drift apart.
            for (const auto& [form, input] : forms)
                EXPECT_EQ(finalState("--input-format " + form + precision, input), expected)
                    << form << precision << "\n"
                    << input;
        }
    }
}

TEST(Formats, ConversionsComeBackByteForByte) {
    // The text must already be laid out exactly as the program writes it, since it is compared
    // byte for byte. Its names hold a semicolon, a quote and a comma, the characters that a CSV
    // field has to protect.
    const std::string named =
        "3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n"
        "# nodes: \"Plant A\" \"Hub; \\\"north\\\"\" \"Town, B\"\n";
    for (const std::string& text : {named, slurp(std::string(KORVEL_SAMPLES) + "/cycle.txt")}) {
        for (const char* form : {"csv", "json"}) {
            const Outcome there = cli("--format --to " + std::string(form) + " -", text);
            // Stops the test here, because both conversions below take this output as their input.
            ASSERT_EQ(there.exitCode, 0) << there.err;
            const Outcome back =
                cli("--format --to text --input-format " + std::string(form) + " -", there.out);
            EXPECT_EQ(back.out, text) << form << "\n" << there.out << back.err;
            // Reading a form and writing the same form must change nothing, so formatting a file
            // twice gives what formatting it once gave.
            const Outcome again = cli(
                "--format --to " + std::string(form) + " --input-format " + form + " -", there.out);
            EXPECT_EQ(again.out, there.out) << form;
        }
    }
}

TEST(Formats, NamesAndEndsOfACsvList) {
    // Columns in another order, an extra one, quoted names, the ends from the options.
    const std::string csv =
        "gain;price;to;from;note;capacity\n"
        "0,9;2;\"Hub 1\";Plant;x;8\n";
    // The header is split at semicolons, so "0,9" arrives as one field and is refused as a number
    // rather than cut in two. The locale argument keeps the messages in English, which the search
    // below relies on.
    const Outcome comma = cli("--input-format csv --source Plant --sink \"Hub 1\" --resource 5 -",
                              csv, "en_US.UTF-8");
    EXPECT_NE(comma.err.find("Line 2, field \"gain\": \"0,9\" is not a number."), std::string::npos)
        << comma.err;
    const std::string good =
        "# source=Plant sink=\"Hub 1\" resource=1\n"
        "gain;price;to;from;note;capacity\n"
        "0.9;2;\"Hub 1\";Plant;x;8\n";
    const Outcome run = cli("--input-format csv --json -", good, "en_US.UTF-8");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::json state = nlohmann::json::parse(run.out);
    // The one arc can carry 8 and the resource is 1, so all of it is sent. Flow is measured where
    // it enters the arc: 1.0 here, although only 0.9 arrives after the gain.
    EXPECT_EQ(state["arcFlow"][0], 1.0);
    // Plant is node 0 even though the "to" column stands before "from" in the row, so the order of
    // the columns does not decide the numbering.
    EXPECT_EQ(state["nodes"], nlohmann::json::array({"Plant", "Hub 1"}));
    EXPECT_EQ(state["arcs"][0],
              (nlohmann::json{{"from", "Plant"}, {"to", "Hub 1"}, {"flow", 1.0}}));
    EXPECT_EQ(state["potentials"]["Plant"], state["nodePotential"][0]);
    // The first "-" sends the trace to standard output, the second reads the network from standard
    // input.
    const Outcome trace = cli("--input-format csv --quiet --trace - -", good);
    // The output ends in a newline, so the search starts one character before it and finds the end
    // of the line before. For "a\nb\n" it starts at 2, finds 1 and cuts from 2, leaving "b\n".
    // With a single line nothing is found, and npos + 1 wraps to 0, which takes the whole text.
    const std::string lastLine = trace.out.substr(trace.out.rfind('\n', trace.out.size() - 2) + 1);
    const nlohmann::json last = nlohmann::json::parse(lastLine);
    EXPECT_EQ(last["potentials"]["Hub 1"], last["nodePotential"][1]) << trace.out;
    // A network without names says nothing more than before.
    const Outcome plain = cli("--json -", slurp(std::string(KORVEL_SAMPLES) + "/example.txt"));
    EXPECT_FALSE(nlohmann::json::parse(plain.out).contains("nodes"));
    EXPECT_EQ(cli("--format --to text --input-format csv -", good).out,
              "2 1 0 1 1\n0 1 8 2 0.9\n# nodes: \"Plant\" \"Hub 1\"\n");
}

TEST(Formats, RefusalsNameTheLineAndTheField) {
    const std::string ends = " --source a --sink b --resource 5";
    // The options are appended directly to the form's name and so start with a space. The message
    // is only a part of what the run must print to its error output.
    struct Case {
        const char* form;
        std::string input;
        std::string options;
        std::string message;
    };
    const std::vector<Case> cases{
        {"csv", "from,to,capacity,price\na,b,1,1\n", ends,
         "Line 1: no column \"gain\": the header row names the columns"},
        {"csv", "from,to,capacity,price,gain\na,b,1,-1,1\n", ends,
         "Line 2, field \"price\": \"-1\": a price cannot be negative."},
        {"csv", "from,to,capacity,price,gain\n\na,b,1,1,0\n", ends,
         "Line 3, field \"gain\": \"0\": a gain cannot be 0."},
        {"csv", "from,to,capacity,price,gain\na,b,1,1\n", ends,
         "Line 2, field \"gain\": the field is missing."},
        {"csv", "from,to,capacity,price,gain\n,b,1,1,1\n", ends,
         "Line 2, field \"from\": no node name."},
        {"csv", "from,to,capacity,price,gain\n\"a,b,1,1,1\n", ends,
         "Line 2: a quote is not closed."},
        {"csv", "from,to,capacity,price,gain\na,b,1,1,1\n", "",
         "The source, the sink or the resource"},
        {"csv", "# source=c sink=b resource=5\nfrom,to,capacity,price,gain\na,b,1,1,1\n", "",
         "Line 1, field \"source\": \"c\" is no node."},
        {"csv", "from,to,capacity,price,gain\na,b,1,1,1\n", " --source b --sink b --resource 5",
         "--sink: the source and the sink are the same node \"b\"."},
        {"csv", "from,to,capacity,price,gain\na,b,1,1,1\n", " --source a --sink b --resource -2",
         "--resource: \"-2\": the resource cannot be negative."},
        {"json",
         "{\"nodes\": [\"a\", \"b\", \"c\"], \"source\": \"c\", \"sink\": \"b\",\n"
         "\"resource\": 5, \"arcs\": [{\"from\": \"a\", \"to\": \"b\", \"capacity\": 1,"
         " \"price\": 1, \"gain\": 1}]}",
         "", "Line 1, field \"source\": \"c\": no arc touches this node."},
        {"json",
         "{\"source\": \"a\", \"sink\": \"b\", \"resource\": 5, \"arcs\": [\n"
         "  {\"from\": \"a\", \"to\": \"b\", \"capacity\": 1, \"price\": 1, \"gain\": 1},\n"
         "  {\"from\": \"a\", \"to\": \"b\", \"capacity\": 1e99, \"price\": 1, \"gain\": 1}]}",
         "", "Line 3 (arc 2), field \"capacity\": \"1e99\" is out of range."},
        {"json",
         "{\"source\": \"a\", \"sink\": \"b\", \"resource\": 5,\n\"arcs\": [\n"
         "  {\"from\": \"a\", \"capacity\": 1, \"price\": 1, \"gain\": 1}]}",
         "", "Line 3 (arc 1), field \"to\": the field is missing."},
        {"json", "{\"source\": \"a\",\n \"sink\": }", "", "Line 2: the text does not read as JSON"},
        {"json",
         "{\"nodes\": [\"a\"], \"source\": \"a\", \"sink\": \"b\", \"resource\": 5, \"arcs\": "
         "[{\"from\": \"a\", \"to\": \"b\", \"capacity\": 1, \"price\": 1, \"gain\": 1}]}",
         "", "(arc 1), field \"to\": \"b\" is no node of the list nodes."},
        {"json",
         "{\"source\": \"a\", \"sink\": \"b\", \"resource\": 5, \"arcs\": [\n"
         "{\"from\": \"a\\nb\", \"to\": \"b\", \"capacity\": 1, \"price\": 1, \"gain\": 1}]}",
         "", "Line 2: \"a\\x0Ab\": a node's name holds a control character."},
        {"dimacs", "c x\np min 2 1\nn 1 5\nn 2 -5\na 1 3 0 1 1 1\n", "",
         "Line 5, field 3 (id): \"3\" is no node (the nodes are 1..2)."},
        {"dimacs", "p min 2 1\nn 1 5\nn 2 -5\na 1 2 2 1 1 1\n", "",
         "Line 4, field 4 (low): \"2\": an arc's lower bound must be 0."},
        {"dimacs", "p min 2 1\nn 1 5\nn 2 -5\na 1 2 0 1 x\n", "",
         "Line 4, field 6 (cost): \"x\" is not a number."},
        {"dimacs", "p min 2 2\nn 1 5\nn 2 -5\na 1 2 0 1 1\n", "",
         "Line 1: arcs declared 2, and \"a\" lines 1."},
        {"dimacs", "p min 2 1\nn 2 -5\na 1 2 0 1 1\n", "", "Line 1: the lines \"n NODE SUPPLY\""},
        {"text", "2 1 0 1 5\n0 1 1 1 1\n", " --source 1", "--source: for a CSV arc list or a JSON"},
        {"dimacs", "p min 2 1\nn 1 5\nn 2 -5\na 1 2 0 1 1\n", " --resource 3",
         "--resource: for a CSV arc list or a JSON"},
        {"dimacs", "p min 51 1\nn 1 5\nn 2 -5\na 1 2 0 1 1\n", "",
         "Line 1, field 3 (nodes): more than there may be: 50 (more with --large)."},
    };
    for (const Case& c : cases) {
        const Outcome run =
            cli("--input-format " + std::string(c.form) + c.options + " -", c.input, "en_US.UTF-8");
        // Every refusal ends with the same exit code, whether the fault lies in the file or in an
        // option.
        EXPECT_EQ(run.exitCode, 2) << c.input;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.input << "\n" << run.err;
    }
}

// A CSV list that leaves its ends unsaid is marked so that a front can ask for
// them; answers given in that question are named by its fields when refused.
TEST(Formats, ACsvListWithoutItsEndsIsAskedFor) {
    const std::string arcs = "from,to,capacity,price,gain\nA,B,4,1,0.5\n";
    struct Case {
        // Put in front of the arc list; a text starting with "x" is used alone, without the list.
        const char* input;
        // An unset value means that the question was not answered, which differs from an answer
        // that is wrong.
        std::optional<std::string> source, sink, resource;
        // endsMissing tells the two kinds of refusal apart: true when an end is unsaid and asking
        // helps, false when an answer or the list itself is wrong.
        bool ok, endsMissing;
        const char* message;  // a part of the refusal, in English
    };
    // One unsaid value is enough to ask: source and sink in the "#" line without a resource still
    // count as missing. The "#" line and the answers complete each other, as where the sink comes
    // from the file and the rest from the answers.
    const std::vector<Case> cases{
        {"", {}, {}, {}, false, true, "The source, the sink or the resource is not given"},
        {"# source=A sink=B\n", {}, {}, {}, false, true, "is not given"},
        {"", "A", "B", "3", true, false, ""},
        {"# sink=B\n", "A", {}, "3", true, false, ""},
        {"", "A", "B", "-3", false, false,
         "\"Resource\": \"-3\": the resource cannot be negative."},
        {"", "A", "C", "3", false, false, "\"Sink\": \"C\" is no node."},
        {"", "A", "A", "3", false, false, "\"Sink\": the source and the sink are the same node"},
        {"x", "A", "B", "3", false, false, "Line 1"},
    };
    for (const Case& c : cases) {
        korvel::InputOptions options;
        options.language = korvel::Language::english;
        // Makes a refusal name the field of the question, such as "Sink", where a command line run
        // names --sink.
        options.asked = true;
        options.source = c.source;
        options.sink = c.sink;
        options.resource = c.resource;
        const std::string text = std::string(c.input) + (c.input[0] == 'x' ? "" : arcs);
        const korvel::NamedNetworkRead read =
            korvel::readNamedNetwork(text, NetworkFormat::csv, options);
        SCOPED_TRACE(text);
        EXPECT_EQ(read.ok, c.ok) << read.message;
        EXPECT_EQ(read.endsMissing, c.endsMissing);
        EXPECT_NE(read.message.find(c.message), std::string::npos) << read.message;
        if (c.ok) {
            EXPECT_EQ(read.network.resource, "3");
        }
    }
    const korvel::EndsQuestion ru = korvel::endsQuestion(korvel::Language::russian);
    EXPECT_EQ(ru.source, "Источник:");
    // The sample line keeps its keywords untranslated in the Russian text, since these are the
    // words the CSV reader looks for.
    EXPECT_NE(ru.text.find("# source=… sink=… resource=…"), std::string::npos);
}

TEST(Formats, CsvOutputByNameWithAPointInEveryLocale) {
    const std::string csv =
        "# source=Plant sink=\"Town, B\" resource=10\n"
        "from,to,capacity,price,gain\n"
        "Plant,Hub,8,2,0.9\nHub,\"Town, B\",6,1.5,0.8\nPlant,\"Town, B\",3,5,1\n";
    // Russian locales write a decimal comma, which would split a number into two CSV fields, so
    // the point has to hold here too.
    const Outcome run = cli("--input-format csv --output csv -", csv, "ru_RU.UTF-8");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Reduced cost is price - potential(from) + gain * potential(to): for arc 2, 1.5 - 3.3333 +
    // 0.8 * 0 = -1.8333. Arc 1 comes to about 6e-8 and is still classed as zero. Both arcs into
    // the sink are full, so 6.6667 + 3 = 9.6667 of the 10 leaves Plant and 6 * 0.8 + 3 * 1 = 7.8
    // arrives. Hub, being neither end, has an empty imbalance. The long tails are those of single
    // precision values.
    EXPECT_EQ(run.out,
              "arc,from,to,flow,reduced_cost,class,at_bound\n"
              "1,Plant,Hub,6.6666669845581055,6.357828397085541e-08,zero,no\n"
              "2,Hub,\"Town, B\",6,-1.8333334922790527,below,upper\n"
              "3,Plant,\"Town, B\",3,0,zero,upper\n"
              "\n"
              "node,potential,imbalance\n"
              "Plant,5,-9.666666984558105\n"
              "Hub,3.3333334922790527,\n"
              "\"Town, B\",0,7.800000190734863\n");
    // The two output forms exclude each other, and asking for both is refused like bad input.
    EXPECT_EQ(cli("--output csv --json -", csv).exitCode, 2);
}

TEST(Formats, LimitsAndTheLargeOption) {
    std::string csv = "# source=n0 sink=n1 resource=1\nfrom,to,capacity,price,gain\n";
    for (int v = 0; v < 50; ++v)
        csv += "n" + std::to_string(v) + ",n" + std::to_string(v + 1) + ",1,1,1\n";
    const Outcome classic = cli("--input-format csv --quiet -", csv, "en_US.UTF-8");
    EXPECT_EQ(classic.exitCode, 2);
    EXPECT_NE(classic.err.find("Line 52: \"n50\" is one node too many: there may be at most 50"),
              std::string::npos)
        << classic.err;
    // The same list passes with --large, which shows that the limit alone was the reason for the
    // refusal.
    EXPECT_EQ(cli("--input-format csv --quiet --large -", csv).exitCode, 0);
}

TEST(Formats, TheFormComesFromTheExtension) {
    const std::string path = scratch("network.json");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the program opens it.
    std::ofstream(path) << korvel::writeNetwork(
        named(slurp(std::string(KORVEL_SAMPLES) + "/example.txt")), NetworkFormat::json);
    // No --input-format is given, so the .json ending of the path is all that tells the form.
    const Outcome run = cli("--quiet " + path);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::filesystem::remove(path);
}

}  // namespace
