/*
 * Turns a multipoint, polyline or polygon into buffer polygons one at a time, for a caller that
 * pulls them with next() until it gets null. The multipoint cursor draws one circle per point. The
 * path cursor goes forward along a run of densified segments writing offset points on their left,
 * comes back along the same run reversed, which writes the other side, and closes the ring with a
 * round cap. A segment too near a pole for this gets a polygon of its own. The cursor keeps its
 * place in the input between calls, so the bufferer it refers to must outlive it.
 */
#include "geometry/construction/geodesic/Geodesic_bufferer_cursors.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/construction/geodesic/Geodetic_curve_type.h"
#include "geometry/construction/geodesic/geodesic_rings.h"
#include "geometry/construction/geodesic/geodetic_pole_rules.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/overlay/dissolve.h"
#include "geometry/topology/calculate_tolerance.h"
#include "projection/curves/geodesic.h"
#include "projection/math/pe_ellipsoid.h"

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

// A batch of segments closes its ring after this many inner corners, so that
// each ring stays small enough for the simplify that cleans it.
constexpr int max_inner_vertices = 8;

} // namespace

Geodesic_bufferer::Geometry_cursor_for_multi_point::Geometry_cursor_for_multi_point(
    const Geodesic_bufferer& bufferer, std::shared_ptr<Geometry> multipoint)
    : bufferer_(bufferer)
    , multipoint_(std::move(multipoint))
{ }

// index_ moves before it is used, from -1 to 0 on the first call. At the end it stays equal to the
// point count, so further calls keep returning null; without points the first call already does.
std::shared_ptr<Geometry> Geodesic_bufferer::Geometry_cursor_for_multi_point::next()
{
    const auto& points = static_cast<const Multi_point&>(*multipoint_);
    if (index_ >= points.get_point_count())
        return nullptr;
    ++index_;
    if (index_ == points.get_point_count())
        return nullptr;
    report_progress(bufferer_.progress_tracker);
    const Point_2D xy = points.get_xy(index_);
    auto polygon = std::make_shared<Polygon>();
    add_geodesic_circle(
        bufferer_, Point_2D(xy.x * bufferer_.unit_to_radians, xy.y * bufferer_.unit_to_radians), *polygon);
    return polygon;
}

Geodesic_bufferer::Geometry_cursor_for_multi_path::Geometry_cursor_for_multi_path(
    const Geodesic_bufferer& bufferer, std::shared_ptr<Geometry> multipath, std::shared_ptr<Polygon> densified_polygon)
    : bufferer_(bufferer)
    , multipath_(std::move(multipath))
    , densified_polygon_(std::move(densified_polygon))
{ }

// The end index wraps, so that the closing segment of a closed path ends at the path's first
// vertex: with 4 vertices, segment 3 ends at (3 + 1) % 4 = 0.
Point_2D Geodesic_bufferer::Geometry_cursor_for_multi_path::vertex(int path, int segment, bool end) const
{
    const auto& paths = static_cast<const Multi_path&>(*multipath_);
    const int start = paths.get_path_start(path);
    const int size = paths.get_path_size(path);
    const int index = start + (end ? (segment + 1) % size : segment);
    const Point_2D xy = paths.get_xy(index);
    return Point_2D(xy.x * bufferer_.unit_to_radians, xy.y * bufferer_.unit_to_radians);
}

// Overwrites points_ and both azimuths. The end azimuth looks back along the segment, not ahead;
// the turn computed in add_segment_side depends on that.
void Geodesic_bufferer::Geometry_cursor_for_multi_path::densify_segment(const Point_2D& start, const Point_2D& end)
{
    points_.resize(0);
    densify_geodetic_segment_ordered(bufferer_.curve_type, start, end, &start_azimuth_, &end_azimuth_, points_,
        densifier_offset_, bufferer_.semi_major_axis, bufferer_.e2, bufferer_.max_segment_length, nan,
        bufferer_.tolerance_radians);
}

std::shared_ptr<Geometry> Geodesic_bufferer::Geometry_cursor_for_multi_path::simplified(
    const std::shared_ptr<Geometry>& polygon, double tolerance) const
{
    // By the winding rule: where a ring's sides overlap (at the inner side of
    // its left turns, which it passes through the corner vertex) the area
    // counts once, not as a hole.
    return dissolve_with_topology(polygon, true, false, nullptr, tolerance);
}

