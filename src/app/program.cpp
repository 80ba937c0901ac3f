#include "app/program.h"

#include <memory>

#include "app/no_progress.h"
#include "app/node_names.h"
#include "app/report_names.h"
#include "network/file_loader.h"
#include "network/network_reader.h"
#include "report/check.h"
#include "report/number_format.h"
#include "report/report.h"

namespace korvel {

namespace {

// Whether a line opens a block of a report or a check, in either language: a
// saved run's report starts at the first such line after the network.
bool opensReport(std::string_view line) {
    static constexpr const char* headers[] = {
        labelsHeader,
        pathHeader,
        flowHeader,
        stepHeader,
        totalsHeader,
        finalFlowsHeader,
        finalPotentialsHeader,
        englishReport.labels,
        englishReport.path,
        englishReport.flow,
        englishReport.step,
        englishReport.totals,
        englishReport.finalFlows,
        englishReport.finalPotentials,
        optimalArcsHeader,
        nonOptimalArcsHeader,
        negativeCapacityLine,
        imbalanceHeader,
        optimalArcsHeaderEnglish,
        nonOptimalArcsHeaderEnglish,
        negativeCapacityLineEnglish,
        imbalanceHeaderEnglish,
        "Расчет в одинарной точности:",
        "Computed in single precision:",
    };
    for (const char* header : headers)
        if (line.starts_with(header)) return true;
    return false;
}

template <typename Real>
Computation<Real> freshComputation() {
    return Computation<Real>{};
}

}  // namespace

const char* precisionName(Precision precision) {
    return precision == Precision::single ? "single" : "double";
}

std::optional<Precision> precisionNamed(std::string_view name) {
    if (name == "single") return Precision::single;
    if (name == "double") return Precision::precise;
    return std::nullopt;
}

Program::Program(TextBox& box, Controls& controls)
    : box_(box), report_(box), controls_(controls), run_(freshComputation<float>()) {}

// The precision of the tables held now, which may differ from requested_ after setPrecision.
Precision Program::precision() const {
    return std::holds_alternative<Computation<float>>(run_) ? Precision::single
                                                            : Precision::precise;
}

int Program::iteration() const {
    return visitTables([](const auto& tables) { return tables.scratch.iteration; });
}

Phase Program::phase() const {
    return visitTables([](const auto& tables) { return tables.scratch.phase; });
}

const std::optional<EndVerdict>& Program::verdict() const {
    if (verdictDue_) {
        verdict_ = visitComputation([](const auto& run) {
            EndVerdict verdict = endVerdict(run.tables.network, run.tables.solution, {},
                                            &run.tables.scratch.nodeDelta);
            if (run.last.noProgress) verdict.stalledPasses = idlePassLimit;
            if (run.last.inputFlat) verdict.stalledPasses = flatPassLimit;
            return verdict;
        });
        verdictDue_ = false;
    }
    return verdict_;
}

PassKind Program::lastPass() const {
    return visitComputation([](const auto& run) { return run.last.kind; });
}

void Program::changed() {
    if (listener_) listener_();
}

void Program::announce() { changed(); }

void Program::setReportLanguage(Language language) {
    if (reportLanguage_ == language) return;
    reportLanguage_ = language;
    // Without a status nothing shown is in the report's language yet (no run,
    // no verdict): nothing to announce, as before the window is built.
    if (status_.empty()) return;
    status_ = statusIn(status_, language);
    controls_.showStatus(status_);
    changed();
}

void Program::setPrecision(Precision precision) {
    if (requested_ == precision) return;
    requested_ = precision;
    changed();
}

// Ends the computation without a result: counter 0, no status, no passes.
void Program::stop() {
    std::visit(
        [](auto& run) {
            run.tables.scratch.phase = Phase::ended;
            run.tables.scratch.iteration = 0;
            run.last = {};
            run.history.clear();
        },
        run_);
    report_.forget();
    verdict_.reset();
    verdictDue_ = false;
    checked_ = false;
    status_.clear();
    controls_.showStatus("");
    controls_.showIteration("0");
}

void Program::activate() {
    cleared_.reset();
    report_.clear();
    stop();
    changed();
}

void Program::clear() {
    Cleared before{
        report_.takeAll(), run_,          status_,    verdictDue_ || verdict_.has_value(),
        checked_,          checkEnabled_, hasNetwork_};
    stop();
    hasNetwork_ = false;
    enableCheck(false);
    cleared_ = std::move(before);
    changed();
}

void Program::undoClear() {
    if (!cleared_) return;
    Cleared before = std::move(*cleared_);
    cleared_.reset();
    run_ = std::move(before.run);
    report_.restore(before.box);
    status_ = std::move(before.status);
    verdict_.reset();
    verdictDue_ = before.verdictDue;
    checked_ = before.checked;
    hasNetwork_ = before.hasNetwork;
    enableCheck(before.checkEnabled);
    controls_.showIteration(integer(iteration()));
    controls_.showStatus(status_);
    changed();
}

Outcome Program::open(const std::string& path) {
    LoadedFile file = loadFile(path, messageLanguage_);
    // A file that does not load leaves the text, the run and the undo untouched, and the listener
    // is not called.
    if (!file.ok) return file;
    return openText(file.text);
}

Outcome Program::openText(std::string_view text) {
    cleared_.reset();
    report_.setText(text);
    Outcome result = read();
    if (result.ok && setAsideOldReport())
        result.message = say(messageLanguage_,
                             "Отчет, сохраненный в файле, убран из окна: расчет начнется с начала",
                             "The report saved in the file was taken out of the window: the run "
                             "starts from the beginning");
    changed();
    return result;
}

// The lines from the first that opens a report on, after the network's own
// lines and the notes between: the next run writes its own report there.
bool Program::setAsideOldReport() {
    const int arcs = visitTables([](const auto& tables) { return tables.network.arcCount; });
    for (int at = arcs + 1; at < box_.count(); ++at) {
        if (!opensReport(box_.line(at))) continue;
        // The blank line a block opens with is the report's too.
        while (at - 1 > arcs && box_.lineIs(at - 1, "")) --at;
        report_.dropTail(at);
        return true;
    }
    return false;
}

Outcome Program::repeat() {
    Outcome result = reread();
    changed();
    return result;
}

Program::TypedText Program::typedText() const {
    TypedText text(box_);
    text.mine = report_.standing();
    std::size_t next = 0;
    for (int at = 0; at < box_.count(); ++at) {
        if (next < text.mine.size() && text.mine[next] == at)
            ++next;
        else
            text.lines.push_back(at);
    }
    return text;
}

// Repeat without the notice.
Outcome Program::reread() { return reread(typedText()); }

Outcome Program::reread(const TypedText& text) {
    // The text is read before anything goes: a refusal leaves the run, its
    // report and the counter as they were, and names the line where it stands.
    // Exactly the lines the program appended go, wherever the user's typing moved them.
    const auto removeReport = [&] {
        cleared_.reset();
        report_.removeAll();
    };
    if (text.count() == 0) {
        removeReport();
        return Outcome::success();
    }
    // What the reader needs is read before the report goes: the lines stay where they are.
    Outcome result = read(text, removeReport);
    if (!result.ok && result.line >= 0)
        result.line = result.line < text.count() ? text.lines[static_cast<std::size_t>(result.line)]
                                                 : text.lines.back() + 1;
    return result;
}

bool Program::textEdited() const {
    if (!hasNetwork_ || !box_.takesTyping()) return false;
    // As a rule the lines read still stand where they were read.
    bool standing = true;
    const std::string_view read = readText_;
    for (std::size_t at = 0, from = 0; at < readEnds_.size() && standing; from = readEnds_[at++])
        standing = box_.lineIs(static_cast<int>(at), read.substr(from, readEnds_[at] - from));
    if (standing) return false;
    // Else the text as Repeat would read it: another network, or none.
    const TypedText text = typedText();
    return visitTables([&](const auto& tables) {
        using Real = std::remove_cvref_t<decltype(tables.network.resource)>;
        const auto typed = std::make_unique<Network<Real>>();
        if (!readNetwork(text, *typed, messageLanguage_, limits_).ok) return true;
        return !sameNodesAndArcs(*typed, tables.network) ||
               typed->resource != tables.network.resource;
    });
}

bool Program::textReads() const {
    const TypedText text = typedText();
    if (text.count() == 0) return false;
    const auto reads = [&](auto network) {
        return readNetwork(text, *network, messageLanguage_, limits_).ok;
    };
    return requested_ == Precision::single ? reads(std::make_unique<Network<float>>())
                                           : reads(std::make_unique<Network<double>>());
}

Outcome Program::readIfEdited() {
    if (!textEdited()) return Outcome::success();
    const TypedText text = typedText();
    if (text.count() == 0) return Outcome::refused(emptyTextMessage(messageLanguage_), 0);
    Outcome result = reread(text);
    if (result.ok)
        result.message = say(messageLanguage_, "Текст сети изменён — сеть прочитана заново",
                             "The network text was changed: the network was read again");
    return result;
}

Outcome Program::startRun() {
    Outcome result = readIfEdited();
    if (result.ok && !result.message.empty()) changed();
    return result;
}

Outcome Program::repeatInDouble() {
    // The single-precision report: the program's lines, not what the user typed among them.
    std::vector<std::string> earlier;
    if (hasNetwork_)
        for (int at : report_.standing()) earlier.push_back(box_.line(at));
    requested_ = Precision::precise;
    Outcome result = reread();
    if (result.ok && hasNetwork_) {
        if (!earlier.empty()) {
            // The earlier report stays above the new one, both under a heading,
            // and goes with the run (Repeat takes it away as the program's own).
            ReportDocument::Writer& out = report_.writer();
            out.add(say(reportLanguage_,
                        "Расчет в одинарной точности:", "Computed in single precision:"));
            for (const std::string& line : earlier) out.add(line);
            out.add(say(reportLanguage_,
                        "Расчет в двойной точности:", "Computed in double precision:"));
            report_.keep(out);
        }
        while (computing()) pass();
    }
    changed();
    return result;
}

Outcome Program::read() {
    // A refused text leaves the old tables as they were; the box no longer shows
    // their network, so the computation stops.
    Outcome result = read(box_, {});
    if (!result.ok) {
        stop();
        // Nothing to check until a network is read: the tables are not the text's.
        hasNetwork_ = false;
        enableCheck(false);
    }
    return result;
}

// A network is read from `text` into tables of the precision asked for, and
// only a text that reads replaces the computation, after `taken` has run.
Outcome Program::read(const TextBox& text, const std::function<void()>& taken) {
    const auto readInto = [&](auto fresh) -> Outcome {
        using Run = decltype(fresh);
        Run* target = std::get_if<Run>(&run_);
        Run candidate = std::move(fresh);
        if (target != nullptr) candidate.tables = target->tables;
        ReadResult result = readNetwork(text, candidate.tables, messageLanguage_, limits_);
        if (!result.ok) return result;
        // The lines read, before `taken` may change the box that `text` shows.
        readText_.clear();
        readEnds_.clear();
        for (int at = 0; at <= candidate.tables.network.arcCount; ++at) {
            text.appendLine(at, readText_);
            readEnds_.push_back(readText_.size());
        }
        nodeNames_ = nodeNamesOf(text, candidate.tables.network.arcCount,
                                 candidate.tables.network.nodeCount);
        if (taken) taken();
        candidate.last = {};
        candidate.history.start(candidate.tables, checkEnabled_);
        report_.forget();
        report_.openBlock();
        run_ = std::move(candidate);
        return Outcome::success();
    };
    Outcome result = requested_ == Precision::single ? readInto(freshComputation<float>())
                                                     : readInto(freshComputation<double>());
    if (!result.ok) return result;
    hasNetwork_ = true;
    ++runsStarted_;
    verdict_.reset();
    verdictDue_ = false;
    checked_ = false;
    status_ = startStatus(reportLanguage_);
    controls_.showIteration("0");
    controls_.showStatus(status_);
    return result;
}

bool Program::pass() {
    const bool intermediate = controls_.intermediateResults();
    std::visit(
        [&](auto& run) {
            if (historyKept_ && recentPasses_ > 0 && !run.history.empty() &&
                run.history.latest() - run.history.first() >= recentPasses_) {
                // The lines before it are forgotten with the passes.
                run.history.restart(run.tables, run.last, checkEnabled_);
                report_.forget();
                report_.openBlock();
            }
            ReportDocument::Writer& out = report_.writer(historyKept_);
            auto record = runPass(run.tables, out, intermediate, separator_, reportLanguage_);
            if (record.checkAvailable) enableCheck(true);
            if (record.kind == PassKind::none) return;
            cleared_.reset();
            controls_.showIteration(integer(record.iteration));
            if (record.ended()) {
                status_ = statusOf(record.end, reportLanguage_);
                controls_.showStatus(status_);
                verdictDue_ = true;
            }
            checked_ = false;
            run.last = record;
            if (historyKept_ && !run.history.empty()) {
                run.history.push(run.tables, record, checkEnabled_);
                report_.keepAsBlock(out);
            }
        },
        run_);
    return computing() && controls_.mode() == RunMode::toEnd;
}

Outcome Program::continuePress() {
    Outcome result = readIfEdited();
    if (!result.ok) return result;
    while (pass()) {
    }
    changed();
    return result;
}

void Program::check() {
    cleared_.reset();
    std::visit(
        [&](auto& run) {
            ReportDocument::Writer& out = report_.writer(historyKept_);
            writeCheck(out, run.tables.network, run.tables.solution, separator_, reportLanguage_);
            if (historyKept_ && !run.history.empty()) {
                run.history.checked();
                report_.keep(out);
            }
        },
        run_);
    checked_ = true;
    changed();
}

void Program::appendNote(std::string_view line) {
    if (!hasNetwork_) return;
    cleared_.reset();
    ReportDocument::Writer& out = report_.writer(historyKept_);
    out.add(line);
    report_.keep(out);
    changed();
}

void Program::enableCheck(bool enabled) {
    checkEnabled_ = enabled;
    controls_.setCheckEnabled(enabled);
}

bool Program::canGoBack() const {
    return visitComputation([](const auto& run) { return run.history.canGoBack(); });
}

// Everything as it was before the last pass: the tables, the record, the
// lines it appended (and the checks' after it), the counter, the status and the
// check button. The next pass then writes what it wrote before.
void Program::back() {
    if (!canGoBack()) return;
    takeBack();
    changed();
}

void Program::backTo(int pass) {
    if (!keepsPass(pass) || pass >= latestPass()) return;
    while (latestPass() > pass && canGoBack()) takeBack();
    changed();
}

void Program::takeBack() {
    cleared_.reset();
    std::visit(
        [&](auto& run) {
            report_.removeLastBlock();
            const auto& entry = run.history.back(run.tables);
            run.last = entry.record;
            checked_ = entry.checked;
            enableCheck(entry.checkEnabled);
            status_ = run.last.ended() ? statusOf(run.last.end, reportLanguage_)
                                       : startStatus(reportLanguage_);
            verdict_.reset();
            verdictDue_ = run.last.ended();
        },
        run_);
    controls_.showIteration(integer(iteration()));
    controls_.showStatus(status_);
}

bool Program::appendedLineStands() const {
    if (!hasNetwork_) return false;
    return report_.anyStanding();
}

int Program::firstPass() const {
    // An empty history gives 0 here and -1 from latestPass(), so a loop from first to latest makes
    // no turn.
    return visitComputation(
        [](const auto& run) { return run.history.empty() ? 0 : run.history.first(); });
}

int Program::latestPass() const {
    return visitComputation(
        [](const auto& run) { return run.history.empty() ? -1 : run.history.latest(); });
}

namespace {

// The explanation with each node it names by the node's name, where the
// network has names: the spans cover the names.
Explanation withNames(Explanation told, const std::vector<std::string>& names) {
    if (names.empty()) return told;
    std::vector<std::size_t> starts;  // each sentence's first byte in the text
    std::size_t at = 0;
    for (const std::string& sentence : told.sentences) {
        starts.push_back(at);
        at += sentence.size() + 1;
    }
    std::vector<long> growth(told.spans.size(), 0);
    for (std::size_t i = told.spans.size(); i-- > 0;) {
        ExplanationSpan& span = told.spans[i];
        if (span.kind != ExplanationSpan::Kind::node || span.number < 0 ||
            static_cast<std::size_t>(span.number) >= names.size())
            continue;
        const std::string& name = names[static_cast<std::size_t>(span.number)];
        told.text.replace(span.begin, span.length, name);
        std::size_t k = starts.size();
        while (k > 0 && starts[k - 1] > span.begin) --k;
        if (k > 0) told.sentences[k - 1].replace(span.begin - starts[k - 1], span.length, name);
        growth[i] = static_cast<long>(name.size()) - static_cast<long>(span.length);
        span.length = name.size();
    }
    long shift = 0;
    for (std::size_t i = 0; i < told.spans.size(); ++i) {
        told.spans[i].begin =
            static_cast<std::size_t>(static_cast<long>(told.spans[i].begin) + shift);
        shift += growth[i];
    }
    return told;
}

}  // namespace

Explanation Program::explanation(int pass, Language language) const {
    return withNames(plainExplanation(pass, language), nodeNames_);
}

Explanation Program::plainExplanation(int pass, Language language) const {
    if (!keepsPass(pass)) return {};
    // Only the latest pass can have ended the run: nothing follows an end.
    const EndVerdict* ended = pass == latestPass() && verdict() ? &*verdict() : nullptr;
    return visitComputation([&](const auto& run) {
        const auto model = passModel(run.history.view(pass, run.tables), pass);
        if (!keepsPass(pass - 1))
            return explainPass(model, static_cast<decltype(&model)>(nullptr), separator_, ended,
                               language);
        const auto before = passModel(run.history.view(pass - 1, run.tables), pass - 1);
        return explainPass(model, &before, separator_, ended, language);
    });
}

std::string Program::nameAt(int line, int column, Language language) const {
    if (!hasNetwork_) return {};
    return visitComputation([&](const auto& run) -> std::string {
        const auto place = report_.placeOf(line);
        // Block 0 holds what came before the first pass: no pass wrote it.
        if (place.block <= 0 || !keepsPass(place.block)) return {};
        const std::string text = box_.line(line);
        const auto model = passModel(run.history.view(place.block, run.tables), place.block);
        return reportNumberName(model, place.line, text, utf8Offset(text, column), language);
    });
}

// A pass's lines are the history's block of the same number: the read opens block 0.
int Program::passOfLine(int line) const { return report_.blockAt(line); }

int Program::firstLineOfPass(int pass) const {
    const int line = report_.firstLineOf(pass);
    return line < 0 && pass == 0 ? 0 : line;
}

Snapshot Program::snapshot() const {
    Snapshot s;
    s.status = status_;
    s.precision = precision();
    visitTables([&](const auto& tables) {
        const auto& net = tables.network;
        const auto& sol = tables.solution;
        s.iteration = tables.scratch.iteration;
        s.phase = tables.scratch.phase;
        s.inputFlow = sol.inputFlow;
        s.outputFlow = sol.outputFlow;
        s.totalCost = sol.totalCost;
        // Arc numbers shift by one: the flow of arc 1 goes to index 0. Nodes count from 0 already
        // and keep their numbers.
        for (int j = 1; j <= net.arcCount; ++j) s.arcFlow.push_back(sol.arcFlow[j]);
        for (int v = 0; v < net.nodeCount; ++v) s.nodePotential.push_back(sol.nodePotential[v]);
    });
    return s;
}

}  // namespace korvel
