// The page's binding to the core: one Session is the window's Program with its
// text box and controls, and every method is one of the window's handlers. The
// page draws what these methods hand it (texts, captions, table cells) and
// computes nothing itself.
#include <emscripten/bind.h>
#include <emscripten/emscripten.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/comparison_view.h"
#include "app/exercise.h"
#include "app/file_session.h"
#include "app/handout.h"
#include "app/network_formats.h"
#include "app/network_link.h"
#include "app/network_text.h"
#include "app/pass_model.h"
#include "app/practice.h"
#include "app/program.h"
#include "app/results_csv.h"
#include "app/results_rows.h"
#include "app/run_series.h"
#include "app/timeline.h"
#include "app/verdict.h"
#include "network/file_loader.h"
#include "network/network_reader.h"
#include "picture/drawing.h"
#include "picture/layout.h"
#include "picture/picture.h"
#include "picture/run_plot.h"
#include "picture/svg_writer.h"
#include "picture/words.h"
#include "report/check.h"

namespace {

using namespace korvel;

// The mode and the intermediate-results switch as the page sets them; the
// counter and the status as the program last showed them.
class PageControls final : public Controls {
  public:
    bool intermediateResults() const override { return intermediate; }
    RunMode mode() const override { return runMode; }
    void showIteration(const std::string& text) override { iteration = text; }
    void showStatus(const std::string& text) override { status = text; }
    void setCheckEnabled(bool enabled) override { checkEnabled = enabled; }

    bool intermediate = true;  // ticked at start, as in the window
    RunMode runMode = RunMode::step;
    std::string iteration = "0";
    std::string status;
    bool checkEnabled = false;
};

// JSON for the page: strings escaped, nothing else needed.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (const char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

std::string quotedList(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + quoted(items[i]);
    return out + "]";
}

// The window's words in the page's language: its English catalogue for the
// picture and the network view, handed over by the page word by word
// (context, text as written, text shown). Without any, everything reads as
// written, as korvel-cli's SVG does.
std::map<std::pair<std::string, std::string>, std::string>& windowWords() {
    static std::map<std::pair<std::string, std::string>, std::string> words;
    return words;
}

std::string word(const char* context, const char* text) {
    const auto found = windowWords().find({context, text});
    return found != windowWords().end() ? found->second : std::string(text);
}

// A sort key for the page: every digit a double needs to read back the same,
// with a point whatever the locale's decimal mark is; null for a value that is
// not a number.
std::string key(double value) {
    if (!std::isfinite(value)) return "null";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    std::string out;
    for (const char* c = buffer; *c != '\0'; ++c) {
        const bool numeral = (*c >= '0' && *c <= '9') || *c == '-' || *c == '+' || *c == 'e';
        if (numeral)
            out += *c;
        else if (out.empty() || out.back() != '.')
            out += '.';
    }
    return out;
}

std::string headings(const std::vector<Heading>& columns) {
    std::string out = "[";
    for (std::size_t i = 0; i < columns.size(); ++i)
        out += (i ? "," : "") + std::string("{\"text\":") + quoted(columns[i].text) +
               ",\"tip\":" + quoted(columns[i].tip) + "}";
    return out + "]";
}

// A row of the results table: its texts and their sort keys.
std::string tableRow(const std::vector<TableCell>& cells) {
    std::vector<std::string> texts;
    std::string keys = "[";
    for (const TableCell& cell : cells) {
        texts.push_back(cell.text);
        keys += (keys.size() > 1 ? "," : "") + key(cell.key);
    }
    return "\"cells\":" + quotedList(texts) + ",\"keys\":" + keys + "]";
}

// The results table as the page draws it: the headings, and each arc's row with
// its class and the check's marker as values the page styles rows by.
std::string resultsJson(const ResultsRows& rows, Language language) {
    std::string out = "\"arcHeadings\":" + headings(arcHeadings(language)) +
                      ",\"nodeHeadings\":" + headings(nodeHeadings(language)) + ",\"arcs\":[";
    for (std::size_t i = 0; i < rows.arcs.size(); ++i) {
        const ArcTableRow& arc = rows.arcs[i];
        out += (i ? ",{" : "{") + std::string("\"arc\":") + std::to_string(arc.arc) +
               ",\"mark\":" + quoted(keyOf(arc.mark)) +
               ",\"class\":" + quoted(keyOf(arc.arcClass)) + "," + tableRow(arc.cells) + "}";
    }
    out += "],\"nodes\":[";
    for (std::size_t i = 0; i < rows.nodes.size(); ++i)
        out += (i ? ",{" : "{") + tableRow(rows.nodes[i].cells) + "}";
    return out + "]";
}

std::string comparisonRows(const std::vector<ComparisonRow>& rows) {
    std::string out = "[";
    for (std::size_t i = 0; i < rows.size(); ++i)
        out += (i ? "," : "") + std::string("{\"cells\":") + quotedList(rows[i].cells) +
               ",\"marked\":" + (rows[i].marked ? "true" : "false") + "}";
    return out + "]";
}

class Session {
  public:
    Session() : program_(box_, controls_) {
        program_.activate();
        files_.startedNew();
    }

