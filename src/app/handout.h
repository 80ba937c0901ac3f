// A handout of a run, for a class: the network as a table, its picture, every
// pass's report block told in words beside it, the totals, the check and the
// verdict (the answer key), or the network and an empty table of passes for
// the students to fill in (the exercise). Made here once for every front as a
// plain model, and written as one HTML document with its own print stylesheet,
// which the terminal, the window and the page print or turn into PDF alike.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/precision.h"
#include "network/language.h"
#include "network/network.h"
#include "network/outcome.h"

namespace korvel {

class Program;

enum class HandoutKind { exercise, key };
enum class Paper { a4, letter };

const char* handoutKindName(HandoutKind kind);  // "exercise" or "key"
const char* paperName(Paper paper);             // "a4" or "letter"

// What the handout is made of, besides the network text.
struct HandoutOrder {
    HandoutKind kind = HandoutKind::key;
    std::string title;  // the first line of the document
    Paper paper = Paper::a4;
    std::vector<int> markedPasses;          // passes drawn besides the start and the end
    Language language = Language::russian;  // of the report, the words and the verdict
    Language messages = Language::russian;  // of a refusal
    std::string separator = ".";            // the report's decimal separator
    Precision precision = Precision::single;
    Limits limits = classicLimits;
    int mostPasses = 2000;  // a longer run is refused: no class reads it
};

// The picture of a kept pass of the run (0 for the network as read) as an SVG
// document; a front draws it from the program's pass model.
using HandoutPicture = std::function<std::string(const Program& run, int pass)>;

struct HandoutPass {
    int pass = 0;
    std::vector<std::string> report;  // its report lines, as the box holds them
    std::string explanation;          // the pass in words
    std::string picture;              // SVG, where the pass is drawn
};

struct Handout {
    HandoutKind kind = HandoutKind::key;
    Paper paper = Paper::a4;
    Language language = Language::russian;
    std::string title;
    std::string kindCaption;                     // "Упражнение" / "Ответ"
    std::vector<std::string> summary;            // nodes, arcs, source, sink, resource
    std::vector<std::string> networkHeadings;    // of the arc table
    std::vector<std::vector<std::string>> arcs;  // one row an arc
    std::string networkLegend;                   // what the headings' letters stand for
    std::string startCaption;
    std::string startPicture;  // SVG of the network as read
    // The answer key: every pass, the end.
    std::vector<HandoutPass> passes;
    std::string passCaption;  // "Итерация" before each pass's number
    std::string endCaption;
    std::string endPicture;
    std::vector<std::string> totals;  // the totals line and the final rows
    std::vector<std::string> check;   // the check's lines after the end
    std::string status;               // how the run ended
    std::string verdict;              // the end verdict in words
    // The exercise: the table to fill in, a row a pass of the run.
    std::vector<std::string> blankHeadings;
    int blankRows = 0;
    std::string footnote;  // what the document is, in one line
};

// Runs the network text from its start to its end, every pass reported and
// the check after the end, and makes the handout of it. Refused (with the
// reader's words) for a text that does not read, and for a run longer than
// the order's most passes.
Outcome makeHandout(std::string_view networkText, const HandoutOrder& order,
                    const HandoutPicture& picture, Handout& handout);

// The handout as one HTML document: A4 or Letter pages by its print
// stylesheet, each report block in a monospace font small enough that its
// widest line fits the page, pictures inline as SVG.
std::string handoutHtml(const Handout& handout);

// The passes a person lists ("3, 7", "3 7;12"): every whole number above 0 in
// the text, in its order.
std::vector<int> passesListed(std::string_view text);

// The font size, in points, at which a monospace line of `characters` fits
// `width` millimetres (at most the document's size for report lines).
double reportFontSize(std::size_t characters, double width);
// The width of the text on a page of the paper, in millimetres.
double textWidth(Paper paper);

}  // namespace korvel
