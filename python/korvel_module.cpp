// The Python module's core, _korvel: a session on the program every front
// drives. The package around it (korvel/__init__.py) turns the analyst's
// inputs into a network file's text and the session's answers into their names.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/controls.h"
#include "app/network_formats.h"
#include "app/node_names.h"
#include "app/pass_keys.h"
#include "app/program.h"
#include "app/results_rows.h"
#include "app/verdict.h"
#include "network/file_loader.h"
#include "network/text_box.h"
#include "picture/drawing.h"
#include "picture/picture.h"
#include "picture/svg_writer.h"

namespace py = pybind11;

namespace korvel::python {

namespace {

// A refusal of the reader or the loader, with its message as it stands.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The language of messages from the environment, as korvel-cli chooses it.
Language environmentLanguage() {
    // The first variable that is set and not empty decides alone. With LC_ALL set to "" and LANG
    // set to a locale, the empty value counts as unset and LANG is used.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return languageOfLocale(value);
    }
    return Language::russian;
}

}  // namespace

// The constructor either leaves a network open in program_ or throws, so the methods never ask
// whether one was read. They then move program_ with step(), run() and back(), or read the state
// it stands at.
class Session {
  public:
    // `network`: a file's path when `isPath`, else its text; `format` "" finds
    // a path's form by its extension and takes a text for the network text.
    Session(const std::string& network, bool isPath, const std::string& format,
            std::optional<std::string> source, std::optional<std::string> sink,
            std::optional<std::string> resource, const std::string& precision, bool large,
            const std::string& language)
        : controls_(true, RunMode::step), program_(box_, controls_) {
        // An empty name asks the environment, while a name languageNamed doesn't know falls back
        // to English instead of throwing. This is settled first because loadFile and the readers
        // below need the language for their refusals.
        const Language messages = language.empty()
                                      ? environmentLanguage()
                                      : languageNamed(language).value_or(Language::english);
        // Checked before the file is touched, so a wrong argument is reported as such even when
        // the path is bad too.
        const std::optional<Precision> chosen = precisionNamed(precision);
        if (!chosen)
            throw std::invalid_argument("precision is \"single\" or \"double\", not \"" +
                                        precision + "\"");
        // The extension gives only the first guess: a format named by the caller replaces it
        // below, for a path as well as for a text.
        NetworkFormat form = isPath ? networkFormatOfPath(network) : NetworkFormat::text;
        if (!format.empty()) {
            const std::optional<NetworkFormat> named = networkFormatNamed(format);
            if (!named)
                throw std::invalid_argument("format is text, csv, json or dimacs, not \"" + format +
                                            "\"");
            form = *named;
        }
        // For a path this copy is only the file's name and is replaced by the file's contents;
        // otherwise the argument is already the text.
        std::string text = network;
        if (isPath) {
            const LoadedFile file = loadFile(network, messages);
            if (!file.ok) throw Refused(file.message);
            text = file.text;
        }
        // Source, sink and resource go only to readNamedNetwork. A text already in the network
        // form reaches openText without them.
        InputOptions options;
        options.source = std::move(source);
        options.sink = std::move(sink);
        options.resource = std::move(resource);
        options.precision = *chosen;
        options.limits = large ? largeLimits : classicLimits;
        options.language = messages;
        // CSV, JSON and DIMACS are rewritten as network text, so openText below deals with a
        // single form whatever the caller passed.
        if (form != NetworkFormat::text) {
            const NamedNetworkRead read = readNamedNetwork(text, form, options);
            if (!read.ok) throw Refused(read.message);
            text = writeNetwork(read.network, NetworkFormat::text);
        }
        // The settings come before openText so that the text is read under them. Precision, limits
        // and language repeat the values in options, which keeps the named reader and the program
        // to the same rules.
        program_.setHistoryKept(true);
        program_.setRecentPasses(0);
        program_.setDecimalSeparator(".");
        program_.setMessageLanguage(messages);
        program_.setReportLanguage(messages);
        program_.setPrecision(*chosen);
        program_.setLimits(options.limits);
        program_.activate();
        // Throwing here means that no Session object comes into being: Python gets the exception,
        // and the members already built are destroyed.
        const Outcome opened = program_.openText(text);
        if (!opened.ok) throw Refused(opened.message);
    }