    // The text box as the page's textarea holds it: every line ended by a newline.
    std::string text() const { return box_.text(); }
    int lineCount() const { return box_.count(); }
    // The user's typing, taken into the box before the next command, as the
    // window's editor is the box itself.
    void setText(const std::string& text) { box_.setText(text); }

    // A file put in the page's file system by the page: read by the core's loader.
    // A CSV list, a JSON network or DIMACS lines (by the extension) opens as the
    // network text it stands for, a new text, as in the window.
    std::string open(const std::string& path) {
        const NetworkFormat form = networkFormatOfPath(path);
        if (form == NetworkFormat::text) return outcome(program_.open(path));
        InputOptions options;
        options.precision = program_.requestedPrecision();
        options.limits = program_.limits();
        options.language = program_.messageLanguage();
        const LoadedFile file = loadFile(path, options.language);
        if (!file.ok) return outcome(file);
        if (askedEnds_) {
            options.source = askedEnds_->source;
            options.sink = askedEnds_->sink;
            options.resource = askedEnds_->resource;
            options.asked = true;
            askedEnds_.reset();
        }
        const NamedNetworkRead read = readNamedNetwork(file.text, form, options);
        if (read.endsMissing)
            return "{\"ok\":false,\"endsMissing\":true,\"message\":\"\",\"line\":0}";
        if (!read.ok) return outcome(read);
        otherForm_ = true;
        return outcome(program_.openText(writeNetwork(read.network, NetworkFormat::text)));
    }
    // A CSV list's source, sink and resource as the user answered the page's
    // question, for the next open only.
    void setAskedEnds(const std::string& source, const std::string& sink,
                      const std::string& resource) {
        askedEnds_ = AskedEnds{source, sink, resource};
    }
    // The question's words: {"title", "text", "source", "sink", "resource"}.
    std::string endsQuestion() const {
        const EndsQuestion words = korvel::endsQuestion(language_);
        return "{\"title\":" + quoted(words.title) + ",\"text\":" + quoted(words.text) +
               ",\"source\":" + quoted(words.source) + ",\"sink\":" + quoted(words.sink) +
               ",\"resource\":" + quoted(words.resource) + "}";
    }
    std::string repeat() { return outcome(program_.repeat()); }
    void clear() {
        program_.clear();
        files_.cleared();
    }
    bool canUndoClear() const { return program_.canUndoClear(); }
    void undoClear() {
        program_.undoClear();
        files_.clearUndone();
    }

    // The file session: the name of the file last opened, the typing and the
    // report not yet saved, and the name a download gets. The page never
    // writes to the file it read, so a report that file held is not taken
    // back into it: its download is named as any report's.
    void fileOpened(const std::string& name) {
        // A network read from another form is a new text: its download is no copy of that file.
        if (otherForm_)
            files_.startedNew();
        else
            files_.opened(name, false);
        otherForm_ = false;
    }
    void fileSaved() { files_.savedCopy(); }
    void fileStartedNew() { files_.startedNew(); }
    bool typedInBox() { return files_.typedInBox(); }
    std::string fileName() const { return files_.fileName(); }
    bool typed() const { return files_.typed(); }
    bool unsavedWork() const { return files_.unsavedWork(); }
    bool unsavedReport() const { return files_.unsavedReport(); }
    std::string suggestedName() const { return files_.suggestedName(language_); }
    // "Повторить в двойной точности": the single-precision report kept above the new one.
    std::string repeatInDouble() { return outcome(program_.repeatInDouble()); }
    bool hasNetwork() const { return program_.hasNetwork(); }
    // One press of Continue: a text edited since the read is read first, its
    // refusal or notice handed back as Repeat's.
    std::string continuePress() { return outcome(program_.continuePress()); }
    // Once before the first slice of a run to the end: the same read of an
    // edited text; refused, nothing may run.
    std::string startRun() { return outcome(program_.startRun()); }
    bool textEdited() const { return program_.textEdited(); }
    // Whether the text on screen (the box without the program's lines) reads
    // as a network: a refusal shown of it then no longer holds.
    bool textReads() const { return program_.textReads(); }
    // Passes of a run to the end for about `milliseconds`; whether the run goes on.
    bool runSlice(double milliseconds) {
        const double start = emscripten_get_now();
        bool goOn = true;
        while (goOn) {
            goOn = program_.pass();
            if (emscripten_get_now() - start >= milliseconds) break;
        }
        program_.announce();
        return goOn;
    }
    void check() { program_.check(); }
    void back() { program_.back(); }
    // "Вернуться к этому проходу": as many presses of Back as bring the pass back.
    void backTo(int pass) { program_.backTo(pass); }
    bool canGoBack() const { return program_.canGoBack(); }

