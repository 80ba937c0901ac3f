// Every allocation of the test binary that links allocation_counter.cpp is counted.
#pragma once

namespace korvel::proof {

long allocationCount();

}  // namespace korvel::proof
