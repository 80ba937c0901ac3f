// The blocks of the iteration report. Each appends lines to the text box from
// the tables as they stand; none computes anything the method needs.
#pragma once

#include <cstddef>
#include <string>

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

  private:
    std::size_t realRoom(int precision, int decimals) const;
    void realRow(int first, int last, const Real* values, int precision, int decimals);

    TextBox& box_;
    const Tables<Real>& tables_;
    const Network<Real>& net_;
    std::string separator_;
    const ReportWords& words_;
};

}  // namespace korvel
