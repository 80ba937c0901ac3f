/*
 * Builds a printable handout in two stages. makeHandout() runs the network text through a Program
 * of its own, on a box in memory, and fills a Handout with ready strings; handoutHtml() then turns
 * that structure into an HTML page without running anything. An exercise needs from the run little
 * more than its number of passes, for the blank rows, while a key goes on to collect report lines,
 * explanations, pictures and the verdict. Words stay unescaped in the Handout and are escaped as
 * the page is written, whereas pictures go in as SVG markup.
 */
#include "app/handout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/controls.h"
#include "app/program.h"
#include "app/verdict.h"
#include "network/markup.h"
#include "network/text_measure.h"
#include "report/report.h"

namespace korvel {

namespace {

// The paper's size and the page's margin, in millimetres.
struct Sheet {
    double width;
    double height;
    // The name that the size property of the stylesheet's @page rule takes.
    const char* cssSize;
};
// Shared by the @page rule and textWidth(), so that the width the report is fitted to is the width
// the printed page has.
constexpr double margin = 15;
constexpr Sheet sheetOf(Paper paper) {
    return paper == Paper::a4 ? Sheet{210, 297, "A4"} : Sheet{215.9, 279.4, "letter"};
}

// The largest size of the report's lines, and the advance of a monospace
// character (DejaVu Sans Mono's 1233 units of 2048) with a little room to spare.
constexpr double largestReportSize = 9;
// 1233/2048 is about 0.602 of the font size, so 0.615 leaves about two percent spare on each line.
constexpr double monospaceAdvance = 0.615;
// 72 points and 25.4 millimetres to the inch, about 2.83 points to the millimetre.
constexpr double pointsPerMillimetre = 72 / 25.4;

// A stored number with the fewest decimals that read back as it, with the
// report's separator: a network's numbers as they were typed, mostly.
template <typename Real>
std::string shortNumber(Real value, const std::string& separator) {
    // NaN compares unequal even to itself, so the search below would never find a match for it;
    // infinities have no decimals to search either.
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // Room for the longest case: a double has up to 309 digits before the point, and a sign, the
    // point and 40 decimals bring that to 351.
    char buffer[400];
    const char* end = buffer;
    // Tries 0, 1, 2... decimals and stops at the first text that parses back to the same value. If
    // none does, the text with 40 decimals stands.
    for (int decimals = 0; decimals <= 40; ++decimals) {
        end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                            std::chars_format::fixed, decimals)
                  .ptr;
        // Parsed back as Real, not as double: a float 0.1 widens to 0.10000000149..., yet "0.1"
        // already reads back as the same float, so one decimal is enough.
        Real back = 0;
        std::from_chars(buffer, end, back);
        if (back == value) break;
    }
    std::string text(buffer, static_cast<std::size_t>(end - buffer));
    // to_chars writes a point whatever the locale, so this is the one place where the separator
    // comes in. A whole number has no point and stays as it is.
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

// An SVG document as an element of the page: without its XML declaration and doctype.
std::string inlineSvg(std::string_view svg) {
    // Whatever stands before the root element is dropped, because a declaration or doctype has no
    // place inside an HTML body. Text without an "<svg" gives an empty string.
    const auto start = svg.find("<svg");
    return start == std::string_view::npos ? std::string() : std::string(svg.substr(start));
}

// A template because visitTables() hands over the tables in the precision of the run. Every number
// is turned into text here, so that the Handout itself does not depend on Real.
template <typename Real>
void describeNetwork(const Network<Real>& net, const HandoutOrder& order, Handout& out) {
    const Language l = order.language;
    const std::string& s = order.separator;
    out.summary = {std::string(say(l, "Узлов: ", "Nodes: ")) + std::to_string(net.nodeCount),
                   std::string(say(l, "дуг: ", "arcs: ")) + std::to_string(net.arcCount),
                   std::string(say(l, "источник: ", "source: ")) + std::to_string(net.source),
                   std::string(say(l, "сток: ", "sink: ")) + std::to_string(net.sink),
                   std::string(say(l, "ресурс: ", "resource: ")) + shortNumber(net.resource, s)};
    out.networkHeadings = {
        say(l, "Дуга", "Arc"), say(l, "Из", "From"), say(l, "В", "To"), "c", "p", "k"};
    out.networkLegend = say(l, "c — пропускная способность, p — цена, k — коэффициент передачи.",
                            "c: the capacity, p: the price, k: the gain.");
    out.arcs.clear();
    // Arcs are numbered from 1 and the arrays are indexed by that number, so element 0 is not
    // read. The six cells of a row follow the order of networkHeadings.
    for (int j = 1; j <= net.arcCount; ++j) {
        const auto a = static_cast<std::size_t>(j);
        out.arcs.push_back({std::to_string(j), std::to_string(net.arcFrom[a]),
                            std::to_string(net.arcTo[a]), shortNumber(net.arcCapacity[a], s),
                            shortNumber(net.arcPrice[a], s), shortNumber(net.arcGain[a], s)});
    }
}

// Fills in what depends on the order alone. It runs before the network is read, so the captions
// are set even when the text is then refused.
void setWords(const HandoutOrder& order, Handout& out) {
    const Language l = order.language;
    out.kind = order.kind;
    out.paper = order.paper;
    out.language = l;
    out.title = order.title;
    const bool key = order.kind == HandoutKind::key;
    out.kindCaption = key ? say(l, "Решение", "Answer key") : say(l, "Упражнение", "Exercise");
    out.startCaption = say(l, "Сеть в начале расчета", "The network at the start");
    out.passCaption = say(l, "Итерация", "Iteration");
    out.endCaption = say(l, "Сеть в конце расчета", "The network at the end");
    // Five headings, to match the five cells that writeExercise() puts in each row; change both
    // together.
    out.blankHeadings = {say(l, "Итерация", "Iteration"),
                         say(l, "Метки или шаг потенциалов", "Labels or potentials step"),
                         say(l, "Путь и приращение потока", "Path and flow increment"),
                         say(l, "Потоки по дугам", "Arc flows"),
                         say(l, "Потенциалы узлов", "Node potentials")};
    out.footnote =
        key ? say(l,
                  "Отчет каждой итерации — в том виде, в каком его пишет Korvel; "
                  "рядом — пояснение словами.",
                  "Each iteration's report as Korvel writes it, told in words beside it.")
            : say(l,
                  "Рассчитайте поток наименьшей стоимости методом Джуэлла и заполните "
                  "таблицу по итерациям.",
                  "Compute the least-cost flow by Jewell's method and fill in the table "
                  "iteration by iteration.");
}

// Whether a line of the box begins the end's blocks: the empty line before the totals.
bool endsHere(const MemoryTextBox& box, int line, Language language) {
    // The bound is checked first, since the test looks one line ahead. An empty line alone is not
    // enough: the next one must begin with the word for totals in the report's language.
    return line + 1 < box.count() && box.view(line).empty() &&
           box.view(line + 1).starts_with(reportWords(language).totals);
}

// Every pass's lines, the end's blocks apart, and the check after them.
void collectReport(const Program& run, const MemoryTextBox& box, int checkFrom,
                   const HandoutOrder& order, Handout& out) {
    // Searches backwards from the last line before the check, so the last match wins. Without a
    // match, end stays at checkFrom: every line before the check may go to a pass and the totals
    // stay empty.
    int end = checkFrom;
    for (int line = checkFrom - 1; line >= 0; --line)
        if (endsHere(box, line, order.language)) {
            end = line;
            break;
        }
    // Every pass, the one whose only lines are the end's (no potentials step) too.
    const int first = std::max(1, run.firstPass());
    // Entries are made for all passes before any line is handed out, so pass p is found at index p
    // - first, and a pass without lines of its own still gets its heading and explanation.
    for (int pass = first; pass <= run.latestPass(); ++pass) {
        HandoutPass entry;
        entry.pass = pass;
        out.passes.push_back(std::move(entry));
    }
    for (int line = 0; line < end; ++line) {
        const int pass = run.passOfLine(line);
        // Lines that belong to no listed pass are skipped, which also keeps the index below in
        // range.
        if (pass < first || pass > run.latestPass()) continue;
        out.passes[static_cast<std::size_t>(pass - first)].report.emplace_back(box.view(line));
    }
    // Starts one past end to leave out the empty line that separates the totals.
    for (int line = end + 1; line < checkFrom; ++line) out.totals.emplace_back(box.view(line));
    for (int line = checkFrom; line < box.count(); ++line) out.check.emplace_back(box.view(line));
}

// No verdict gives an empty string, while a verdict whose text is empty is told as an optimal
// solution, so the two cases must stay apart.
std::string verdictWords(const Program& run, Language language) {
    const auto& verdict = run.verdict();
    if (!verdict) return {};
    const std::string text = verdictText(*verdict, language);
    return text.empty()
               ? std::string(say(language, "Решение оптимально.", "The solution is optimal."))
               : text;
}

}  // namespace

const char* handoutKindName(HandoutKind kind) {
    return kind == HandoutKind::exercise ? "exercise" : "key";
}
const char* paperName(Paper paper) { return paper == Paper::a4 ? "a4" : "letter"; }

// Any character other than a digit separates numbers, so "1, 3-5" gives 1, 3 and 5, not a range.
// Order and duplicates are kept; zero and numbers too large for an int are dropped.
std::vector<int> passesListed(std::string_view text) {
    std::vector<int> passes;
    long long number = -1;  // -1 between numbers
    const auto take = [&] {
        if (number > 0 && number <= std::numeric_limits<int>::max())
            passes.push_back(static_cast<int>(number));
        number = -1;
    };
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            const long long digit = c - '0';
            // The cap of 2^40 is above the int limit, so take() still rejects such a number, and
            // ten times the cap plus a digit fits in a long long, so a long row of digits cannot
            // overflow.
            number = number < 0 ? digit : std::min(number * 10 + digit, 1LL << 40);
        } else {
            take();
        }
    }
    // A number that ends the text has no separator after it to trigger take().
    take();
    return passes;
}

