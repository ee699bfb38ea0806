#pragma once

#include "projection/projecting/pe_horizon.h"

#include <array>

// A region or facet builder run under an allocator that fails once, at
// each of its allocations in turn.
namespace region_memory {

using Slot = pe_horizon* (*)(const double* spheroid, double* values);
using Values = std::array<double, 16>;

// The builder called once per allocation it makes, that allocation failing
// (a fresh copy of the values each time): every call must give null or a
// whole array of closed records, and hold nothing once it is freed. The
// number of calls made.
int fail_each_allocation(Slot slot, const Values& values, const double* spheroid);

// The values with only the slot at `index` set.
Values values_with(int index, double value);

} // namespace region_memory
