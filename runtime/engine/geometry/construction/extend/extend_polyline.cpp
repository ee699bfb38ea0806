/*
 * Lengthens the free ends of a polyline's paths until they meet a target line. extend_polyline
 * checks the arguments and derives a tolerance, then extend_path_ends crosses the line of each end
 * segment with the target's segments and keeps the nearest crossing beyond the end. Ends that
 * coincide with another path end are found beforehand by sorting the end points, so that equal
 * ones are neighbours. The input is read throughout and not changed; a result is built only once
 * an end is extended, and holds the paths in their input order.
 */
#include "geometry/construction/extend/extend_polyline.h"

#include "geometry/base/Envelope_2D.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Segment.h"
#include "geometry/segments/Segment_buffer.h"
#include "geometry/topology/calculate_tolerance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

const Multi_path_impl& paths_of(const Polyline& g)
{
    return static_cast<const Multi_path_impl&>(*g.get_impl());
}

// A strict ordering by y, then x. Two points with a NaN compare as equal, which keeps the order
// consistent for std::sort.
bool point_less(const Point_2D& a, const Point_2D& b)
{
    // NaN coordinates sort after every number.
    const bool a_nan = std::isnan(a.x) || std::isnan(a.y);
    const bool b_nan = std::isnan(b.x) || std::isnan(b.y);
    if (a_nan || b_nan)
        return !a_nan && b_nan;
    if (a.y != b.y)
        return a.y < b.y;
    return a.x < b.x;
}

// The vertex the segment starting at v ends at.
int segment_end(const Multi_path_impl& paths, int path, int v)
{
    // get_path_end is one past the last vertex. In a closed path over the vertices 4 to 7 the
    // segment at 7 ends at 4.
    return v + 1 == paths.get_path_end(path) ? paths.get_path_start(path) : v + 1;
}

} // namespace

void sort_point_indices(int* indices, int count, const Point_2D* points)
{
    const auto less = [&](int a, int b) { return point_less(points[a], points[b]); };
    if (count <= 31) {
        std::sort(indices, indices + count, less);
        return;
    }
    // Numbers only go into buckets; the rest follow them.
    int* numbers_end = std::partition(indices, indices + count, [&](int i) {
        return !std::isnan(points[i].x) && !std::isnan(points[i].y);
    });
    const int numbers = int(numbers_end - indices);
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    for (int k = 0; k < numbers; ++k) {
        low = std::min(low, points[indices[k]].y);
        high = std::max(high, points[indices[k]].y);
    }
    // The mean y range per point, so that evenly spread points fall about one to a bucket. A zero
    // width (all y equal) or an infinite one cannot index buckets, and the plain sort takes over.
    const double width = (high - low) / numbers;
    if (numbers < 2 || !(width > 0.0) || !std::isfinite(width)) {
        std::sort(indices, indices + count, less);
        return;
    }
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(numbers));
    for (int k = 0; k < numbers; ++k) {
        const int i = indices[k];
        // The highest point would land one past the last bucket: with 40 points over y from 0 to
        // 80 the width is 2 and y = 80 gives 40, held to 39. Equal y values share a bucket, so
        // sorting within the buckets settles x as well.
        const int b = std::min(numbers - 1, int((points[i].y - low) / width));
        buckets[std::size_t(b)].push_back(i);
    }
    int at = 0;
    for (auto& bucket : buckets) {
        std::sort(bucket.begin(), bucket.end(), less);
        for (const int i : bucket)
            indices[at++] = i;
    }
    std::sort(indices + numbers, indices + count, less);
}

