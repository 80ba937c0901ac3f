#include "app/no_progress.h"

namespace korvel {

std::string noProgressText(int passes) {
    return "расчет остановлен: " + std::to_string(passes) + " итераций без движения потенциалов и потоков";
}

}  // namespace korvel
