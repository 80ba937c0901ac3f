#include "app/no_progress.h"

#include "flow/driver.h"

namespace korvel {

std::string noProgressText(int passes) {
    // Each stop has a limit of its own, so the count names the rule.
    const char* what = passes == flatPassLimit ? " итераций без роста входного потока"
                                               : " итераций без движения потенциалов и потоков";
    return "расчет остановлен: " + std::to_string(passes) + what;
}

}  // namespace korvel