std::vector<std::pair<int, int>> find_connected_path_ends(const Polyline& polyline)
{
    const Multi_path_impl& paths = paths_of(polyline);
    std::vector<std::pair<int, int>> ends;
    std::vector<Point_2D> points;
    for (int p = 0; p < paths.get_path_count(); ++p) {
        if (paths.get_path_size(p) == 0)
            continue;
        const int first = paths.get_path_start(p);
        // A closed path enters its start twice, so it matches itself below and counts as
        // connected: extend_path_ends leaves closed paths unextended.
        const int last = paths.has_closed_flag(p) ? first : paths.get_path_end(p) - 1;
        ends.push_back({ p, first });
        points.push_back(paths.get_xy(first));
        ends.push_back({ p, last });
        points.push_back(paths.get_xy(last));
    }
    std::vector<int> order(ends.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    sort_point_indices(order.data(), int(order.size()), points.data());
    std::vector<std::pair<int, int>> connected;
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i + 1;
        while (j < order.size() && points[std::size_t(order[j])] == points[std::size_t(order[i])])
            ++j;
        if (j - i >= 2)
            for (std::size_t k = i; k < j; ++k)
                connected.push_back(ends[std::size_t(order[k])]);
        i = j;
    }
    // Drops the second entry of a closed path's start. The binary search in extend_path_ends
    // relies on the sorted order.
    std::sort(connected.begin(), connected.end());
    connected.erase(std::unique(connected.begin(), connected.end()), connected.end());
    return connected;
}

std::shared_ptr<Polyline> extend_polyline(const std::shared_ptr<Polyline>& polyline,
    const std::shared_ptr<Polyline>& target, const std::shared_ptr<Spatial_reference>& sr, int flags)
{
    const int both_skipped = Extend_flags::skip_path_starts | Extend_flags::skip_path_ends;
    if ((flags & both_skipped) == both_skipped)
        return nullptr;
    if (!polyline || !target || polyline->is_empty() || target->is_empty())
        return nullptr;
    const int both_attributes = Extend_flags::copy_end_attributes | Extend_flags::default_end_attributes;
    if ((flags & both_attributes) == both_attributes)
        throw_invalid_argument();
    Envelope_2D extent;
    polyline->query_envelope_2D(extent);
    Envelope_2D target_extent;
    target->query_envelope_2D(target_extent);
    extent.merge(target_extent);
    return extend_path_ends(polyline, *target, flags, calculate_tolerance(sr, extent, true));
}