// In millimetres: 210 - 30 = 180 for A4 and 185.9 for letter.
double textWidth(Paper paper) { return sheetOf(paper).width - 2 * margin; }

double reportFontSize(std::size_t characters, double width) {
    // An empty line fits at any size, and the division below needs a count above zero.
    if (characters == 0) return largestReportSize;
    // For 100 characters on 180 mm: 510.24 points / 61.5 = 8.296, written as 8.29. For 90
    // characters the quotient is 9.21, and the largest size, 9, applies.
    const double size =
        width * pointsPerMillimetre / (static_cast<double>(characters) * monospaceAdvance);
    // Hundredths of a point, rounded down, so that the line still fits as written.
    return std::min(largestReportSize, std::floor(size * 100) / 100);
}

// Refuses when the text cannot be read, the run cannot start or it takes too many passes. The
// handout may be partly filled by then, so use it only when the outcome is ok.
Outcome makeHandout(std::string_view networkText, const HandoutOrder& order,
                    const HandoutPicture& picture, Handout& handout) {
    // Clears what an earlier call left, since passes, totals and check lines are appended.
    handout = Handout{};
    setWords(order, handout);
    MemoryTextBox box;
    FixedControls controls(true, RunMode::toEnd);
    Program run(box, controls);
    run.setDecimalSeparator(order.separator);
    // Must be the language that collectReport() searches with, or the line that begins the totals
    // would not be recognised. Refusals made here use order.messages, which may differ.
    run.setReportLanguage(order.language);
    run.setMessageLanguage(order.messages);
    run.setPrecision(order.precision);
    run.setLimits(order.limits);
    run.activate();
    if (Outcome read = run.openText(networkText); !read.ok) return read;
    // Taken before startRun(), so the tables describe the network as it was read.
    run.visitTables([&](const auto& tables) { describeNetwork(tables.network, order, handout); });
    // The picture callback may be empty, hence the test before each use; pass 0 stands for the
    // network at the start.
    if (picture) handout.startPicture = picture(run, 0);

    if (Outcome started = run.startRun(); !started.ok) return started;
    while (run.pass()) {
        // Tested after a pass that did not end the run: with mostPasses at 20, a run still going
        // after iteration 20 is refused, while one whose 20th pass ends it leaves the loop
        // normally.
        if (run.iteration() >= order.mostPasses)
            return Outcome::refused(
                std::string(say(order.messages, "Расчет длиннее ", "The run is longer than ")) +
                std::to_string(order.mostPasses) +
                say(order.messages, " итераций: для раздаточного материала он слишком велик.",
                    " iterations: too long for a handout."));
    }
    run.announce();
    // Must be read between announce() and check(): lines before this index come from the passes
    // and the end of the run, lines from it on come from the check.
    const int checkFrom = box.count();
    run.check();

    handout.blankRows = run.latestPass();
    handout.status = run.status();
    // An exercise leaves here, so no report lines, explanations, end picture or verdict, which
    // would give the solution away, get into its Handout.
    if (order.kind == HandoutKind::exercise) return Outcome::success();

    collectReport(run, box, checkFrom, order, handout);
    for (HandoutPass& pass : handout.passes) {
        pass.explanation = run.explanation(pass.pass, order.language).text;
        const bool marked = std::find(order.markedPasses.begin(), order.markedPasses.end(),
                                      pass.pass) != order.markedPasses.end();
        // Marks are looked up pass by pass, so a marked number that the run never reached has no
        // effect.
        if (marked && picture) pass.picture = picture(run, pass.pass);
    }
    if (picture) handout.endPicture = picture(run, run.latestPass());
    handout.verdict = verdictWords(run, order.language);
    return Outcome::success();
}

