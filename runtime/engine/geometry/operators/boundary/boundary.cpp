/*
 * Computes the simple-features boundary by geometry type and answers the cheaper question of
 * whether there is one. Polylines take the longest way: the ends of open paths are collected,
 * sorted by location and kept where an odd number of them coincide. The yes-or-no query shares
 * that walk but stops at the first hit. The get_boundary overrides at the end run the same code,
 * so they agree with the operator.
 */
#include "geometry/operators/boundary/boundary.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/index/Bucket_sort.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Segment.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"

#include <algorithm>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

// The code below reaches the results' storage through get_impl.
std::unique_ptr<Geometry> new_polyline(const Vertex_description* description)
{
    return std::make_unique<Polyline>(description);
}

std::unique_ptr<Geometry> new_multi_point(const Vertex_description* description)
{
    return std::make_unique<Multi_point>(description);
}

const Multi_path_impl& path_storage(const Geometry& g)
{
    // The cast is not checked at run time; callers pass only polygons and polylines.
    return static_cast<const Multi_path_impl&>(*g.get_impl());
}

Multi_path_impl& path_storage(Geometry& g)
{
    return static_cast<Multi_path_impl&>(*g.get_impl());
}

// The first and last vertex of every open path; a path of one vertex counts
// as closed.
std::vector<int> open_path_ends(const Multi_path_impl& mp)
{
    std::vector<int> ends;
    const int paths = mp.get_path_count();
    // Two ends per path is the upper bound; closed paths leave their share unused.
    ends.reserve(std::size_t(2) * std::size_t(paths));
    for (int p = 0; p < paths; ++p) {
        const int first = mp.get_path_start(p);
        // The path end is exclusive, hence the minus one. An empty path gives last < first and is
        // skipped along with the one-vertex path.
        const int last = mp.get_path_end(p) - 1;
        if (last <= first || mp.is_closed_path(p))
            continue;
        ends.push_back(first);
        ends.push_back(last);
    }
    return ends;
}

// Sorts the end points by location and calls keep(v) with the smallest vertex
// index of every group of coincident ends (exactly equal x and y) with an odd
// number of members, until keep answers false.
template <typename Keep>
void for_each_odd_group(const Multi_path_impl& mp, std::vector<int>& ends, Keep keep)
{
    const auto& positions = static_cast<const Attribute_stream_of_dbl&>(*mp.get_attribute_stream(Semantics::position));
    Bucket_sort sorter;
    // Sorting brings equal locations together, so one forward pass can count each group. It
    // reorders the caller's vector.
    sorter.sort(ends.data(), int(ends.size()), positions);
    const Block_array<double>& xy = positions.get_block_array();
    const std::size_t n = ends.size();
    for (std::size_t i = 0; i < n;) {
        // Positions are stored as x, y pairs: vertex 3 has its x at index 6 and its y at index 7.
        const double x = xy[2 * ends[i]];
        const double y = xy[2 * ends[i] + 1];
        int smallest = ends[i];
        std::size_t j = i + 1;
        for (; j < n && xy[2 * ends[j]] == x && xy[2 * ends[j] + 1] == y; ++j)
            smallest = std::min(smallest, ends[j]);
        // Ends 4, 9 and 2 at one place give j - i = 3 and keep(2). A fourth end there would make
        // the group even, and it would be passed over.
        if ((j - i) % 2 == 1 && !keep(smallest))
            return;
        i = j;
    }
}

std::unique_ptr<Geometry> polyline_boundary(const Multi_path_impl& mp)
{
    auto result = new_multi_point(mp.get_description());
    std::vector<int> ends = open_path_ends(mp);
    // When every path is closed the boundary is an empty multipoint, not null.
    if (ends.empty())
        return result;
    std::vector<int> kept;
    for_each_odd_group(mp, ends, [&](int v) {
        kept.push_back(v);
        return true;
    });
    // Groups arrive in order of location; sorting the indices brings back vertex order.
    std::sort(kept.begin(), kept.end());
    auto& points = static_cast<Multi_vertex_geometry_impl&>(*result->get_impl());
    points.reserve(int(kept.size()), false);
    for (const int v : kept)
        points.add_points(mp, v, v + 1);
    return result;
}