    void setIntermediate(bool on) { controls_.intermediate = on; }
    void setStepMode(bool step) { controls_.runMode = step ? RunMode::step : RunMode::toEnd; }
    void setDoublePrecision(bool on) {
        program_.setPrecision(on ? Precision::precise : Precision::single);
    }

    int iteration() const { return program_.iteration(); }
    bool computing() const { return program_.computing(); }
    std::string counter() const { return controls_.iteration; }
    // The status in the page's language, whichever language the report speaks.
    std::string status() const { return statusIn(controls_.status, language_); }

    // The page's language ("ru" or "en"): its messages, the verdict, the
    // comparison and the status. The report keeps its own choice, as in the
    // window: a person reading an English page may still want the report that
    // the course's materials show in Russian.
    void setLanguage(const std::string& code) {
        language_ = languageNamed(code).value_or(Language::russian);
        program_.setMessageLanguage(language_);
    }
    // The report's language; a change shows in the lines written after it and
    // in the status.
    void setReportLanguage(const std::string& code) {
        program_.setReportLanguage(languageNamed(code).value_or(Language::russian));
    }
    std::string reportLanguage() const { return codeOfLanguage(program_.reportLanguage()); }
    bool checkEnabled() const { return controls_.checkEnabled; }
    bool doublePrecision() const { return program_.precision() == Precision::precise; }
    bool doubleRequested() const { return program_.requestedPrecision() == Precision::precise; }

    // The end verdict as the window's status bar gives it: a wrong or unjudged
    // answer, or a right one's rounding notes, in the verdict's own words.
    std::string verdict() const {
        const auto& verdict = program_.verdict();
        if (!verdict) return "{\"ended\":false}";
        return "{\"ended\":true,\"optimal\":" + std::string(verdict->optimal() ? "true" : "false") +
               ",\"text\":" + quoted(verdictText(*verdict, language_)) + ",\"precisionMayHelp\":" +
               (precisionMayHelp(*verdict, program_.precision()) ? "true" : "false") + "}";
    }

    // The timeline: the kept passes, first to latest, from their records alone.
    std::string timeline() const {
        const Timeline shown = timelineOf(program_, language_, separator_);
        return "{\"first\":" + std::to_string(shown.first) +
               ",\"passes\":" + quotedList(shown.captions) + "}";
    }

    // The results table of a kept pass (-1: the latest), with its headings.
    std::string table(int pass) const {
        if (program_.latestPass() < 0)
            return "{\"pass\":-1," + resultsJson(ResultsRows{}, language_) + "}";
        const int chosen = program_.keepsPass(pass) ? pass : program_.latestPass();
        return program_.visitPassModel(chosen, [&](const auto& model) {
            return "{\"pass\":" + std::to_string(chosen) + "," +
                   resultsJson(resultsRows(model, language_, separator_), language_) + "}";
        });
    }

    // The report line where a kept pass's block starts, -1 if none.
    int passLine(int pass) const {
        return program_.keepsPass(pass) ? program_.firstLineOfPass(pass) : -1;
    }

    // The kept pass whose report block holds a line of the box, -1 if none.
    int passAt(int line) const { return program_.passOfLine(line); }

    // "Сравнить с ЛП": the method beside GLPK's optimum, as the window's dialog shows it.
    std::string comparison() const {
        const ComparisonView view = comparisonView(program_, language_, separator_);
        return "{\"verdict\":" + quotedList(view.verdict) +
               ",\"totalHeadings\":" + quotedList(view.totalHeadings) +
               ",\"arcHeadings\":" + quotedList(view.arcHeadings) +
               ",\"nodeHeadings\":" + quotedList(view.nodeHeadings) +
               ",\"totals\":" + comparisonRows(view.totals) +
               ",\"arcs\":" + comparisonRows(view.arcs) +
               ",\"nodes\":" + comparisonRows(view.nodes) + ",\"note\":" + quoted(view.note) + "}";
    }

    // The box without the lines the program appended: what the user typed or opened.
    std::string typedText() const { return program_.report().typedText(); }

    std::string openText(const std::string& text) { return outcome(program_.openText(text)); }

