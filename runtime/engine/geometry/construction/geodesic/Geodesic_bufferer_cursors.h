#pragma once

#include "geometry/construction/geodesic/Geodesic_bufferer.h"
#include "geometry/construction/geodesic/densify_geodetic_segment.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/multi_vertex/Polygon.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

// The circles of a multipoint's points, one polygon each (geographic units).
class Geodesic_bufferer::Geometry_cursor_for_multi_point final : public Geometry_cursor
{
public:
    Geometry_cursor_for_multi_point(const Geodesic_bufferer& bufferer, std::shared_ptr<Geometry> multipoint);
    std::shared_ptr<Geometry> next() override;
    int get_geometry_id() override { return 0; }

private:
    const Geodesic_bufferer& bufferer_;
    std::shared_ptr<Geometry> multipoint_;
    int index_ = -1;
};

// The corridors of a polyline's or polygon's segments: each next() gives one
// ring covering a run of consecutive segments of one path (round joins
// outside the turns, round caps at both ends), cut after eight inner corners,
// at a path's end or before a segment whose buffer reaches a pole, which is
// served as a polygon of its own. With a densified polygon given, its paths
// receive the input's paths densified along the curve, in radians.
class Geodesic_bufferer::Geometry_cursor_for_multi_path final : public Geometry_cursor
{
public:
    Geometry_cursor_for_multi_path(const Geodesic_bufferer& bufferer, std::shared_ptr<Geometry> multipath,
        std::shared_ptr<Polygon> densified_polygon);
    std::shared_ptr<Geometry> next() override;
    int get_geometry_id() override { return 0; }

private:
    // The segment at index segment_ of path path_ densified into points_ from
    // its start to its end (or the reverse), with its azimuths.
    void densify_segment(const Point_2D& start, const Point_2D& end);
    Point_2D vertex(int path, int segment, bool end) const;
    void add_segment_side(Multi_path& ring);
    bool buffer_near_pole_segment(Multi_path& special_polygon);
    std::shared_ptr<Geometry> serve_special();
    std::shared_ptr<Geometry> simplified(const std::shared_ptr<Geometry>& polygon, double tolerance) const;

    const Geodesic_bufferer& bufferer_;
    std::shared_ptr<Geometry> multipath_;
    std::shared_ptr<Polygon> densified_polygon_;
    int path_ = -1;
    int segment_ = 0;
    bool pending_special_ = false;
    double densifier_offset_ = 0.0;
    double longitude_offset_ = 0.0;
    double previous_end_azimuth_ = 0.0;
    double start_azimuth_ = 0.0;
    double end_azimuth_ = 0.0;
    int inner_vertex_count_ = 0;
    Polygon special_polygon_;
    Geodetic_point_list points_;
};

} // namespace Vexa_runtimecore::Geometry
