#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/containers/Inline_array.h"

namespace Vexa_runtimecore::Geometry {

// One segment densified along a geodetic curve, in radians on the ellipsoid
// (a, e2). Output longitudes run on continuously from the first point through
// the whole-turn offset (in and out); the ends are copied exactly.
using Geodetic_point_list = Inline_array<Point_2D, 10>;
using Geodetic_parameter_list = Inline_array<double, 10>;

// Appends p1, the new points and p2; parameters (when given) are the
// fractions of the curve length from p1. Pieces are at most
// max_segment_length long; with a positive max_deviation each piece is refined
// until its chord in the longitude/latitude plane lies within it. Azimuths
// (when given) are written in [0, 2π).
void densify_geodetic_segment(int curve_type, const Point_2D& p1, const Point_2D& p2, double* azimuth_12,
    double* azimuth_21, Geodetic_parameter_list* parameters, Geodetic_point_list& points, double& offset, double a,
    double e2, double max_segment_length, double max_deviation, double tolerance);

// The same from whichever end comes first by latitude, then longitude, so that
// both directions of an edge get the same points; the azimuths are those of
// p1 and p2 in the given order.
void densify_geodetic_segment_ordered(int curve_type, const Point_2D& p1, const Point_2D& p2, double* azimuth_12,
    double* azimuth_21, Geodetic_point_list& points, double& offset, double a, double e2, double max_segment_length,
    double max_deviation, double tolerance);

// Without a length limit: only the deviation refines.
void densify_geodetic_segment_by_deviation(int curve_type, const Point_2D& p1, const Point_2D& p2,
    Geodetic_parameter_list* parameters, Geodetic_point_list& points, double& offset, double a, double e2,
    double max_deviation, double tolerance);

// The points strictly between from and to (longitudes relative to offset) of
// the stretch of the curve that starts at p1 with azimuth_12 and has the given
// length, halving until no sample lies farther than max_deviation from the
// chord. A stretch narrower than 1e-12 in parameter is never split.
void refine_geodetic_segment(int curve_type, const Point_2D& p1, const Point_2D& from, const Point_2D& to,
    Geodetic_parameter_list* parameters, Geodetic_point_list& points, double offset, double a, double e2, double length,
    double azimuth_12, double t_from, double t_to, double max_deviation);

void add_start_pole_vertex(
    const Point_2D& start, const Point_2D& next, Geodetic_parameter_list* parameters, Geodetic_point_list& points);
void add_end_pole_vertex(
    const Point_2D& previous, const Point_2D& end, Geodetic_parameter_list* parameters, Geodetic_point_list& points);
void add_pole_crossing_vertices(const Point_2D& first, const Point_2D& second, double azimuth, double north_fraction,
    double south_fraction, Geodetic_parameter_list* parameters, Geodetic_point_list& points);

} // namespace Vexa_runtimecore::Geometry