    // One press of Continue in the step-by-step mode; whether the run goes on.
    bool step() {
        // Once the run has ended the press is left out, so calling step() again does nothing and
        // returns false again.
        if (program_.computing()) program_.continuePress();
        return program_.computing();
    }
    // Passes to the end, or until `most` more have run; whether it ended.
    bool run(long long most) {
        // computing() is tested before each pass, so an ended run does no more. If five passes
        // remain and `most` is 3, three run and the result is false; a second call runs the other
        // two and returns true. A `most` of zero or less runs none.
        for (long long n = 0; program_.computing() && n < most; ++n) program_.pass();
        program_.announce();
        return !program_.computing();
    }
    // At the earliest state there is nothing to undo, and the answer is false rather than an
    // exception.
    bool back() {
        if (!program_.canGoBack()) return false;
        program_.back();
        return true;
    }

    // "finished" is the opposite of computing(), the same test that step() and run() return on, so
    // the three agree.
    py::dict state() const {
        const Snapshot s = program_.snapshot();
        py::dict out;
        out["iteration"] = s.iteration;
        out["status"] = s.status;
        out["finished"] = !program_.computing();
        out["precision"] = precisionName(s.precision);
        out["input_flow"] = s.inputFlow;
        out["output_flow"] = s.outputFlow;
        out["cost"] = s.totalCost;
        return out;
    }

    // The arcs and the nodes as the results table has them, nodes by number.
    py::dict rows() const {
        // The lambda is generic because the model comes in either precision. Its numbers are
        // widened to double, so Python sees one type; the widening adds no digits, and a single
        // 0.1 arrives as about 0.100000001.
        return program_.visitCurrentModel([&](const auto& pass) {
            py::list arcs;
            for (const auto& arc : pass.arcs) {
                py::dict row;
                row["arc"] = arc.arc;
                row["from"] = arc.from;
                row["to"] = arc.to;
                row["flow"] = static_cast<double>(arc.flow);
                row["capacity"] = static_cast<double>(arc.capacity);
                row["price"] = static_cast<double>(arc.price);
                row["gain"] = static_cast<double>(arc.gain);
                row["reduced_cost"] = static_cast<double>(arc.reducedCost);
                row["class"] = keyOf(arc.arcClass);
                row["at_bound"] = boundKeyOf(arc.flowState);
                arcs.append(row);
            }
            py::list nodes;
            for (const auto& node : pass.nodes) {
                py::dict row;
                row["node"] = node.node;
                row["potential"] = static_cast<double>(node.potential);
                // A node without an imbalance gives None, which a caller can tell from an
                // imbalance of 0.
                row["imbalance"] =
                    node.imbalance ? py::cast(static_cast<double>(*node.imbalance)) : py::none();
                row["source"] = node.isSource;
                row["sink"] = node.isSink;
                nodes.append(row);
            }
            py::dict out;
            out["arcs"] = arcs;
            out["nodes"] = nodes;
            return out;
        });
    }