// Moves past the segment, which next() left in place when it set the polygon aside. The result is
// a clone because next() empties and refills special_polygon_ for later segments.
std::shared_ptr<Geometry> Geodesic_bufferer::Geometry_cursor_for_multi_path::serve_special()
{
    pending_special_ = false;
    ++segment_;
    return simplified(std::shared_ptr<Geometry>(special_polygon_.clone()), bufferer_.gcs_tolerance);
}

std::shared_ptr<Geometry> Geodesic_bufferer::Geometry_cursor_for_multi_path::next()
{
    if (pending_special_)
        return serve_special();
    const auto& paths = static_cast<const Multi_path&>(*multipath_);
    bool new_path = false;
    if (path_ < 0) {
        path_ = 0;
        segment_ = 0;
        new_path = true;
    }
    // Skips paths without segments as well as finished ones.
    while (path_ < paths.get_path_count() && segment_ >= paths.get_path_segment_count(path_)) {
        ++path_;
        segment_ = 0;
        new_path = true;
    }
    if (path_ >= paths.get_path_count())
        return nullptr;
    report_progress(bufferer_.progress_tracker);
    bool start_densified_path = new_path && densified_polygon_;

    // Each ring starts afresh. NaN as the previous azimuth tells add_segment_side that there is no
    // corner to join yet.
    densifier_offset_ = 0.0;
    longitude_offset_ = 0.0;
    inner_vertex_count_ = 0;
    previous_end_azimuth_ = nan;
    pending_special_ = false;
    std::shared_ptr<Polygon> ring;
    const int first_segment = segment_;
    const int segment_count = paths.get_path_segment_count(path_);
    // The closing segment of a closed path gets a ring of its own: one ring
    // ending where it began would trace the round caps of its first vertex
    // twice, a repeated arc that the topology of the dissolve cannot take.
    const int batch_end = paths.has_closed_flag(path_) && segment_count > 1 && segment_ < segment_count - 1
        ? segment_count - 1
        : segment_count;
    int k = 0;
    // In a closed path of 4 segments batch_end is 3 until segment_ reaches 3, then 4, so segment 3
    // is taken alone.
    while (inner_vertex_count_ < max_inner_vertices && segment_ < batch_end) {
        Point_2D a = vertex(path_, segment_, false);
        Point_2D b = vertex(path_, segment_, true);
        // Longitude means nothing at a pole, so the pole end takes the other end's and the segment
        // runs along one meridian.
        if (starts_at_pole(a, b))
            a.x = b.x;
        else if (ends_at_pole(a, b))
            b.x = a.x;
        densify_segment(a, b);
        if (densified_polygon_) {
            // The last point is left out: the next segment starts with it, and after the closing
            // segment it is the path's first point again.
            for (int i = 0; i + 1 < points_.size(); ++i) {
                if (start_densified_path)
                    densified_polygon_->start_path(points_[i].x, points_[i].y);
                else
                    densified_polygon_->line_to(points_[i].x, points_[i].y);
                start_densified_path = false;
            }
        }
        special_polygon_.set_empty();
        const bool special = is_pole_segment(a, b) ? add_geodesic_circle(bufferer_, a, special_polygon_)
                                                   : buffer_near_pole_segment(special_polygon_);
        // If segments were gathered before this one, their ring is returned first and the flag
        // makes the next call serve the special polygon. If it is the first of the batch, k is
        // still 0 and it is served at once.
        if (special) {
            pending_special_ = true;
            break;
        }
        if (!ring)
            ring = std::make_shared<Polygon>();
        add_segment_side(*ring);
        ++k;
        ++segment_;
    }
    if (k == 0)
        return serve_special();

    // Back along the same segments: their right sides, with the round cap at
    // the far end given by the half turn onto the first reversed segment.
    for (int j = segment_ - 1; j >= first_segment; --j) {
        densify_segment(vertex(path_, j, true), vertex(path_, j, false));
        add_segment_side(*ring);
    }
    // The cap at the first vertex: half a turn from the side just written round to the side where
    // the ring began.
    add_geodesic_arc(vertex(path_, first_segment, false), longitude_offset_, bufferer_.semi_major_axis, *ring,
        bufferer_.e2, bufferer_.unit_to_radians, bufferer_.abs_distance, previous_end_azimuth_ + pi / 2,
        previous_end_azimuth_ + 3 * pi / 2, bufferer_.azimuth_step, nan, nan);
    Envelope_2D extent;
    ring->query_envelope_2D(extent);
    return simplified(ring, calculate_tolerance(0.0, extent, false));
}

