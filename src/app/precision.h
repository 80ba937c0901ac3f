// The precision in which a computation stores its values.
#pragma once

namespace korvel {

enum class Precision { single, precise };

}  // namespace korvel