namespace {

// Declared ahead because writeArcs() calls it before its definition; the default for cls belongs
// to this declaration.
void writeTable(std::string& html, const std::vector<std::string>& headings,
                const std::vector<std::vector<std::string>>& rows, const char* cls = nullptr);

// A text as a string of the stylesheet: quotes, backslashes and line ends escaped.
std::string cssString(std::string_view text) {
    std::string out = "\"";
    // The blank after \A and \3C ends the escape; without it a following letter such as "b" would
    // be read as one more hexadecimal digit.
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else if (c == '\n' || c == '\r')
            out += "\\A ";
        else if (c == '<')
            out += "\\3C ";  // "</style>" in a title closes no element
        else
            out += c;
    }
    return out + "\"";
}

// A length of the stylesheet: two decimals and a point, whatever the locale.
std::string cssNumber(double value) {
    char buffer[64];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr;
    return {buffer, static_cast<std::size_t>(end - buffer)};
}

// The title goes through cssString() here and not through markupEscaped(), because HTML entities
// are not decoded inside a style element.
void writeStyle(std::string& html, const Handout& h) {
    const Sheet sheet = sheetOf(h.paper);
    // Each page numbered under the title, where the printer lays out page margins.
    html += "<style>\n@page { size: " + std::string(sheet.cssSize) +
            "; margin: " + cssNumber(margin) +
            "mm;\n  @bottom-right { content: " + cssString(h.title + " — ") +
            " counter(page) \" / \" counter(pages); font-family: 'DejaVu Sans', sans-serif; "
            "font-size: 8pt; color: #555; } }\n";
    // The child selectors strip borders from the outer arcs table alone, so the tables inside keep
    // theirs; they name tbody because the HTML parser adds one where writeArcs() writes none.
    // Report lines do not wrap, so their font size has to make them fit. The screen rule affects
    // viewing, not printing.
    html +=
        "body { font-family: 'DejaVu Sans', sans-serif; font-size: 10pt; margin: 0; color: #000; "
        "background: #fff; }\n"
        "h1 { font-size: 15pt; margin: 0 0 2mm 0; }\n"
        "h2 { font-size: 12pt; margin: 5mm 0 2mm 0; break-after: avoid; }\n"
        "p { margin: 1mm 0; }\n"
        ".kind { font-size: 11pt; color: #333; margin-bottom: 3mm; }\n"
        "table { border-collapse: collapse; margin: 2mm 0; }\n"
        "th, td { border: 0.3mm solid #555; padding: 0.6mm 2mm; text-align: right; }\n"
        "th { background: #eee; font-weight: bold; text-align: center; }\n"
        "tr { break-inside: avoid; }\n"
        "table.blank { width: 100%; }\n"
        ".blank td { height: 12mm; }\n"
        "table.arcs, table.arcs > tbody > tr > td { border: none; padding: 0 3mm 0 0; "
        "vertical-align: top; margin: 0; }\n"
        ".arcs table { font-size: 8pt; margin: 0; }\n"
        ".arcs table td, .arcs table th { padding: 0.2mm 1mm; }\n"
        ".legend { font-size: 9pt; color: #333; }\n"
        ".picture { margin: 2mm 0; break-inside: avoid; }\n"
        ".picture svg { display: block; max-width: 100%; height: auto; max-height: 200mm; }\n"
        ".pass { margin-top: 3mm; }\n"
        ".explanation { margin: 1mm 0 1.5mm 0; }\n"
        "pre.report { font-family: 'DejaVu Sans Mono', monospace; white-space: pre; "
        "overflow: visible; margin: 0; line-height: 1.25; }\n"
        ".verdict { font-weight: bold; }\n"
        ".footnote { color: #333; font-size: 9pt; }\n"
        "@media screen { body { max-width: 190mm; margin: 8mm auto; } }\n"
        "</style>\n";
}

