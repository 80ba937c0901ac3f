// "Новое упражнение…": the order of an exercise asked in a small dialog, with
// the same fields as korvel-cli --generate and the page's dialog.
#pragma once

#include <optional>

#include "app/exercise.h"

class QWidget;

namespace korvel::gui {

// The order filled in, or none when cancelled. The fields start as last left
// (kept for the session), the seed one higher, so that OK again gives another network.
std::optional<ExerciseOrder> askExerciseOrder(QWidget* parent);

}  // namespace korvel::gui
