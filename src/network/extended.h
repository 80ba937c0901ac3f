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

// What the number form and the verdict ask of a value of either kind.
inline bool isNan(long double x) { return std::isnan(x); }
inline bool isInfinite(long double x) { return std::isinf(x); }
inline bool signBit(long double x) { return std::signbit(x); }
inline long double magnitude(long double x) { return std::fabs(x); }
inline bool isFinite(long double x) { return std::isfinite(x); }
inline long double larger(long double a, long double b) { return std::fmax(a, b); }
inline bool isNan(SoftExtended x) { return x.isNan(); }
inline bool isFinite(SoftExtended x) { return !x.isNan() && !x.isInfinite(); }
// As fmaxl: a quiet NaN gives way to the other value, a signalling one is passed
// on as by a sum, and of two equal values (zeros of either sign) the second is
// the answer.
inline SoftExtended larger(SoftExtended a, SoftExtended b) {
    const auto signalling = [](SoftExtended x) {
        return x.isNan() && (x.mantissa() & (1ull << 62)) == 0;
    };
    if (signalling(a) || signalling(b)) return a + b;
    if (a.isNan()) return b;
    if (b.isNan()) return a;
    return b < a ? a : b;
}
inline bool isInfinite(SoftExtended x) { return x.isInfinite(); }
inline bool signBit(SoftExtended x) { return x.signBit(); }
inline SoftExtended magnitude(SoftExtended x) { return x.magnitude(); }

}  // namespace korvel