// Joins the segment in points_ to the previous one, then writes its left side. b is the azimuth
// leaving the corner, c the one looking back along the previous segment, e the direction from the
// corner to the first offset point.
void Geodesic_bufferer::Geometry_cursor_for_multi_path::add_segment_side(Multi_path& ring)
{
    const double a = bufferer_.semi_major_axis;
    const double e2 = bufferer_.e2;
    const double f = bufferer_.unit_to_radians;
    const double step = bufferer_.azimuth_step;
    const double b = start_azimuth_;
    const double c = previous_end_azimuth_;
    double e = b - pi / 2;
    if (!std::isnan(c)) {
        const double from = c + pi / 2;
        // The turn lies between -π and π, positive to the right. Arriving northward gives c =
        // 180°; leaving at b = 90° gives 90°, a right turn, and b = 270° gives -90°, a left one.
        // Where the path doubles back, b equals c and the turn is 180°, which draws the far cap.
        const double turn = b > c ? (b - c) - pi : pi - (c - b);
        e = from + turn;
        const bool inner = turn < 0.0;
        bool big = std::fabs(turn) > step / 2;
        const int count = ring.get_point_count();
        if (!big && inner && count >= 2) {
            // A small left turn whose previous offset already lies beyond
            // this segment's start offset is handled as a big one.
            const Point_2D before = ring.get_xy(count - 2);
            double z = 0.0;
            geodesic_inverse(a, e2, points_[0].x, points_[0].y, before.x * f, before.y * f, nullptr, &z, nullptr);
            // Brings z to at most from and less than a full turn below it, so that it compares
            // with e. With from = 270° and e = 269°, z = 269.5° makes the turn big, while z = 280°
            // becomes -80° and does not.
            z -= two_pi * std::ceil((z - from) / two_pi);
            big = z >= e;
        }
        if (big) {
            if (inner) {
                double lon = std::fmod(points_[0].x, two_pi);
                if (lon < 0.0)
                    lon += two_pi;
                append_ring_point(ring, longitude_offset_, lon, points_[0].y, lon, f);
                // Only the forward loop in next() tests this count; what the way back adds is
                // reset by the next call.
                ++inner_vertex_count_;
            } else {
                add_geodesic_arc(
                    points_[0], longitude_offset_, a, ring, e2, f, bufferer_.abs_distance, from, e, step, nan, nan);
            }
        } else {
            // The corner keeps one offset point instead of two nearly equal ones: the previous
            // segment's last point goes, and on a right turn the new one lies midway between both
            // directions.
            if (count > 0)
                ring.remove_point(0, count - 1);
            if (count > 1) {
                // With that point gone, the running longitude must again be within half a turn of
                // the point now last. For last = 3.1 and an offset of -3.1 the difference 6.2
                // exceeds π, so the offset becomes about 3.18.
                const double last = ring.get_xy(count - 2).x * f;
                if (longitude_offset_ - last > pi)
                    longitude_offset_ -= two_pi;
                else if (last - longitude_offset_ > pi)
                    longitude_offset_ += two_pi;
            }
            if (!inner)
                e = 0.5 * (e + from);
        }
    }
    add_offset_points(bufferer_.curve_type, points_, longitude_offset_, ring, a, e2, f, bufferer_.abs_distance, e,
        end_azimuth_ + pi / 2);
    previous_end_azimuth_ = end_azimuth_;
}

// The buffer can reach no farther north than the lower end plus the whole length plus the
// distance, and likewise southward from the higher end. With q = 10000, low = 9000 and length =
// 500, d = 400 leaves 100 to the pole, while d = 600 gives -100 and a polygon is built. A segment
// ending at a pole fails the test too, which is why the way back in next() need not adjust pole
// longitudes.
bool Geodesic_bufferer::Geometry_cursor_for_multi_path::buffer_near_pole_segment(Multi_path& special_polygon)
{
    const double a = bufferer_.semi_major_axis;
    const double e2 = bufferer_.e2;
    const Point_2D& p0 = points_[0];
    const Point_2D& pn = points_[points_.size() - 1];
    double length = 0.0;
    geodetic_solvers(bufferer_.curve_type).inverse(a, e2, p0.x, p0.y, pn.x, pn.y, &length, nullptr, nullptr);
    const double q = bufferer_.quarter_meridian;
    const double d = bufferer_.abs_distance;
    const double low = pe_meridian_arc(a, e2, std::fmin(p0.y, pn.y));
    const double high = pe_meridian_arc(a, e2, std::fmax(p0.y, pn.y));
    if (q - (low + length + d) > 0.001 && high - length - d + q > 0.001)
        return false;
    return build_segment_polygon(bufferer_, start_azimuth_, points_, special_polygon, end_azimuth_);
}

} // namespace Vexa_runtimecore::Geometry
