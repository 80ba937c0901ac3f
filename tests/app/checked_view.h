// A checked pass of seven arcs, one of each kind the check tells apart, shared
// by the tests of the pass's rows and of the results table's words.
#pragma once

#include "app/history.h"
#include "fixture.h"

namespace korvel::testing {

// Potentials 0, so d = price: arc 1 between at 0, arc 2 empty at 0.4, arc 3 empty
// at -0.2 (not optimal), arc 4 full at -0.5, arc 5 empty at 0; arc 6 of capacity 0
// at d = -0.1, optimal at either bound; arc 7 of negative capacity, not judged.
inline PassView<float> checkedView() {
    PassView<float> view;
    view.tables = tablesFrom(
        "4 7 0 3 10\n0 1 5 0 0.9\n0 2 1 0.4 1\n2 3 1 0 1\n1 3 1.8 0 0.8\n1 2 1 0 1\n2 3 0 0 1\n1 2 "
        "-1 0 1\n");
    auto& t = view.tables;
    t.network.arcPrice[3] = -0.2f;
    t.network.arcPrice[4] = -0.5f;
    t.network.arcPrice[6] = -0.1f;
    t.solution.arcFlow[1] = 2;
    t.solution.arcFlow[4] = 1.8f;
    view.checked = true;
    return view;
}

}  // namespace korvel::testing
