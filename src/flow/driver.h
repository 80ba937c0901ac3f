// One pass of the Continue command: a labelling (with its flow change) or a
// potentials change, with the report blocks that are due.
#pragma once

#include <string>

#include "app/controls.h"
#include "network/network.h"
#include "network/text_box.h"

namespace korvel {

enum class PassOutcome {
    idle,       // nothing to compute (phase 0)
    continued,  // the computation goes on
    ended,      // the computation ended in this pass
};

template <typename Real>
PassOutcome runPass(Network<Real>& net, TextBox& box, Controls& controls, const std::string& separator);

}  // namespace korvel
