#pragma once

#include "geometry/GeodesicParameters.h"

namespace VexaRuntimeQt {

class Geodesic_ellipse_parameters_impl;

// What a geodesic ellipse is built from: the shared geodesic fields (its
// centre, two semi-axes, the direction of the first, the longest segment,
// the output type and the unit of the lengths, metres at first).
class GeodesicEllipseParameters : public GeodesicParameters
{
public:
    GeodesicEllipseParameters();

    // No centre, no semi-axis and no direction given (false for a moved-from
    // value).
    bool isEmpty() const;

    // For the geometry engine; null for a moved-from value.
    const Geodesic_ellipse_parameters_impl* get_impl() const { return fields(); }
};

} // namespace VexaRuntimeQt
