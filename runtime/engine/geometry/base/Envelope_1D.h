#pragma once

#include "geometry/math/double_is_nan.h"

#include <limits>

namespace Vexa_runtimecore::Geometry {

// A closed interval; empty when vmin is NaN.
struct Envelope_1D
{
    double vmin = std::numeric_limits<double>::quiet_NaN();
    double vmax = std::numeric_limits<double>::quiet_NaN();

    Envelope_1D() = default;
    // Normalised: a reversed pair is swapped; a number with a NaN maximum
    // becomes empty; a NaN minimum is kept as it is.
    Envelope_1D(double vmin_, double vmax_);

    bool is_empty() const { return double_is_nan(vmin); }
    void set_empty() { vmin = vmax = std::numeric_limits<double>::quiet_NaN(); }
    void merge(double v);
    void merge(const Envelope_1D& other);
};

} // namespace Vexa_runtimecore::Geometry