    // "Поделиться": the page's address with the typed network and the run's settings.
    std::string link(const std::string& page, bool precise, bool stepMode, int pass) const {
        LinkSettings settings;
        settings.precision = precise ? Precision::precise : Precision::single;
        settings.mode = stepMode ? RunMode::step : RunMode::toEnd;
        settings.reportLanguage = program_.reportLanguage();
        settings.pass = pass;
        return networkLink(page, typedText(), settings);
    }
    // "Новое упражнение…": {"ok","message","text"}, the order's refusal in the
    // page's language; `end` is "resource", "no-step" or "" for either.
    std::string generateExercise(int nodes, int arcs, const std::string& seed, int minSteps,
                                 bool cycle, const std::string& end, int maxPasses,
                                 bool precise) const {
        ExerciseOrder order;
        order.nodes = nodes;
        order.arcs = arcs;
        std::from_chars(seed.data(), seed.data() + seed.size(), order.seed);
        order.minSteps = minSteps;
        order.cycle = cycle;
        if (end == "resource") order.end = EndReason::resourceUsed;
        if (end == "no-step") order.end = EndReason::finished;
        order.maxPasses = maxPasses;
        order.precision = precise ? Precision::precise : Precision::single;
        const Exercise exercise = korvel::generateExercise(order, language_);
        return std::string("{\"ok\":") + (exercise.ok ? "true" : "false") +
               ",\"message\":" + quoted(exercise.message) + ",\"text\":" + quoted(exercise.text) +
               "}";
    }
    // An address read as a link, its refusal in the page's language:
    // {"carriesNetwork","ok","message","text","precision","mode","lang","pass"},
    // a setting the link leaves out as "".
    std::string readLink(const std::string& address) const {
        const OpenedLink link = korvel::readLink(address, language_);
        const LinkSettings& settings = link.settings;
        const auto name = [](bool given, const char* value) { return quoted(given ? value : ""); };
        return std::string("{\"carriesNetwork\":") + (link.carriesNetwork ? "true" : "false") +
               ",\"ok\":" + (link.ok ? "true" : "false") + ",\"message\":" + quoted(link.message) +
               ",\"text\":" + quoted(link.text) + ",\"precision\":" +
               name(settings.precision.has_value(),
                    settings.precision == Precision::precise ? "double" : "single") +
               ",\"mode\":" +
               name(settings.mode.has_value(), settings.mode == RunMode::toEnd ? "toEnd" : "step") +
               ",\"lang\":" +
               name(settings.reportLanguage.has_value(),
                    codeOfLanguage(settings.reportLanguage.value_or(Language::russian))) +
               ",\"pass\":" + std::to_string(settings.pass) + "}";
    }

    // The picture of a kept pass (-1: the latest) as SVG, legend and caption
    // above, as korvel-cli's --picture writes it. dot lays a network out once;
    // its passes keep the places.
    // One of the window's words in the page's language; clearWords() goes back
    // to the words as written.
    void addWord(const std::string& context, const std::string& written, const std::string& shown) {
        windowWords()[{context, written}] = shown;
        picture::setTranslator(&word);
    }
    void clearWords() {
        windowWords().clear();
        picture::setTranslator(nullptr);
    }

    // The handout of the box's network, as korvel-cli --handout and the window's
    // print make it: {"ok":true,"html":…}, or {"ok":false,"refusal":…} for a text
    // that does not read. `kind` "exercise" or "key", `paper` "a4" or "letter",
    // `marked` the passes to draw as a person lists them.
    std::string handout(const std::string& kind, const std::string& title, const std::string& paper,
                        const std::string& marked) const {
        HandoutOrder order;
        order.kind = kind == "exercise" ? HandoutKind::exercise : HandoutKind::key;
        order.title = title;
        order.paper = paper == "letter" ? Paper::letter : Paper::a4;
        order.markedPasses = passesListed(marked);
        order.language = program_.reportLanguage();
        order.messages = language_;
        order.separator = separator_;
        order.precision =
            program_.hasNetwork() ? program_.precision() : program_.requestedPrecision();
        order.limits = program_.limits();
        picture::LayoutCache layouts;
        // The pictures of the other fronts' handouts: numbers with a point.
        const HandoutPicture pictureOf = [&](const Program& run, int pass) {
            return run.visitPassModel(pass, [&](const auto& model) {
                return picture::svgOf(
                    picture::drawPicture(picture::pictureOf(model, layouts, ".")));
            });
        };
        Handout made;
        const Outcome outcome = makeHandout(box_.text(), order, pictureOf, made);
        if (!outcome.ok) return "{\"ok\":false,\"refusal\":" + quoted(outcome.message) + "}";
        return "{\"ok\":true,\"html\":" + quoted(handoutHtml(made)) + "}";
    }

    std::string pictureSvg(int pass) {
        picture::Picture shown;
        if (program_.phase() == Phase::ended && program_.iteration() == 0) {
            shown.caption = word("NetworkView", "Сеть не прочитана");
        } else {
            // A pass of the same network: its layout is the one kept.
            const int chosen = pass >= 0 && program_.keepsPass(pass) ? pass : program_.latestPass();
            const auto draw = [&](const auto& model) { return pictureShown(model); };
            shown = chosen < 0 ? program_.visitCurrentModel(draw)
                               : program_.visitPassModel(chosen, draw);
        }
        return picture::svgOf(picture::drawPicture(shown));
    }

