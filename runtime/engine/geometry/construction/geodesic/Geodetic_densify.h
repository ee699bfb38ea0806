#pragma once

#include "geometry/construction/geodesic/densify_geodetic_segment.h"
#include "geometry/model/Shared_callback_ref.h"

#include <memory>
#include <vector>

struct pe_projcs;

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Multi_path;
class Segment;
class Spatial_reference;

// Densifies polylines and polygons so that their straight segments follow a
// geodetic curve on the ellipsoid of their geographic system: no new piece
// longer than max_segment_length along the curve and, with a positive
// max_deviation, no curve point farther than that from its chord. The
// shape-preserving curve keeps the geometry's shape in its own system and
// only adds vertices on its segments. One object per call.
class Geodetic_densify
{
public:
    // spatial_reference is the geometry's, geographic or projected. An empty
    // geometry, a point or a multipoint comes back itself; an envelope is
    // densified as a polygon, a segment as a polyline. A null geometry, or
    // neither a positive length nor a positive deviation, throws
    // Invalid_argument.
    static std::shared_ptr<Geometry> densify(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type, Progress_tracker* progress_tracker,
        double max_segment_length, double max_deviation);

    // Every segment of a geographic multipath (longitudes already unwrapped)
    // densified in radians, from its smaller end; a new multipath.
    std::shared_ptr<Geometry> densify_multi_path(const Multi_path& geometry) const;
    // The shape-preserving counterpart, in the input's own coordinates.
    std::shared_ptr<Geometry> densify_shape_preserving(const Multi_path& geometry) const;

private:
    Geodetic_densify(const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type,
        Progress_tracker* progress_tracker, double max_segment_length, double max_deviation);

    std::shared_ptr<Geometry> densify_along_curve(const std::shared_ptr<Geometry>& geometry) const;
    std::shared_ptr<Geometry> densify_keeping_shape(const std::shared_ptr<Geometry>& geometry) const;
    void densify_shape_preserving_segment(
        const Segment& segment, Geodetic_parameter_list* parameters, Geodetic_point_list& points) const;
    // Longitude and latitude in radians of points of the input's system.
    void to_radians(Point_2D* points, int count) const;

    std::shared_ptr<Spatial_reference> spatial_reference_;
    std::shared_ptr<Spatial_reference> gcs_;
    Progress_tracker* progress_tracker_;
    pe_projcs* projcs_ = nullptr;
    double a_ = 1.0;
    double e2_ = 0.0;
    double unit_to_radians_ = 1.0;
    double gcs_tolerance_ = 0.0;
    double tolerance_ = 0.0;
    double max_segment_length_;
    double max_deviation_;
    int curve_type_;
};

// Without attributes a path's points are gathered, then added as one new
// path: a segment's points all but the last (the next segment starts there),
// unless is_last.
void collect_plain_vertices(bool is_last, const Geodetic_point_list& points, std::vector<Point_2D>& path_points);
// Adds the gathered points as a new path of output (none when there are
// none) and empties the list.
void flush_path(std::vector<Point_2D>& path_points, Multi_path& output);

// Appends one densified segment (points in the output's coordinates, the
// segment's own ends first and last) to the last path of output, or starts a
// path with it; the attributes of the inner points are interpolated along
// attribute_segment at the listed parameters.
void add_densified_vertices(bool is_last, bool is_path_start, const Segment& segment, const Segment& attribute_segment,
    const Geodetic_parameter_list& parameters, const Geodetic_point_list& points, Multi_path& output);

} // namespace Vexa_runtimecore::Geometry