// The arcs side by side in as many tables as make a page of a large network's
// 150 rows, each headed.
void writeArcs(std::string& html, const Handout& h) {
    constexpr std::size_t longest = 50;
    // Both divisions round up: 120 arcs give 3 tables of 40 rows, and 51 arcs give 2 tables, of 26
    // and 25 rows, instead of 50 and 1.
    const std::size_t tables = (h.arcs.size() + longest - 1) / longest;
    const std::size_t rows = tables == 0 ? 0 : (h.arcs.size() + tables - 1) / tables;
    html += "<table class=\"arcs\"><tr>\n";
    // The second condition lets the loop run once for a network without arcs, so that the headings
    // still appear.
    for (std::size_t first = 0; first < h.arcs.size() || first == 0; first += rows) {
        const auto begin = h.arcs.begin() + static_cast<std::ptrdiff_t>(first);
        // The last table may be shorter, so its end is held to the number of arcs.
        const auto end =
            h.arcs.begin() + static_cast<std::ptrdiff_t>(std::min(h.arcs.size(), first + rows));
        html += "<td>";
        writeTable(html, h.networkHeadings, {begin, end});
        html += "</td>\n";
        // Without arcs rows is 0 and first would never advance, so the loop has to be left here.
        if (rows == 0) break;
    }
    html += "</tr></table>\n<p class=\"legend\">" + markupEscaped(h.networkLegend) + "</p>\n";
}