    // "Только дерево меток и путь" (Ctrl+T): the picture shows only the label
    // tree of the pass on view and its path or cycle, laid out anew for each
    // pass. A large network turns it on when it is drawn first.
    void setTreeView(bool on) { treeView_ = on; }
    bool treeView() const { return treeView_; }

    // The explanation of a kept pass (-1: the latest) as the window's tab shows
    // it: the pass's heading, then the text in pieces, a piece naming an arc, a
    // node or the resource (kind and number) or nothing, the limit's piece
    // marked; before the first pass, the window's line about what comes here.
    std::string explanation(int pass) const {
        const int shown = pass < 0 ? program_.latestPass() : pass;
        const Explanation said = program_.explanation(shown, language_);
        if (said.text.empty()) {
            const char* note =
                "Сеть прочитана. Здесь будет объяснен каждый проход: нажмите "
                "«Продолжить» (F8).";
            return std::string("{\"pass\":-1,\"heading\":\"\",\"pieces\":[],\"note\":") +
                   quoted(program_.hasNetwork() ? word("ExplanationView", note) : "") + "}";
        }
        return "{\"pass\":" + std::to_string(shown) +
               ",\"heading\":" + quoted(explanationHeading(shown)) +
               ",\"pieces\":" + explanationPieces(said) + ",\"note\":\"\"}";
    }

    // The run plot under the timeline as SVG, the pass on view (-1: the latest)
    // marked; the page scales it to its width.
    std::string runPlotSvg(int onView) const {
        std::vector<picture::PlotPoint> points;
        for (const PassPoint& p : runSeries(program_))
            points.push_back({p.pass, p.inputFlow, p.outputFlow, p.cost, p.theta});
        const int marked = onView >= 0 && program_.keepsPass(onView) ? onView : -1;
        return picture::svgOf(picture::runPlotDrawing(points, marked, 320, 150));
    }

    // What the number at a place of the report is, as the window's status bar
    // names it; `column` in UTF-16 units, as the textarea counts.
    std::string nameAt(int line, int column) const {
        return program_.nameAt(line, column, language_);
    }

    // The network table: the header and arc lines of the box as cells, each with
    // the reader's words for it (empty where the reader takes it).
    std::string networkTable() const {
        const NetworkText network = networkText();
        std::string out = "{\"nodes\":" + std::to_string(network.nodeCount()) + ",\"rows\":[";
        for (int row = 0; row <= network.rows(); ++row) {
            out += row ? ",[" : "[";
            for (int field = 0; field < NetworkText::fieldCount; ++field)
                out += (field ? ",{\"text\":" : "{\"text\":") + quoted(network.cell(row, field)) +
                       ",\"refusal\":" + quoted(network.refusal(row, field)) + "}";
            out += "]";
        }
        return out + "]}";
    }
    // A text as it is typed into a cell, before it is written anywhere.
    std::string cellRefusal(int row, int field, const std::string& text) const {
        return networkText().refusal(row, field, text);
    }
    // A node beyond m typed into a node's cell: the m to offer, else 0.
    int nodesToHold(int row, int field, const std::string& text) const {
        return networkText().nodesToHold(row, field, text);
    }

    // The table's edits. Each leaves the box as it is and hands back the box's
    // whole text with the edit made, for the page to put in the text box as an
    // edit of its own (so the box's undo takes it back); a refused edit hands back
    // why instead.
    std::string setCell(int row, int field, const std::string& text, bool raiseNodes) const {
        const NetworkText network = networkText();
        std::vector<CellText> cells;
        // n is the table's to count: a header typed field by field gets it
        // before S, so that S does not land in n's place.
        if (row == 0 && field > 1 && network.line(0).fields.size() == 1)
            cells.push_back({0, 1, std::to_string(network.rows())});
        cells.push_back({row, field, text});
        const int nodes = raiseNodes ? network.nodesToHold(row, field, text) : 0;
        if (nodes > 0) cells.push_back({0, 0, std::to_string(nodes)});
        return edited(network.setCells(cells));
    }
    // A new arc before row `at` (the rows after it move down), from the source to the sink.
    std::string addArc(int at) const {
        const NetworkText network = networkText();
        return edited(network.addArc(at, network.newArcFields()));
    }
    std::string deleteArc(int row) const { return edited(networkText().deleteArc(row)); }
    std::string moveArc(int row, int to) const { return edited(networkText().moveArc(row, to)); }
    // "Сохранить таблицу как CSV": the table of a kept pass (-1: the latest) with a
    // decimal point, as the window writes it.
    std::string tableCsv(int pass) const {
        const int chosen = program_.keepsPass(pass) ? pass : program_.latestPass();
        ResultsRows rows;
        if (program_.keepsPass(chosen))
            rows = program_.visitPassModel(
                chosen, [&](const auto& model) { return resultsRows(model, language_, "."); });
        return resultsCsv(rows, language_);
    }
    // A download's name as the window suggests it: "example-pass-12.svg", the
    // network and the pass on view (-1: the current one).
    std::string passFileName(int pass, const std::string& suffix) const {
        const int shown = pass >= 0 && program_.keepsPass(pass) ? pass : program_.iteration();
        return files_.networkName() + "-pass-" + std::to_string(shown) + "." + suffix;
    }
    // "Большие сети (до 5000 узлов)": the reader's limits from the next read.
    void setLargeNetworks(bool on) { program_.setLimits(on ? largeLimits : classicLimits); }
    bool largeNetworks() const { return program_.limits() == largeLimits; }

