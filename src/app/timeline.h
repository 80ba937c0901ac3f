// The timeline of a run: one caption per kept pass ("12 · путь (4)<7<(0)",
// "13 · шаг потенциалов 1.650 дуга 3"), in the interface language, for every
// front to show as it is.
#pragma once

#include <string>
#include <vector>

#include "app/program.h"
#include "network/language.h"

namespace korvel {

// The caption of a pass from its record alone: a long run's timeline must not
// build every pass's tables.
template <typename Real>
std::string passCaption(const PassRecord<Real>& record, Language language,
                        const std::string& separator);

extern template std::string passCaption(const PassRecord<float>&, Language, const std::string&);
extern template std::string passCaption(const PassRecord<double>&, Language, const std::string&);

// The kept passes first..first + captions.size() - 1; none before a network is read.
struct Timeline {
    int first = 0;
    std::vector<std::string> captions;
};

Timeline timelineOf(const Program& program, Language language, const std::string& separator);

// A status as a word inside a caption: its first letter in lower case (an ASCII
// letter or a capital Cyrillic one).
std::string lowerFirst(std::string text);

}  // namespace korvel
