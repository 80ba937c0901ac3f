// How korvel-cli presses Continue.
#pragma once

#include "app/program.h"

namespace korvel::cli {

// `steps` presses in step mode (stopping at the end: later presses change
// nothing), or, with `steps` below 0, one press in the mode "До конца"; either
// way at most `maxIterations` passes. Returns whether that bound cut the
// computation off.
bool pressContinue(Program& program, int steps, long long maxIterations);

}  // namespace korvel::cli
