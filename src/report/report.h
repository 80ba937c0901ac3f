// The blocks of the iteration report. Each appends lines to the text box from
// the tables as they stand; none computes anything the method needs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "network/language.h"
#include "network/network.h"
#include "network/text_box.h"

namespace korvel {

inline constexpr const char* labelsHeader = "Метки-дуги";
inline constexpr const char* pathHeader = "Увеличивающий поток путь (target<-Arc<-source)";
inline constexpr const char* flowHeader = "Поток (приращение source/target, сумма)  ";
inline constexpr const char* stepHeader = "Множитель потенциалов/дуга минимума   ";
inline constexpr const char* totalsHeader = "Итог:  ";
inline constexpr const char* finalFlowsHeader = "Поток по дугам";
inline constexpr const char* finalPotentialsHeader = "Потенциалы узлов";

// The words of the report in one language; the English form keeps the Russian
// one's layout: the same blanks after each header and between the totals.
struct ReportWords {
    const char* labels;
    const char* path;
    const char* flow;
    const char* step;
    const char* totals;
    const char* input;
    const char* output;
    const char* cost;
    const char* finalFlows;
    const char* finalPotentials;
};

inline constexpr ReportWords russianReport{labelsHeader,
                                           pathHeader,
                                           flowHeader,
                                           stepHeader,
                                           totalsHeader,
                                           "Входной поток: ",
                                           "    Выходной поток: ",
                                           "    Функционал: ",
                                           finalFlowsHeader,
                                           finalPotentialsHeader};
inline constexpr ReportWords englishReport{"Labels/arcs",
                                           "Augmenting path (target<-arc<-source)",
                                           "Flow (increment source/target, total)  ",
                                           "Potentials step/arc of the minimum   ",
                                           "Totals:  ",
                                           "Input flow: ",
                                           "    Output flow: ",
                                           "    Cost: ",
                                           "Arc flows",
                                           "Node potentials"};

constexpr const ReportWords& reportWords(Language language) {
    return language == Language::english ? englishReport : russianReport;
}

// What a line of the report holds, told by the writer as it writes the line,
// so that a front can name the number under the cursor without reading the text.
enum class ReportRow : std::uint8_t {
    other,           // a blank or a heading
    labels,          // the label arc of nodes 0..m-1
    path,            // the path line: (node)<arc<(node)...
    flowAmounts,     // the flow line: in at the source, input, out at the sink, output
    arcFlow,         // the flows of arcs 1..n after a flow change
    step,            // theta and its arc
    nodeDelta,       // the potentials' rates of nodes 0..m-1
    arcDelta,        // the shifts' rates of arcs 1..n
    potential,       // the potentials of nodes 0..m-1 after the step
    arcShift,        // the shifts of arcs 1..n after the step
    totals,          // input, output and cost at the end
    finalFlow,       // the flows of arcs 1..n at the end
    finalPotential,  // the potentials of nodes 0..m-1 at the end
};

// The lines one pass wrote, in order; at most 14 (labels, path, flow, totals, final rows).
struct ReportRows {
    static constexpr int capacity = 16;
    std::array<ReportRow, capacity> row{};
    int count = 0;
    void add(ReportRow r) {
        if (count < capacity) row[static_cast<std::size_t>(count++)] = r;
    }
    bool operator==(const ReportRows&) const = default;
};

template <typename Real>
class ReportWriter {
  public:
    ReportWriter(TextBox& box, const Tables<Real>& tables, std::string separator,
                 Language language = Language::russian)
        : box_(box),
          tables_(tables),
          net_(tables.network),
          separator_(std::move(separator)),
          words_(reportWords(language)) {}

    void labels();          // "Метки-дуги" and the labels row
    void path();            // the path line of the last flow change
    void flowIncrement();   // the four amounts and the arc-flow row
    void potentialsStep();  // the step, its arc and the four rows
    void totals();          // "Итог:  " (totalCost as the driver computed it)
    void finalRows();  // "Поток по дугам" and "Потенциалы узлов" with their rows

    // Every line written from now on is noted in `rows`.
    void noteRowsIn(ReportRows* rows) { rows_ = rows; }

  private:
    void note(ReportRow r) {
        if (rows_ != nullptr) rows_->add(r);
    }
    void add(std::string_view text) {
        box_.add(text);
        note(ReportRow::other);
    }
    std::size_t realRoom(int precision, int decimals) const;
    void realRow(ReportRow kind, int first, int last, const Real* values, int precision,
                 int decimals);

    TextBox& box_;
    const Tables<Real>& tables_;
    const Network<Real>& net_;
    std::string separator_;
    const ReportWords& words_;
    ReportRows* rows_ = nullptr;
};

}  // namespace korvel
