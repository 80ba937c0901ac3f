#include "app/no_progress.h"

#include "flow/driver.h"

namespace korvel {

std::string noProgressText(int passes, Language language) {
    // Each stop has a limit of its own, so the count names the rule.
    const char* what = passes == flatPassLimit
                           ? say(language, " итераций без роста входного потока",
                                 " iterations without growth of the input flow")
                           : say(language, " итераций без движения потенциалов и потоков",
                                 " iterations without a move of the potentials or the flows");
    return say(language, "расчет остановлен: ", "computation stopped: ") + std::to_string(passes) +
           what;
}

}  // namespace korvel
