#pragma once

#include "geometry/base/Point_3D.h"
#include "geometry/math/double_is_nan.h"

#include <limits>

namespace Vexa_runtimecore::Geometry {

// An axis-aligned box; empty when xmin is NaN. A box with x and y set and a
// NaN zmin has an empty z interval.
struct Envelope_3D
{
    double xmin = std::numeric_limits<double>::quiet_NaN();
    double ymin = std::numeric_limits<double>::quiet_NaN();
    double zmin = std::numeric_limits<double>::quiet_NaN();
    double xmax = 0.0;
    double ymax = 0.0;
    double zmax = 0.0;

    Envelope_3D() = default;
    Envelope_3D(double xmin_, double ymin_, double zmin_, double xmax_, double ymax_, double zmax_)
        : xmin(xmin_)
        , ymin(ymin_)
        , zmin(zmin_)
        , xmax(xmax_)
        , ymax(ymax_)
        , zmax(zmax_)
    { }

    bool is_empty() const { return double_is_nan(xmin); }
    // The minima NaN, the maxima 0.
    void set_empty();
    // Nothing when any coordinate is NaN.
    void merge(double x, double y, double z);
    void normalize();
    // The bounding box of the eight corners of a transformed box.
    void set_from_points(const Point_3D* corners);
};

} // namespace Vexa_runtimecore::Geometry
