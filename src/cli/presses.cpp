/*
 * Advances the program by single presses or by passes to the end, counting them against a bound.
 */
#include "cli/presses.h"

namespace korvel::cli {

bool pressContinue(Program& program, int steps, long long maxIterations,
                   const std::function<void()>& afterEach) {
    long long passes = 0;
    if (steps >= 0) {
        for (int i = 0; i < steps && program.computing(); ++i) {
            // Tested before pressing: with 5 steps and a bound of 3, the fourth turn returns true.
            if (passes++ >= maxIterations) return true;
            program.continuePress();
            afterEach();
        }
        return false;
    }
    while (program.pass()) {
        afterEach();
        if (++passes >= maxIterations) return true;
    }
    return false;
}

}  // namespace korvel::cli