bool polyline_has_boundary(const Multi_path_impl& mp)
{
    std::vector<int> ends = open_path_ends(mp);
    bool found = false;
    if (!ends.empty()) {
        // One odd group settles the answer, so the callback ends the walk by answering false.
        for_each_odd_group(mp, ends, [&](int) {
            found = true;
            return false;
        });
    }
    return found;
}

std::unique_ptr<Geometry> segment_boundary(const Segment& segment)
{
    const Vertex_description* description = segment.get_description();
    auto result = new_multi_point(description);
    // The two ends coincide, and a pair cancels under the mod-2 rule.
    if (segment.is_closed())
        return result;
    auto& points = static_cast<Multi_vertex_geometry_impl&>(*result->get_impl());
    points.reserve(2, false);
    for (int end = 0; end < 2; ++end) {
        const Point_2D& xy = end == 0 ? segment.get_start_xy() : segment.get_end_xy();
        points.add_xy(xy.x, xy.y);
        // Starts at 1 because attribute 0 is the position, written by add_xy just above. The
        // multipoint began empty, so end is also the index of the point just added.
        for (int a = 1; a < description->get_attribute_count(); ++a) {
            const int semantics = description->get_semantics(a);
            for (int c = 0; c < Vertex_description::get_component_count(semantics); ++c)
                points.set_attribute(semantics, end, c, segment.get_end_attribute(end, semantics, c));
        }
    }
    return result;
}

std::unique_ptr<Geometry> envelope_boundary(const Envelope& envelope)
{
    auto result = new_polyline(envelope.get_description());
    path_storage(*result).add_envelope(envelope, false);
    return result;
}

} // namespace

std::unique_ptr<Geometry> calculate_boundary(const Geometry& g)
{
    const int type = g.get_type();
    if (type == Geometry_type::Polygon) {
        auto result = new_polyline(g.get_description());
        // An empty polygon skips the copy, which leaves an empty polyline as its boundary.
        if (!g.is_empty())
            path_storage(g).copy_as_polyline_to(path_storage(*result));
        return result;
    }
    if (type == Geometry_type::Polyline)
        return polyline_boundary(path_storage(g));
    if (type == Geometry_type::Envelope)
        return envelope_boundary(static_cast<const Envelope&>(g));
    // Tests a bit of the type code, not one value, so lines and curves share this branch.
    if ((type & Geometry_kind::segment) != 0)
        return segment_boundary(static_cast<const Segment&>(g));
    if ((type & Geometry_kind::point_like) != 0)
        return nullptr;
    throw_not_implemented();
}

bool has_non_empty_boundary(const Geometry& g)
{
    if (g.is_empty())
        return false;
    const int type = g.get_type();
    if (type == Geometry_type::Polygon)
        return g.calculate_area_2D() != 0.0;
    if (type == Geometry_type::Polyline)
        return polyline_has_boundary(path_storage(g));
    // Empty envelopes were answered at the top, so this one has an outline.
    if (type == Geometry_type::Envelope)
        return true;
    if ((type & Geometry_kind::segment) != 0)
        return !static_cast<const Segment&>(g).is_closed();
    if ((type & Geometry_kind::point_like) != 0)
        return false;
    throw_not_implemented();
}

// The get_boundary overrides of the geometries below this operator, which
// may not include it. Envelopes and segments go straight to their own case.
std::unique_ptr<Geometry> Envelope::get_boundary() const
{
    return envelope_boundary(*this);
}

std::unique_ptr<Geometry> Segment::get_boundary() const
{
    return segment_boundary(*this);
}

std::unique_ptr<Geometry> Multi_path_impl::get_boundary() const
{
    // The storage of polygons and polylines shares this override, so the type dispatch has to
    // choose between them.
    return calculate_boundary(*this);
}

} // namespace Vexa_runtimecore::Geometry
