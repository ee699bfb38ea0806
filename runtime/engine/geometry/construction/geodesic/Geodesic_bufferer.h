#pragma once

#include "geometry/model/Shared_callback_ref.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Multi_path;
class Polygon;
class Spatial_reference;

// Buffers measured on the ellipsoid: the polygon covering every point within
// a distance of a geometry, the distance taken along geodesics of its
// geographic system. Work is done in that system (radians inside, its angular
// unit in the geometries built) and the result comes back in the input's
// system. One object per call; the cursors borrow it.
class Geodesic_bufferer
{
public:
    class Geometry_cursor_for_multi_point;
    class Geometry_cursor_for_multi_path;

    // spatial_reference is the geometry's, geographic or projected; curve_type
    // the curve of the edges (shape-preserving keeps the edges' projected
    // shape); distance in the unit of the ellipsoid's axis, negative shrinking
    // polygons. A maximum deviation below 0.001 gets a default from the
    // distance. A null geometry or reference, a NaN distance or a NaN
    // deviation throws Invalid_argument.
    static std::shared_ptr<Geometry> buffer(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type, Progress_tracker* progress_tracker,
        double distance, double max_deviation);

    // The three limits derived from the deviation, filled in this order by
    // buffer; public for the ring helpers and the tests.
    void set_default_max_deviation();
    void compute_azimuth_step();
    void compute_max_segment_length();
    // Shortens max_segment_length so that pieces drawn straight in longitude
    // and latitude up to the given latitude (in the geographic unit) stay
    // within the deviation of their curve.
    void limit_for_plane_chords(double max_abs_latitude);

    Geodesic_bufferer(const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type,
        Progress_tracker* progress_tracker, double distance, double max_deviation);

    std::shared_ptr<Spatial_reference> spatial_reference;
    std::shared_ptr<Spatial_reference> gcs;
    Progress_tracker* progress_tracker;
    double semi_major_axis = 1.0;
    double e2 = 0.0;
    double unit_to_radians = 1.0;
    double gcs_tolerance = 0.0;
    double tolerance_radians = 0.0;
    double quarter_meridian = 0.0;
    double quarter_turn = 0.0;
    double full_turn = 0.0;
    int curve_type = 0;
    bool is_shape_preserving = false;
    double distance = 0.0;
    double abs_distance = 0.0;
    double max_deviation = 0.0;
    double azimuth_step = 0.0;
    double max_segment_length = 0.0;

private:
    std::shared_ptr<Geometry> buffer_point(const Geometry& point) const;
    std::shared_ptr<Geometry> buffer_multi_point(const std::shared_ptr<Geometry>& multipoint) const;
    std::shared_ptr<Geometry> buffer_polyline(const std::shared_ptr<Geometry>& polyline) const;
    std::shared_ptr<Geometry> buffer_polygon(const std::shared_ptr<Geometry>& polygon) const;
    std::shared_ptr<Geometry> fold(const std::shared_ptr<Geometry>& geometry) const;
};

} // namespace Vexa_runtimecore::Geometry
