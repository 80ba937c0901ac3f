#include "cli/presses.h"

namespace korvel::cli {

bool pressContinue(Program& program, int steps, long long maxIterations) {
    long long passes = 0;
    if (steps >= 0) {
        for (int i = 0; i < steps && program.computing(); ++i) {
            if (passes++ >= maxIterations) return true;
            program.continuePress();
        }
        return false;
    }
    while (program.pass()) {
        if (++passes >= maxIterations) return true;
    }
    return false;
}

}  // namespace korvel::cli