    // "right", "wrong" or "unjudged" once the run has ended, else None; and
    // the verdict's words where it has any.
    py::object verdict() const {
        const auto& verdict = program_.verdict();
        if (!verdict) return py::none();
        // Indexed by the numeric value of Judgement, so the order of these names must follow that
        // enumeration. A value added there needs a name here, or the index runs past the array.
        static const char* const names[] = {"right", "wrong", "unjudged"};
        return py::str(names[static_cast<int>(verdict->judgement())]);
    }
    std::vector<std::string> reasons() const {
        const auto& verdict = program_.verdict();
        std::vector<std::string> out;
        if (!verdict) return out;
        const std::string text = verdictText(*verdict, program_.reportLanguage());
        // Splits the words into lines and drops the empty ones. For "a\n\nb" the ends found are 1,
        // 2 and 4: "a" is kept, the empty piece at 2 is skipped, "b" is kept, and start becomes 5,
        // which ends the loop.
        std::size_t start = 0;
        while (start < text.size()) {
            // find gives npos when no newline is left; min turns that into the text's size, so a
            // last line without a newline is still taken.
            const std::size_t end = std::min(text.find('\n', start), text.size());
            if (end > start) out.push_back(text.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }

    // Each kept pass: its number, kind, the arcs of its flow change, its step
    // and the explanation.
    py::list passes() const {
        py::list out;
        // Starts at 1 even if pass 0 is kept, because passRecord refuses numbers below 1. When
        // latestPass() is 0 the list is empty.
        for (int pass = std::max(1, program_.firstPass()); pass <= program_.latestPass(); ++pass)
            out.append(passRecord(pass));
        return out;
    }
    py::dict passRecord(int pass) const {
        // Must come before the visit, which needs a kept pass. In Python this is an IndexError.
        if (!program_.keepsPass(pass) || pass < 1) throw py::index_error("no such pass");
        py::dict out = program_.visitPassModel(pass, [&](const auto& model) {
            const auto& record = model.record;
            py::dict row;
            row["pass"] = pass;
            row["kind"] = keyOf(record.kind);
            py::list path;
            // The walk is read only for a pass that changed the flow. For the others path_arcs is
            // still a list, an empty one, while path_flow is None.
            if (record.changedFlow())
                for (int s = 0; s < record.walk.stepCount; ++s)
                    path.append(record.walk.steps[s].arc);
            row["path_arcs"] = path;
            row["path_flow"] =
                record.changedFlow() ? py::cast(static_cast<double>(record.pathFlow)) : py::none();
            // Only a potentials step has a theta and the arc that set it; other kinds give None
            // for both, so a leftover value in the record is never shown.
            const bool step = record.kind == PassKind::potentialsStep;
            row["theta"] = step ? py::cast(static_cast<double>(record.theta)) : py::none();
            row["theta_arc"] = step ? py::cast(record.thetaArc) : py::none();
            row["input_flow"] = static_cast<double>(model.tables.solution.inputFlow);
            row["output_flow"] = static_cast<double>(model.tables.solution.outputFlow);
            return row;
        });
        out["explanation"] = program_.explanation(pass, program_.reportLanguage()).text;
        return out;
    }
    std::string explanation(int pass) const {
        // Unlike passRecord, this accepts pass 0 if the program keeps it.
        if (!program_.keepsPass(pass)) throw py::index_error("no such pass");
        return program_.explanation(pass, program_.reportLanguage()).text;
    }

    std::string report() const {
        // The last line is ended with a newline too, and an empty box gives an empty string.
        std::string out;
        for (int i = 0; i < box_.count(); ++i) out += box_.line(i) + '\n';
        return out;
    }
    std::string svg() const {
        const picture::Picture state = program_.visitCurrentModel(
            [&](const auto& pass) { return picture::pictureOf(pass, layouts_, "."); });
        return picture::svgOf(picture::drawPicture(state));
    }
    // The reference stays on the C++ side: pybind11 copies the names into a new Python list, so
    // changing that list doesn't change the program.
    const std::vector<std::string>& names() const { return program_.nodeNames(); }
    int nodeCount() const {
        return program_.visitTables([](const auto& t) { return t.network.nodeCount; });
    }
    int latestPass() const { return program_.latestPass(); }
    int firstPass() const { return program_.firstPass(); }

  private:
    // The order of these members matters. They are built from the top and destroyed from the
    // bottom, so the box and the controls exist for as long as the program that was given them.
    MemoryTextBox box_;
    FixedControls controls_;
    Program program_;
    // Mutable because svg() is const yet hands the cache to pictureOf; it lives with the session,
    // so successive pictures share it.
    mutable picture::LayoutCache layouts_;
};

}  // namespace korvel::python

// The name here must be the one the compiled module is imported under, or Python doesn't find its
// init function.
PYBIND11_MODULE(_korvel, m) {
    using korvel::python::Session;
    m.doc() = "Korvel's core: least-cost flow in networks with gains, by Jewell's method";
    // Without this a Refused would reach Python as RuntimeError. With ValueError as its base, one
    // except clause for ValueError catches both a refused network and the invalid_argument of a
    // wrong option, which pybind11 turns into ValueError.
    py::register_exception<korvel::python::Refused>(m, "KorvelError", PyExc_ValueError);
    // None for source, sink or resource becomes an empty optional through pybind11/stl.h. The
    // methods hold the GIL while they work, so other Python threads wait until a long run()
    // returns; a smaller `most` gives them a turn.
    py::class_<Session>(m, "Session")
        .def(py::init<const std::string&, bool, const std::string&, std::optional<std::string>,
                      std::optional<std::string>, std::optional<std::string>, const std::string&,
                      bool, const std::string&>(),
             py::arg("network"), py::arg("is_path"), py::arg("format") = "",
             py::arg("source") = py::none(), py::arg("sink") = py::none(),
             py::arg("resource") = py::none(), py::arg("precision") = "double",
             py::arg("large") = true, py::arg("language") = "")
        .def("step", &Session::step)
        .def("run", &Session::run, py::arg("most") = 1000000)
        .def("back", &Session::back)
        .def("state", &Session::state)
        .def("rows", &Session::rows)
        .def("verdict", &Session::verdict)
        .def("reasons", &Session::reasons)
        .def("passes", &Session::passes)
        .def("pass_record", &Session::passRecord)
        .def("explanation", &Session::explanation)
        .def("report", &Session::report)
        .def("svg", &Session::svg)
        .def("names", &Session::names)
        .def("node_count", &Session::nodeCount)
        .def("first_pass", &Session::firstPass)
        .def("latest_pass", &Session::latestPass);
}
