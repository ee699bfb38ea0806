#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/multi_vertex/Multi_path.h"

#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// Where a point's nearest coordinate lies along a feature, and the compass
// directions of the feature there (degrees clockwise from north, 0 to 360).
struct Polyline_position
{
    // Fraction of the feature's length from its start, 0 to 1 (0 for a
    // feature of zero length).
    double position = 0;
    std::vector<double> along_azimuths;
    // Each along azimuth turned by 180 degrees.
    std::vector<double> against_azimuths;
};

// The compass azimuth of the direction from a to b.
double compass_azimuth(const Geometry::Point_2D& a, const Geometry::Point_2D& b);
// The difference of two directions in degrees, reduced into 0 to 180.
double angle_difference(double a, double b);
// True when some azimuth lies within tolerance of the bearing.
bool any_azimuth_within(const std::vector<double>& azimuths, double bearing, double tolerance);

// nearest: the nearest coordinate on segment `segment` (the index of its
// start vertex) of the feature. With azimuths, the nearest segment's
// direction is collected and, when both its ends lie within near_distance
// (map units) of point, those of the following and then the preceding
// segments of its path while their ends stay that near; the first segment
// whose far end leaves that distance still counts.
Polyline_position position_along_polyline(const Geometry::Multi_path& feature, const Geometry::Point_2D& point,
    const Geometry::Point_2D& nearest, int segment, bool azimuths, double near_distance);

} // namespace Vexa_runtimecore::Network_analyst
