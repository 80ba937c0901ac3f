// A pass told in plain words: what labelling found, how the flow or the
// potentials changed and what limited the change, and why a run ended. Made
// from the pass's record and rows so that every front tells the same story;
// the arcs and nodes it names are marked in the text for a front to link.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/pass_model.h"
#include "app/verdict.h"

namespace korvel {

// A piece of the explanation's text that names an arc, a node or the source's resource.
struct ExplanationSpan {
    enum class Kind { arc, node, resource };
    Kind kind = Kind::arc;
    int number = 0;         // the arc's or the node's; 0 for the resource
    std::size_t begin = 0;  // in bytes of the text
    std::size_t length = 0;
    bool limit =
        false;  // what limited the pass's change (theta's arc, the flow change's arc or resource)
    bool operator==(const ExplanationSpan&) const = default;
};

struct Explanation {
    std::vector<std::string> sentences;  // the text, sentence by sentence
    std::string text;                    // the sentences joined by blanks
    std::vector<ExplanationSpan> spans;  // in the order of the text

    // The span of what limited the pass's change, null when nothing did.
    const ExplanationSpan* limit() const;
};

// The explanation of a pass, with the pass before it where it is kept (the
// potentials before a step, the classes it changed) and, for the pass that
// ended the run, its verdict where one is given; numbers in the report's forms
// with `separator` as the decimal separator, in the language. Empty for the
// network as read.
template <typename Real>
Explanation explainPass(const PassModel<Real>& pass, const PassModel<Real>* before,
                        std::string_view separator, const EndVerdict* verdict = nullptr,
                        Language language = Language::russian);

extern template Explanation explainPass(const PassModel<float>&, const PassModel<float>*,
                                        std::string_view, const EndVerdict*, Language);
extern template Explanation explainPass(const PassModel<double>&, const PassModel<double>*,
                                        std::string_view, const EndVerdict*, Language);

}  // namespace korvel