// Takes each path's first and last segment in turn, reading from the input even after the start
// has been extended, so both ends of a one-segment path follow its original line.
std::shared_ptr<Polyline> extend_path_ends(
    const std::shared_ptr<Polyline>& polyline, const Polyline& target, int flags, double tolerance)
{
    const Multi_path_impl& paths = paths_of(*polyline);
    const Multi_path_impl& targets = paths_of(target);
    const auto connected = find_connected_path_ends(*polyline);
    const auto is_connected = [&](int p, int v) {
        return std::binary_search(connected.begin(), connected.end(), std::make_pair(p, v));
    };
    std::shared_ptr<Polyline> result;
    Multi_path_impl* out = nullptr;
    int copied = 0; // paths already in the result
    // Creates the result at the first extension and copies whole paths in order up to and
    // including p. A second call for the same p copies nothing, which keeps a start already
    // extended and leaves p as the result's last path.
    const auto bring_up_to = [&](int p) {
        if (!result) {
            result = std::make_shared<Polyline>(polyline->get_description());
            out = &static_cast<Multi_path_impl&>(*result->get_impl());
        }
        for (; copied <= p; ++copied)
            out->add_path(paths, copied, true);
    };
    Segment_buffer buffer;
    for (int p = 0; p < paths.get_path_count(); ++p) {
        if (paths.get_path_segment_count(p) == 0)
            continue;
        const int first = paths.get_path_start(p);
        const int last_segment_start = paths.has_closed_flag(p) ? paths.get_path_end(p) - 1 : paths.get_path_end(p) - 2;
        for (const bool at_start : { true, false }) {
            const int v = at_start ? first : last_segment_start;
            // Checked before the end is known to be free, so a curve at a connected or skipped end
            // raises too.
            if (paths.segment_type(v) != Multi_path_impl::line_segment)
                throw_not_implemented();
            const int end_vertex = at_start ? first : segment_end(paths, p, v);
            if (is_connected(p, end_vertex))
                continue;
            if ((flags & (at_start ? Extend_flags::skip_path_starts : Extend_flags::skip_path_ends)) != 0)
                continue;
            const Point_2D a = paths.get_xy(v);
            const Point_2D b = paths.get_xy(segment_end(paths, p, v));
            const double dx = b.x - a.x;
            const double dy = b.y - a.y;
            const double length = std::hypot(dx, dy);
            double best = std::numeric_limits<double>::quiet_NaN();
            bool on_target = false;
            for (int q = 0; q < targets.get_path_count() && !on_target; ++q) {
                const int start = targets.get_path_start(q);
                const int segments = targets.get_path_segment_count(q);
                for (int k = 0; k < segments; ++k) {
                    const int w = start + k;
                    if (targets.segment_type(w) != Multi_path_impl::line_segment)
                        throw_not_implemented();
                    const Point_2D c = targets.get_xy(w);
                    const Point_2D d = targets.get_xy(segment_end(targets, q, w));
                    const double ex = d.x - c.x;
                    const double ey = d.y - c.y;
                    // Solves a + s (b - a) = c + t (d - c). For a = (0, 0), b = (2, 0) and a
                    // target from (5, -1) to (5, 1) the denominator is -4, s is 2.5 and t is 0.5.
                    // Zero means parallel lines or a segment without length, which give no single
                    // crossing.
                    const double denominator = ex * dy - ey * dx;
                    if (denominator == 0.0)
                        continue;
                    const double s = ((c.y - a.y) * ex - (c.x - a.x) * ey) / denominator;
                    const double t = ((c.y - a.y) * dx - (c.x - a.x) * dy) / denominator;
                    const double e_length = std::hypot(ex, ey);
                    // t is turned into a length so that the tolerance is a distance: a crossing
                    // slightly past either end of the target segment still counts. A NaN is
                    // skipped.
                    if (!(t * e_length >= -tolerance && (1.0 - t) * e_length >= -tolerance))
                        continue;
                    // The signed distance from the free end back into the segment, negative beyond
                    // the end: in the example above, (1 - 2.5) * 2 = -3 for the path's end.
                    // Crossings further inside than the tolerance are passed over.
                    const double g = at_start ? s * length : (1.0 - s) * length;
                    if (g > -tolerance && g <= tolerance) {
                        on_target = true;
                        break;
                    }
                    // Beyond the start s is negative and the nearest crossing has the largest s;
                    // beyond the end s exceeds 1 and the nearest has the smallest.
                    if (g <= -tolerance && (std::isnan(best) || (at_start ? s > best : s < best)))
                        best = s;
                }
            }
            if (on_target || std::isnan(best))
                continue;
            paths.get_segment_with_attributes(v, buffer);
            Point extrapolated;
            buffer.get()->query_coord(best, extrapolated);
            // The end vertex's attributes, the description's defaults or
            // those extrapolated along the end segment.
            Point extension(polyline->get_description());
            if ((flags & (Extend_flags::copy_end_attributes | Extend_flags::default_end_attributes)) != 0) {
                if (extrapolated.is_empty())
                    throw_empty_geometry();
                // Copies the whole end vertex, position included, so set_xy has to follow. Without
                // this flag the point keeps the defaults it was created with.
                if ((flags & Extend_flags::copy_end_attributes) != 0)
                    paths.get_point(end_vertex, extension);
                extension.set_xy(extrapolated.get_xy());
            } else {
                extrapolated.copy_to(extension);
            }
            bring_up_to(p);
            const int target_path = out->get_path_count() - 1;
            if ((flags & Extend_flags::move_end_vertex) != 0) {
                const int at = at_start ? out->get_path_start(target_path) : out->get_path_end(target_path) - 1;
                out->set_point(at, extension);
            } else {
                out->insert_point(target_path, at_start ? 0 : -1, extension);
            }
        }
    }
    if (!result)
        return nullptr;
    // Adds the paths after the last extended one, which no extension has asked for.
    bring_up_to(paths.get_path_count() - 1);
    return result;
}

} // namespace Vexa_runtimecore::Geometry
