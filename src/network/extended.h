// `Ext`, the type every formula of the method is evaluated in: the x87's
// extended format. On x86-64 that is `long double` itself, at no cost; where
// `long double` is another format (binary128 under WebAssembly), or when the
// build asks for it with KORVEL_SOFT_EXT (to prove the two the same), it is
// the same format computed on integers.
#pragma once

#include <cfloat>
#include <cmath>

#include "network/soft_extended.h"

namespace korvel {

#if defined(KORVEL_SOFT_EXT) || LDBL_MANT_DIG != 64
#define KORVEL_EXT_IS_SOFT 1
using Ext = SoftExtended;
#else
#define KORVEL_EXT_IS_SOFT 0
using Ext = long double;
#endif

// What the number form asks of a value of either kind.
inline bool isNan(long double x) { return std::isnan(x); }
inline bool isInfinite(long double x) { return std::isinf(x); }
inline bool signBit(long double x) { return std::signbit(x); }
inline long double magnitude(long double x) { return std::fabs(x); }
inline bool isNan(SoftExtended x) { return x.isNan(); }
inline bool isInfinite(SoftExtended x) { return x.isInfinite(); }
inline bool signBit(SoftExtended x) { return x.signBit(); }
inline SoftExtended magnitude(SoftExtended x) { return x.magnitude(); }

}  // namespace korvel
