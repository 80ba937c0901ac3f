// How korvel-cli presses Continue.
#pragma once

#include <functional>

#include "app/program.h"

namespace korvel::cli {

// `steps` presses in step mode (stopping at the end: later presses change
// nothing), or, with `steps` below 0, one press in the mode "До конца"; either
// way at most `maxIterations` passes; `afterEach` follows every press of step
// mode and every pass of the run. Returns whether that bound cut the
// computation off.
bool pressContinue(Program& program, int steps, long long maxIterations,
                   const std::function<void()>& afterEach);

}  // namespace korvel::cli