    // "Новая сеть": the window's template.
    static std::string newNetwork() { return newNetworkText(); }

  private:
    static std::string outcome(const Outcome& result) {
        return "{\"ok\":" + std::string(result.ok ? "true" : "false") +
               ",\"message\":" + quoted(result.message) +
               ",\"line\":" + std::to_string(result.line) + "}";
    }

    // "Проход 5. " in the window's words; its bold is the page's to draw.
    static std::string explanationHeading(int pass) {
        std::string heading = word("ExplanationView", "<b>Проход %1.</b> ");
        for (const char* tag : {"<b>", "</b>"})
            if (const auto at = heading.find(tag); at != std::string::npos)
                heading.erase(at, std::string(tag).size());
        if (const auto at = heading.find("%1"); at != std::string::npos)
            heading.replace(at, 2, std::to_string(pass));
        return heading;
    }

    static std::string explanationPieces(const Explanation& said) {
        using Kind = ExplanationSpan::Kind;
        const std::string& text = said.text;
        std::string out = "[";
        std::size_t at = 0;
        const auto piece = [&](std::size_t begin, std::size_t end, const ExplanationSpan* span) {
            if (end <= begin) return;
            out += (out.size() > 1 ? "," : "") + std::string("{\"text\":") +
                   quoted(text.substr(begin, end - begin));
            if (span != nullptr)
                out += std::string(",\"kind\":") +
                       (span->kind == Kind::arc    ? "\"arc\""
                        : span->kind == Kind::node ? "\"node\""
                                                   : "\"resource\"") +
                       ",\"number\":" + std::to_string(span->number) +
                       ",\"limit\":" + (span->limit ? "true" : "false");
            out += "}";
        };
        for (const ExplanationSpan& span : said.spans) {
            if (span.begin < at || span.begin + span.length > text.size()) continue;
            piece(at, span.begin, nullptr);
            piece(span.begin, span.begin + span.length, &span);
            at = span.begin + span.length;
        }
        piece(at, text.size(), nullptr);
        return out + "]";
    }

  public:
    // Practice, as the window's panel: the parts to answer for the coming
    // pass with their captions and the outcomes to choose from, in the page's
    // language; `newPass` when its fields start empty again.
    std::string practiceForm() {
        const bool newPass = practice_.follow(program_, &box_);
        std::string parts = "[";
        for (const std::string& key : practice_.panelKeys())
            parts += (parts.size() > 1 ? "," : "") + std::string("{\"key\":") + quoted(key) +
                     ",\"caption\":" + quoted(partCaption(key, language_)) + "}";
        std::string outcomes = "[";
        for (const OutcomeChoice& choice : outcomeChoices(practice_.labelling(), language_))
            outcomes += (outcomes.size() > 1 ? "," : "") + std::string("{\"kind\":") +
                        quoted(choice.kind) + ",\"caption\":" + quoted(choice.caption) + "}";
        return "{\"coming\":" + std::to_string(practice_.coming()) +
               ",\"newPass\":" + (newPass ? "true" : "false") +
               ",\"labelling\":" + (practice_.labelling() ? "true" : "false") +
               ",\"parts\":" + parts + "],\"outcomes\":" + outcomes +
               "],\"revealable\":" + (practice_.revealable() ? "true" : "false") +
               ",\"score\":" + quoted(practice_.record().scoreLine(language_)) + "}";
    }
    // Grades the answers typed (a line a field: its key, a tab, its text) to
    // the coming pass; whether it may run, and each part in words.
    std::string practiceGrade(const std::string& typed) {
        std::vector<std::pair<std::string, std::string>> fields;
        for (const std::string& line : splitLines(typed)) {
            const auto tab = line.find('\t');
            if (tab != std::string::npos)
                fields.emplace_back(line.substr(0, tab), line.substr(tab + 1));
        }
        const int coming = practice_.coming();
        const bool runs = practice_.grade(program_, fields, language_, separator_);
        // Nothing graded: nothing to run, or a pass the plan does not ask.
        const auto& last = practice_.last();
        return practiceGraded(runs, last && last->iteration == coming);
    }
    // "Показать": the last grading's answers; the pass may run.
    std::string practiceReveal() {
        practice_.reveal();
        return practiceGraded(false, true);
    }
    // The score into the report, at the end of a practice run.
    void practiceScore() { writeScore(program_, practice_.record()); }
    // The answers of the last grading as korvel-cli reads them, for the page's test.
    std::string practiceAnswers(const std::string& typed) const {
        std::vector<std::pair<std::string, std::string>> fields;
        for (const std::string& line : splitLines(typed)) {
            const auto tab = line.find('\t');
            if (tab != std::string::npos)
                fields.emplace_back(line.substr(0, tab), line.substr(tab + 1));
        }
        std::string out = "{\"iteration\":" + std::to_string(practice_.coming());
        for (const PartAnswer& answer :
             typedAnswers(program_, practice_.labelling(), fields, practice_.plan()))
            out += "," + quoted(answer.key) + ":" +
                   (answer.list ? quotedList(answer.items)
                                : quoted(answer.items.empty() ? "" : answer.items.front()));
        return out + "}";
    }

