// What the end verdict says of a run stopped for making no progress.
#pragma once

#include <string>

namespace korvel {

// "расчет остановлен: N итераций без движения потенциалов и потоков"
std::string noProgressText(int passes);

}  // namespace korvel
