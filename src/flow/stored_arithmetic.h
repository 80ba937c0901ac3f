// Products and differences of two stored values where labelling needs them
// rounded to the stored type, without the extended step when it cannot change
// the result. tests/flow/stored_arithmetic_test.cpp compares each with its
// extended form over hundreds of millions of operand pairs.
#pragma once

#include "network/network.h"

namespace korvel {

// Whether a product of two stored values is negative, as the product in
// extended precision says: no product of two floats or two doubles overflows
// there or comes out as zero when its factors are not, so its sign is theirs
// (and a NaN or a zero factor makes it not negative either way).
template <typename Real>
bool negativeProduct(Real a, Real b) {
    return (a < 0 && b > 0) || (a > 0 && b < 0);
}

// A product of two stored values rounded to their type. The extended product
// of two floats is exact (48 significant bits), so rounding it once to float is
// what the float multiplication does; a double's needs the extended step.
template <typename Real>
Real product(Real a, Real b) {
    if constexpr (sizeof(Real) == sizeof(float))
        return a * b;
    else
        return static_cast<Real>(static_cast<Ext>(a) * static_cast<Ext>(b));
}

// A difference of two stored values rounded to their type. For floats the
// extended difference is exact, or (for values over 40 binary places apart)
// within far less than half a float's step of the larger value and never a tie,
// so it rounds as the float subtraction does; a double's needs the extended step.
template <typename Real>
Real difference(Real a, Real b) {
    if constexpr (sizeof(Real) == sizeof(float))
        return a - b;
    else
        return static_cast<Real>(static_cast<Ext>(a) - static_cast<Ext>(b));
}

}  // namespace korvel