void writeTable(std::string& html, const std::vector<std::string>& headings,
                const std::vector<std::vector<std::string>>& rows, const char* cls) {
    // The class name is written as it is, so pass literals; headings and cells are escaped below.
    html += cls != nullptr ? "<table class=\"" + std::string(cls) + "\">" : "<table>";
    html += "<thead><tr>";
    for (const std::string& heading : headings) html += "<th>" + markupEscaped(heading) + "</th>";
    html += "</tr></thead>\n<tbody>\n";
    for (const auto& row : rows) {
        html += "<tr>";
        for (const std::string& cell : row) html += "<td>" + markupEscaped(cell) + "</td>";
        html += "</tr>\n";
    }
    html += "</tbody></table>\n";
}

void writePicture(std::string& html, const std::string& svg) {
    // A pass that was not marked, or a handout made without a picture callback, has an empty
    // string here and gets no empty frame.
    if (svg.empty()) return;
    html += "<div class=\"picture\">" + inlineSvg(svg) + "</div>\n";
}

void writeLines(std::string& html, const std::vector<std::string>& lines, double width) {
    if (lines.empty()) return;
    std::size_t widest = 0;
    // Counts characters, not bytes: a Cyrillic letter takes two bytes in UTF-8, and a byte count
    // would shrink Russian reports needlessly.
    for (const std::string& line : lines) widest = std::max(widest, characterCount(line));
    // One size for the whole block, set by its widest line, keeps the columns of the monospace
    // text aligned.
    html += "<pre class=\"report\" style=\"font-size: " + cssNumber(reportFontSize(widest, width)) +
            "pt\">";
    for (const std::string& line : lines) html += markupEscaped(line) + "\n";
    html += "</pre>\n";
}

