#pragma once

#include <cstdint>

// One record of a horizon array: the boundary of the region where a
// projection or coordinate system is valid. The array is one allocation;
// every record carries the count.
struct pe_horizon
{
    std::int32_t count;
    std::int32_t kind; // 0 envelope (lower-left, upper-right), 1 closed polygon
    std::int32_t inclusive; // positive: the region lies inside
    std::int32_t edges; // edge flags, set by the producer
    std::int32_t npoints;
    double* points; // npoints (x, y) pairs, owned
};

constexpr int PE_HORIZON_ENVELOPE = 0;
constexpr int PE_HORIZON_POLYGON = 1;
// An open line (the diagonals of the cube's faces).
constexpr int PE_HORIZON_LINE = 2;

// count zeroed records (count set in each), or null.
pe_horizon* pe_horizon_array_new(int count);
// Frees every record's points and the array; null is ignored.
void pe_horizon_array_free(pe_horizon* array);
// Allocates the points of a record; false when memory is short.
bool pe_horizon_set_points(pe_horizon* record, int npoints);
