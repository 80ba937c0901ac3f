// What the end verdict says of a run stopped for making no progress.
#pragma once

#include <string>

#include "network/language.h"

namespace korvel {

// "расчет остановлен: N итераций без движения потенциалов и потоков" for
// idlePassLimit passes, "расчет остановлен: N итераций без роста входного потока"
// for flatPassLimit passes.
std::string noProgressText(int passes, Language language = Language::russian);

}  // namespace korvel