// Each call of writeLines() measures its own lines, so one wide pass does not shrink the others,
// and the totals and the check may differ in size too. A pass is told in words first, then come
// its report and its picture.
void writeKey(std::string& html, const Handout& h, double width) {
    for (const HandoutPass& pass : h.passes) {
        html += "<section class=\"pass\" data-pass=\"" + std::to_string(pass.pass) + "\">\n";
        html += "<h2>" + markupEscaped(h.passCaption) + " " + std::to_string(pass.pass) + "</h2>\n";
        html += "<p class=\"explanation\">" + markupEscaped(pass.explanation) + "</p>\n";
        writeLines(html, pass.report, width);
        writePicture(html, pass.picture);
        html += "</section>\n";
    }
    html += "<section class=\"end\">\n<h2>" + markupEscaped(h.endCaption) + "</h2>\n";
    html += "<p class=\"status\">" + markupEscaped(h.status) + "</p>\n";
    writeLines(html, h.totals, width);
    writeLines(html, h.check, width);
    html += "<p class=\"verdict\">" + markupEscaped(h.verdict) + "</p>\n";
    writePicture(html, h.endPicture);
    html += "</section>\n";
}

// Each row carries the iteration's number and four empty cells to fill in by hand. The number of
// rows shows the reader how many passes the run took.
void writeExercise(std::string& html, const Handout& h) {
    std::vector<std::vector<std::string>> rows;
    for (int pass = 1; pass <= h.blankRows; ++pass)
        rows.push_back({std::to_string(pass), "", "", "", ""});
    html += "<section class=\"blank\">\n";
    writeTable(html, h.blankHeadings, rows, "blank");
    html += "</section>\n";
}

}  // namespace

// Uses nothing but the Handout, so the same structure gives the same page. The head, the arcs and
// the starting picture are common to both kinds; the middle depends on the kind.
std::string handoutHtml(const Handout& h) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"";
    html += h.language == Language::russian ? "ru" : "en";
    html +=
        "\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + markupEscaped(h.title) + "</title>\n";
    writeStyle(html, h);
    html += "</head>\n<body class=\"handout\" data-kind=\"";
    html += handoutKindName(h.kind);
    html += "\">\n<h1>" + markupEscaped(h.title) + "</h1>\n";
    html += "<p class=\"kind\">" + markupEscaped(h.kindCaption) + "</p>\n";
    std::string summary;
    // The parts are joined by commas, as in "Nodes: 5, arcs: 8, source: 1", and escaped together
    // afterwards.
    for (const std::string& part : h.summary) summary += (summary.empty() ? "" : ", ") + part;
    html += "<p class=\"summary\">" + markupEscaped(summary) + "</p>\n";
    writeArcs(html, h);
    html += "<h2>" + markupEscaped(h.startCaption) + "</h2>\n";
    writePicture(html, h.startPicture);
    // The width matters to the key alone, since an exercise prints no report lines.
    if (h.kind == HandoutKind::key)
        writeKey(html, h, textWidth(h.paper));
    else
        writeExercise(html, h);
    html += "<p class=\"footnote\">" + markupEscaped(h.footnote) + "</p>\n";
    html += "</body>\n</html>\n";
    return html;
}

}  // namespace korvel
