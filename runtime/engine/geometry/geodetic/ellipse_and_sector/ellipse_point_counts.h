#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// The semi-axes of an ellipse or sector as laid out: a the larger, b the
// smaller of their magnitudes.
struct Ellipse_axes
{
    double a = 0.0;
    double b = 0.0;

    // The minor axis the point counts are taken from: a zero b counts as a,
    // because the public engine sends 0 when both axes are 0 and a count
    // taken from b = 0 would be unbounded.
    double minor_for_counts() const { return b == 0.0 ? a : b; }
};

Ellipse_axes ellipse_axes(double semi_axis_1, double semi_axis_2);

// The refusals shared by both shapes, in order: max_point_count 0, then a
// non-finite semi-axis or a segment length that is not a positive number.
void check_count_arguments(
    double semi_axis_1, double semi_axis_2, double max_segment_length, std::uint32_t max_point_count);

// floor(value + 0.5) limited to [0, max_point_count].
std::uint32_t rounded_count(double value, std::uint32_t max_point_count);

} // namespace Vexa_runtimecore::Geometry
