#pragma once

namespace Vexa_runtimecore::Geodatabase {

struct Spatial_reference_record;

// The box a spatial index keeps for one geometry, and the spatial reference
// it was computed with. The empty box has its minima above its maxima, so
// that growing it by any point gives that point's box.
struct Index_envelope
{
    static constexpr double empty_minimum = 9.999e35;
    static constexpr double empty_maximum = -9.999e35;

    double min_x = empty_minimum;
    double min_y = empty_minimum;
    double max_x = empty_maximum;
    double max_y = empty_maximum;
    const Spatial_reference_record* reference = nullptr;

    bool is_empty() const { return min_x > max_x || min_y > max_y; }
    void set_empty() { *this = Index_envelope {}; }
};

// Widens the box so that its corners, stored in single precision (as an
// R*Tree does), still contain the double-precision box: by twice the largest
// rounding error of the four values, at least 2^-23.
void widen_envelope_for_float(Index_envelope& envelope);

} // namespace Vexa_runtimecore::Geodatabase