  private:
    std::string practiceGraded(bool runs, bool graded) const {
        if (!graded)
            return "{\"graded\":false,\"runs\":" + std::string(runs ? "true" : "false") + "}";
        const auto& last = practice_.last();
        std::string parts = "[";
        if (last)
            for (const PartGrade& part : last->parts)
                parts += (parts.size() > 1 ? "," : "") + std::string("{\"key\":") +
                         quoted(part.key) + ",\"right\":" + (part.right ? "true" : "false") +
                         ",\"words\":" + quoted(gradeWords(part, language_)) +
                         ",\"caption\":" + quoted(partCaption(part.key, language_)) +
                         ",\"answer\":" + quoted(answerWords(part, language_)) + "}";
        return "{\"graded\":true,\"runs\":" + std::string(runs ? "true" : "false") +
               ",\"shown\":" + (practice_.revealed() || runs ? "true" : "false") +
               ",\"iteration\":" + std::to_string(last ? last->iteration : 0) +
               ",\"right\":" + std::to_string(last ? last->right() : 0) + ",\"parts\":" + parts +
               "],\"mistakes\":" + quotedList(practice_.mistakes()) +
               ",\"revealable\":" + (practice_.revealable() ? "true" : "false") +
               ",\"score\":" + quoted(practice_.record().scoreLine(language_)) + "}";
    }

    // The cells' refusals in the page's language, as its other messages.
    NetworkText networkText() const {
        return NetworkText(box_, program_.requestedPrecision(), language_);
    }

    std::string edited(const TextEdit& edit) const {
        if (!edit.ok()) return "{\"ok\":false,\"refusal\":" + quoted(edit.refusal) + "}";
        std::vector<std::string> lines = box_.lines();
        applyEdit(lines, edit);
        std::string text;
        for (const std::string& line : lines) text += line + '\n';
        return "{\"ok\":true,\"text\":" + quoted(text) + "}";
    }

    // The picture of a pass in the view chosen: the whole network on the
    // layout kept for it, or the label tree and the path on one of their own;
    // what is too large to lay out is said instead, in the window's words.
    template <typename Model>
    picture::Picture pictureShown(const Model& model) {
        const picture::LaidOutNetwork network(model.tables.network);
        if (!seen_ || !picture::laidOutAlike(*seen_, network)) {
            seen_ = network;
            if (model.tables.network.nodeCount > picture::treeViewNodes) treeView_ = true;
        }
        picture::LayoutSettings settings;
        int size = model.tables.network.nodeCount;
        if (treeView_) {
            settings.arcsShown = model.treeAndPath();
            size = 0;
            for (const char arc : settings.arcsShown) size += arc ? 1 : 0;
        }
        if (size > picture::largestPicture) {
            picture::Picture said;
            said.caption = picture::substitute(
                treeView_ ? word("NetworkView",
                                 "Дерево меток и путь: %1 дуг, больше %2, — рисунок не строится")
                          : word("NetworkView",
                                 "Сеть из %1 узлов, больше %2, — рисунок не строится; "
                                 "дерево меток и путь: Ctrl+T"),
                {std::to_string(size), std::to_string(picture::largestPicture)});
            return said;
        }
        if (!treeView_) return picture::pictureOf(model, layouts_, separator_);
        if (!treeLayouts_.holds(network, settings))
            treeLayouts_.store(picture::layoutNetwork(network, settings));
        return picture::pictureOn(model, *treeLayouts_.current(), separator_);
    }

