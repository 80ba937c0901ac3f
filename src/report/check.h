// The optimality and balance check of the current flows and potentials.
#pragma once

#include <string>
#include <vector>

#include "network/language.h"
#include "network/network.h"
#include "network/text_box.h"

namespace korvel {

inline constexpr const char* optimalArcsHeader = "Опт-cть в дугах:  ";  // Latin "c"
inline constexpr const char* nonOptimalArcsHeader = "Неопт. в дугах:  ";
inline constexpr const char* negativeCapacityLine = "Для c[j]<0(f[j]<0) пока не определено";
inline constexpr const char* imbalanceHeader = "Дисбаланс в узлах:  ";

// The English form, with the same blanks after each header.
inline constexpr const char* optimalArcsHeaderEnglish = "Optimal arcs:  ";
inline constexpr const char* nonOptimalArcsHeaderEnglish = "Non-optimal arcs:  ";
inline constexpr const char* negativeCapacityLineEnglish = "For c[j]<0(f[j]<0) not defined yet";
inline constexpr const char* imbalanceHeaderEnglish = "Node imbalances:  ";

struct ArcMark {
    int arc = 0;
    const char* marker = "";  // "--" empty, "++" full, "+-" between
};

template <typename Real>
struct Imbalance {
    int node = 0;
    Real balance = 0;
};

template <typename Real>
struct CheckResult {
    std::vector<ArcMark> optimal;
    std::vector<int> nonOptimal;
    std::vector<int> negativeCapacity;  // arcs the check declines to judge
    std::vector<Imbalance<Real>> imbalances;
    // The same with what a loop delivers back to its node: the line of
    // imbalances counts a loop only as an arc leaving its node, which a loop
    // that carries flow (an absorbing cycle of one arc) does not balance.
    std::vector<Imbalance<Real>> netImbalances;
};

template <typename Real>
CheckResult<Real> checkSolution(const Network<Real>& net, const Solution<Real>& sol);

// Appends the verdict: the two arc lines, a line per arc of negative capacity,
// and the line of imbalances.
template <typename Real>
void writeCheck(TextBox& box, const Network<Real>& net, const Solution<Real>& sol,
                const std::string& separator, Language language = Language::russian);

}  // namespace korvel
