// Names for the numbers of the report: what the number at a place of a pass's
// block is ("потенциал узла 3", "поток по дуге 7", "метка узла 2: дуга 5"),
// told from the lines the pass recorded as it wrote them and from its record,
// so that no front reads meaning into the report's text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "app/pass_model.h"

namespace korvel {

// The name of the number at byte `at` of `text`, the line `lineOfBlock` (0 the
// first) of the pass's block: its own lines, then the checks' after it. Empty
// where no number stands there (a heading, a blank, a line the pass did not write).
template <typename Real>
std::string reportNumberName(const PassModel<Real>& pass, int lineOfBlock, std::string_view text,
                             std::size_t at);

extern template std::string reportNumberName(const PassModel<float>&, int, std::string_view,
                                             std::size_t);
extern template std::string reportNumberName(const PassModel<double>&, int, std::string_view,
                                             std::size_t);

// The byte of a UTF-8 line where a column counted in UTF-16 units (as a text
// editor counts) falls; the line's length past its end.
std::size_t utf8Offset(std::string_view text, int utf16Column);

}  // namespace korvel