    MemoryTextBox box_;
    PageControls controls_;
    Program program_;
    FileSession files_{program_, box_};
    bool otherForm_ = false;  // the last open read a CSV, JSON or DIMACS file
    struct AskedEnds {
        std::string source, sink, resource;
    };
    std::optional<AskedEnds> askedEnds_;
    std::string separator_ = ".";
    Language language_ = Language::russian;
    picture::LayoutCache layouts_;
    picture::LayoutCache treeLayouts_;             // of the tree view's last pass
    std::optional<picture::LaidOutNetwork> seen_;  // the network drawn last
    bool treeView_ = false;
    Practice practice_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(korvel) {
    emscripten::class_<Session>("Session")
        .constructor<>()
        .function("text", &Session::text)
        .function("lineCount", &Session::lineCount)
        .function("setText", &Session::setText)
        .function("open", &Session::open)
        .function("setAskedEnds", &Session::setAskedEnds)
        .function("endsQuestion", &Session::endsQuestion)
        .function("repeat", &Session::repeat)
        .function("clear", &Session::clear)
        .function("canUndoClear", &Session::canUndoClear)
        .function("undoClear", &Session::undoClear)
        .function("fileOpened", &Session::fileOpened)
        .function("fileSaved", &Session::fileSaved)
        .function("fileStartedNew", &Session::fileStartedNew)
        .function("typedInBox", &Session::typedInBox)
        .function("fileName", &Session::fileName)
        .function("typed", &Session::typed)
        .function("unsavedWork", &Session::unsavedWork)
        .function("unsavedReport", &Session::unsavedReport)
        .function("suggestedName", &Session::suggestedName)
        .function("repeatInDouble", &Session::repeatInDouble)
        .function("hasNetwork", &Session::hasNetwork)
        .function("continuePress", &Session::continuePress)
        .function("startRun", &Session::startRun)
        .function("textEdited", &Session::textEdited)
        .function("textReads", &Session::textReads)
        .function("runSlice", &Session::runSlice)
        .function("check", &Session::check)
        .function("back", &Session::back)
        .function("backTo", &Session::backTo)
        .function("canGoBack", &Session::canGoBack)
        .function("setIntermediate", &Session::setIntermediate)
        .function("setStepMode", &Session::setStepMode)
        .function("setDoublePrecision", &Session::setDoublePrecision)
        .function("iteration", &Session::iteration)
        .function("computing", &Session::computing)
        .function("counter", &Session::counter)
        .function("status", &Session::status)
        .function("setLanguage", &Session::setLanguage)
        .function("setReportLanguage", &Session::setReportLanguage)
        .function("reportLanguage", &Session::reportLanguage)
        .function("checkEnabled", &Session::checkEnabled)
        .function("doublePrecision", &Session::doublePrecision)
        .function("doubleRequested", &Session::doubleRequested)
        .function("verdict", &Session::verdict)
        .function("timeline", &Session::timeline)
        .function("table", &Session::table)
        .function("passLine", &Session::passLine)
        .function("passAt", &Session::passAt)
        .function("comparison", &Session::comparison)
        .function("typedText", &Session::typedText)
        .function("openText", &Session::openText)
        .function("link", &Session::link)
        .function("readLink", &Session::readLink)
        .function("generateExercise", &Session::generateExercise)
        .function("addWord", &Session::addWord)
        .function("clearWords", &Session::clearWords)
        .function("pictureSvg", &Session::pictureSvg)
        .function("setTreeView", &Session::setTreeView)
        .function("treeView", &Session::treeView)
        .function("handout", &Session::handout)
        .function("explanation", &Session::explanation)
        .function("nameAt", &Session::nameAt)
        .function("runPlotSvg", &Session::runPlotSvg)
        .function("networkTable", &Session::networkTable)
        .function("cellRefusal", &Session::cellRefusal)
        .function("nodesToHold", &Session::nodesToHold)
        .function("setCell", &Session::setCell)
        .function("addArc", &Session::addArc)
        .function("deleteArc", &Session::deleteArc)
        .function("moveArc", &Session::moveArc)
        .function("tableCsv", &Session::tableCsv)
        .function("passFileName", &Session::passFileName)
        .function("setLargeNetworks", &Session::setLargeNetworks)
        .function("largeNetworks", &Session::largeNetworks)
        .function("practiceForm", &Session::practiceForm)
        .function("practiceGrade", &Session::practiceGrade)
        .function("practiceReveal", &Session::practiceReveal)
        .function("practiceScore", &Session::practiceScore)
        .function("practiceAnswers", &Session::practiceAnswers)
        .class_function("newNetwork", &Session::newNetwork);
}
