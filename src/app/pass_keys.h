// A pass's kind by its stable name ("labelling", "path", "cycle",
// "potentialsStep", "end"), as the trace and the Python module give it to scripts.
#pragma once

#include "flow/driver.h"

namespace korvel {

constexpr const char* keyOf(PassKind kind) {
    switch (kind) {
        case PassKind::labelling:
            return "labelling";
        case PassKind::path:
            return "path";
        case PassKind::cycle:
            return "cycle";
        case PassKind::potentialsStep:
            return "potentialsStep";
        case PassKind::end:
            return "end";
        case PassKind::none:
            break;
    }
    return "none";
}

}  // namespace korvel
