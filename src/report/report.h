// The blocks of the iteration report. Each appends lines to the text box from
// the tables as they stand; none computes anything the method needs.
#pragma once

#include <cstddef>
#include <string>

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

template <typename Real>
class ReportWriter {
  public:
    ReportWriter(TextBox& box, const Tables<Real>& tables, std::string separator)
        : box_(box), tables_(tables), net_(tables.network), separator_(std::move(separator)) {}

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
};

}  // namespace korvel
