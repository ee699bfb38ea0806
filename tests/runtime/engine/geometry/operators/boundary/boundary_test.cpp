/*
 * Tests calculate_boundary(), has_non_empty_boundary() and the get_boundary() members on paths,
 * polygons, envelopes, segments and points. Inputs are written as lists of Path, turned into
 * geometry by make_multipath() and read back through vertices_of() and xy_of(). Polylines are
 * checked against hand-made cases and against reference_boundary(), a slow but simple grouping of
 * path ends. Attributes such as m and id are filled with numbers derived from the vertex index, so
 * a result also shows which source vertex it was copied from.
 */
#include "geometry/operators/boundary/boundary.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point_impl.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/segments/Line.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <tuple>
#include <utility>
#include <vector>

namespace boundary_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;

using Xy = std::pair<double, double>;
// One path of a test geometry. It needs at least one vertex, since make_multipath() starts the
// path from the first without checking.
struct Path
{
    std::vector<Xy> vertices;
    bool closed = false;
};

const double nan = std::numeric_limits<double>::quiet_NaN();

std::unique_ptr<Multi_path_impl> make_multipath(bool polygon, const std::vector<Path>& paths)
{
    auto made = std::make_unique<Multi_path_impl>(polygon);
    Multi_path_impl& mp = *made;
    for (const Path& path : paths) {
        mp.start_path(path.vertices[0].first, path.vertices[0].second);
        for (std::size_t i = 1; i < path.vertices.size(); ++i)
            mp.line_to(path.vertices[i].first, path.vertices[i].second);
        // The path just started is the last one, hence count - 1. Closing sets a flag and adds no
        // vertex, so the indices of later paths do not shift.
        if (path.closed)
            mp.close_path(mp.get_path_count() - 1);
    }
    return made;
}

// The reference points into g, so g must outlive it. Where a test passes a temporary boundary to
// xy_of(), the coordinates are copied out before the temporary dies.
const Multi_vertex_geometry_impl& vertices_of(const Geometry& g)
{
    return *g.get_impl();
}

std::vector<Xy> xy_of(const Geometry& g)
{
    std::vector<Xy> out;
    const auto& v = vertices_of(g);
    for (int i = 0; i < v.get_point_count(); ++i)
        out.emplace_back(v.get_xy(i).x, v.get_xy(i).y);
    return out;
}

// Types and values only, so that the test holds whichever classes carry the
// results.
void expect_same_paths(const Geometry& got, const Multi_path_impl& want)
{
    // The type is checked before the cast below, which is valid only for path geometry. A failed
    // ASSERT leaves just this helper; the calling test goes on.
    ASSERT_EQ(got.get_type(), Geometry_type::Polyline);
    const auto& mp = static_cast<const Multi_path_impl&>(vertices_of(got));
    ASSERT_EQ(mp.get_path_count(), want.get_path_count());
    for (int p = 0; p < want.get_path_count(); ++p) {
        EXPECT_EQ(mp.get_path_start(p), want.get_path_start(p));
        EXPECT_EQ(mp.get_path_end(p), want.get_path_end(p));
        EXPECT_EQ(mp.has_closed_flag(p), want.has_closed_flag(p));
    }
    // Coordinates are compared exactly, because a boundary copies vertices and does not compute
    // new ones.
    EXPECT_EQ(xy_of(got), xy_of(want));
    EXPECT_EQ(mp.get_curve_count(), want.get_curve_count());
}

// An end point belongs to the boundary when an odd number of open path ends fall on it. With paths
// (0,0)-(1,0) and (1,0)-(2,0), the point (1,0) is counted twice and drops out, leaving (0,0) and
// (2,0). Closed paths contribute no ends.
TEST(Geometry_boundary, polyline_keeps_the_end_points_left_by_the_mod_2_rule)
{
    const struct
    {
        const char* name;
        std::vector<Path> paths;
        // Expected points in order of source vertex index, not of location: the path from (5,5) to
        // (0,0) must report (5,5) first.
        std::vector<Xy> boundary;
    } cases[] = {
        { "one open path", { { { { 0, 0 }, { 1, 0 }, { 1, 1 } } } }, { { 0, 0 }, { 1, 1 } } },
        { "a shared end cancels", { { { { 0, 0 }, { 1, 0 } } }, { { { 1, 0 }, { 2, 0 } } } }, { { 0, 0 }, { 2, 0 } } },
        { "ends listed in vertex order", { { { { 5, 5 }, { 0, 0 } } } }, { { 5, 5 }, { 0, 0 } } },
        { "closed by flag", { { { { 0, 0 }, { 1, 0 }, { 1, 1 } }, true } }, {} },
        { "closed by coinciding ends", { { { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 0 } } } }, {} },
        { "a closed loop among open paths", { { { { 0, 0 }, { 1, 0 }, { 0, 0 } } }, { { { 0, 0 }, { 0, 2 } } } },
            { { 0, 0 }, { 0, 2 } } },
        { "four ends at one point cancel",
            { { { { 0, 0 }, { 1, 1 } } }, { { { 2, 0 }, { 1, 1 } } }, { { { 1, 1 }, { 2, 2 } } },
                { { { 1, 1 }, { 0, 2 } } } },
            { { 0, 0 }, { 2, 0 }, { 2, 2 }, { 0, 2 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto made = make_multipath(false, c.paths);
        const Multi_path_impl& polyline = *made;
        const auto boundary = calculate_boundary(polyline);
        ASSERT_NE(boundary, nullptr);
        EXPECT_EQ(boundary->get_type(), Geometry_type::Multi_point);
        EXPECT_NE(boundary->get_impl(), boundary.get()) << "a public multipoint, not its implementation";
        EXPECT_EQ(xy_of(*boundary), c.boundary);
        // The predicate has to agree with the computed result in all cases, including those where
        // a non-null but empty multipoint comes back.
        EXPECT_EQ(has_non_empty_boundary(polyline), !c.boundary.empty());
        EXPECT_EQ(polyline.get_boundary()->get_type(), Geometry_type::Multi_point);
    }
}

// NaN equals nothing, not even another NaN at the "same" place: both NaN ends
// stay, the shared (1, 0) cancels.
TEST(Geometry_boundary, nan_ends_never_cancel)
{
    // The outer ends are written as (9, 0) only to get the paths built; vertices 0 and 3 then
    // receive the NaN. Had they stayed at (9, 0), they would have cancelled like the shared (1,
    // 0).
    const auto polyline = make_multipath(false, { { { { 9, 0 }, { 1, 0 } } }, { { { 1, 0 }, { 9, 0 } } } });
    polyline->set_xy(0, nan, 0);
    polyline->set_xy(3, nan, 0);
    const auto got = xy_of(*calculate_boundary(*polyline));
    ASSERT_EQ(got.size(), 2u);
    // Tested with isnan because comparing the lists with == would fail even on the right answer.
    EXPECT_TRUE(std::isnan(got[0].first) && std::isnan(got[1].first));
    EXPECT_TRUE(has_non_empty_boundary(*polyline));
}

// A path of a single vertex has no ends: it counts as closed.
TEST(Geometry_boundary, one_vertex_path_has_no_ends)
{
    const auto polyline = make_multipath(false, { { { { 0, 0 }, { 1, 0 } } } });
    const Point_2D lone { 5, 5 };
    // The -1 puts the path after the existing ones, as the following size check on path 1 shows.
    // The two ASSERTs make sure that a path of one vertex really exists before its effect is
    // tested.
    polyline->insert_path(-1, &lone, 0, 1, true);
    ASSERT_EQ(polyline->get_path_count(), 2);
    ASSERT_EQ(polyline->get_path_size(1), 1);
    EXPECT_EQ(xy_of(*calculate_boundary(*polyline)), (std::vector<Xy> { { 0, 0 }, { 1, 0 } }));

    Multi_path_impl only_lone(false);
    // With the lone vertex as the only path, the result is an empty multipoint, not null, since
    // the input is still a polyline.
    only_lone.insert_path(-1, &lone, 0, 1, true);
    EXPECT_TRUE(calculate_boundary(only_lone)->is_empty());
    EXPECT_FALSE(has_non_empty_boundary(only_lone));
}

// (1, 1) ends three paths: it is reported once, with the values of its
// smallest vertex index, whether the ends are few (comparison sort) or many
// (bucket sort).
TEST(Geometry_boundary, odd_group_gives_its_smallest_vertex_with_all_attributes)
{
    // Without padding there are 3 paths with 6 ends; with 40 extra paths there are 86, to reach
    // the sort used for many ends.
    for (const int padding : { 0, 40 }) {
        SCOPED_TRACE(padding);
        // The vertices are numbered 0 and 1, 2 and 3, 4 and 5 by path, so (1, 1) sits at 0, 3 and
        // 5. Three is odd, so one point stays, taken from vertex 0.
        std::vector<Path> paths
            = { { { { 1, 1 }, { 0, 5 } } }, { { { 2, 0 }, { 1, 1 } } }, { { { 3, 3 }, { 1, 1 } } } };
        // The padding ends all lie at different places, so both ends of a padding path survive.
        // They come after the first six vertices and so do not disturb the head of the result.
        for (int i = 0; i < padding; ++i)
            paths.push_back({ { { 10.0 + i, 20.0 - i }, { 10.0 + i, 30.0 + i } } });
        const auto made = make_multipath(false, paths);
        Multi_path_impl& polyline = *made;
        polyline.add_attribute(Semantics::m);
        for (int v = 0; v < polyline.get_point_count(); ++v)
            polyline.set_attribute(Semantics::m, v, 0, 100.0 + v);

        const auto boundary = calculate_boundary(polyline);
        ASSERT_EQ(boundary->get_type(), Geometry_type::Multi_point);
        EXPECT_TRUE(boundary->has_attribute(Semantics::m));
        const auto& points = vertices_of(*boundary);
        // Four points remain of the first three paths, plus two for a padding path: 4 without
        // padding, 84 with 40.
        ASSERT_EQ(points.get_point_count(), 4 + 2 * padding);
        const std::vector<Xy> all = xy_of(*boundary);
        const std::vector<Xy> head(all.begin(), all.begin() + 4);
        EXPECT_EQ(head, (std::vector<Xy> { { 1, 1 }, { 0, 5 }, { 2, 0 }, { 3, 3 } }));
        // m is 100 plus the vertex index, so these values name vertices 0, 1, 2 and 4. A value of
        // 103 or 105 would mean that the wrong member of the group was copied.
        const double m[] = { 100, 101, 102, 104 };
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(points.get_attribute_as_dbl(Semantics::m, i, 0), m[i]) << i;
        EXPECT_TRUE(has_non_empty_boundary(polyline));
    }
}

TEST(Geometry_boundary, polygon_gives_its_rings_as_a_polyline)
{
    const std::vector<Path> rings = { { { { 0, 0 }, { 0, 4 }, { 4, 4 }, { 4, 0 } } },
        { { { 1, 1 }, { 2, 1 }, { 2, 2 }, { 1, 2 } } }, { { { 9, 9 }, { 9, 10 }, { 10, 10 } } } };
    const auto made = make_multipath(true, rings);
    Multi_path_impl& polygon = *made;
    polygon.update_ring_flags(); // marks the exterior rings of the polygon only
    // The expected polyline needs the closed flag on its paths; otherwise the last side of a ring,
    // such as (4,0)-(0,0), would be lost when the polygon type no longer implies it.
    std::vector<Path> closed = rings;
    for (Path& p : closed)
        p.closed = true;
    const auto boundary = calculate_boundary(polygon);
    expect_same_paths(*boundary, *make_multipath(false, closed));
    // Path flags included: the exterior mark of the rings does not carry over.
    EXPECT_TRUE(boundary->get_impl()->equals(*make_multipath(false, closed)));
    Multi_path_impl other_polygon(true);
    // The copy target must be a polyline; a polygon target is refused with an exception even
    // though it is empty.
    EXPECT_THROW(polygon.copy_as_polyline_to(other_polygon), Invalid_argument_exception);
    EXPECT_EQ(boundary->get_description(), polygon.get_description());
    EXPECT_TRUE(has_non_empty_boundary(polygon));

    const auto empty = calculate_boundary(Multi_path_impl(true));
    EXPECT_EQ(empty->get_type(), Geometry_type::Polyline);
    EXPECT_NE(empty->get_impl(), empty.get()) << "a public polyline, not its implementation";
    EXPECT_TRUE(empty->is_empty());
    EXPECT_FALSE(has_non_empty_boundary(Multi_path_impl(true)));

    // The three vertices lie on one line and enclose no area. The predicate answers false for such
    // a ring, while get_boundary() still returns the Polyline type.
    const auto flat = make_multipath(true, { { { { 0, 0 }, { 1, 1 }, { 2, 2 } } } });
    EXPECT_FALSE(has_non_empty_boundary(*flat));
    EXPECT_EQ(flat->get_boundary()->get_type(), Geometry_type::Polyline);
}

TEST(Geometry_boundary, polygon_rings_keep_their_curves)
{
    // The three points lie on a circle of radius 1 about the origin, so the arc covers half of it
    // and its ends are (1, 0) and (-1, 0).
    Elliptic_arc upper_half;
    upper_half.construct_three_point({ 1, 0 }, { -1, 0 }, { 0, 1 });
    Multi_path_impl ring(true);
    ring.add_segment(upper_half, true);
    Multi_path_impl want(false);
    want.add_segment(upper_half, true);
    want.close_path(0);

    const auto boundary = calculate_boundary(ring);
    expect_same_paths(*boundary, want);
    const auto& mp = static_cast<const Multi_path_impl&>(vertices_of(*boundary));
    // Comparing vertices alone would not notice an arc replaced by its chord, since both have the
    // same two ends. The segment type and the length catch that.
    EXPECT_EQ(mp.segment_type(0), Multi_path_impl::arc_segment);
    EXPECT_NEAR(mp.calculate_length_2D(), ring.calculate_length_2D(), 1e-12);
}

TEST(Geometry_boundary, envelope_gives_one_closed_path_of_its_corners)
{
    const Envelope box(0, 0, 4, 2);
    const auto boundary = box.get_boundary();
    // The corners run from the lower left upwards and round, four vertices with a closed flag and
    // no repeated fifth one.
    expect_same_paths(*boundary, *make_multipath(false, { { { { 0, 0 }, { 0, 2 }, { 4, 2 }, { 4, 0 } }, true } }));
    EXPECT_TRUE(has_non_empty_boundary(box));

    const Envelope empty;
    const auto none = calculate_boundary(empty);
    EXPECT_EQ(none->get_type(), Geometry_type::Polyline);
    EXPECT_TRUE(none->is_empty());
    EXPECT_FALSE(has_non_empty_boundary(empty));
}

TEST(Geometry_boundary, segment_gives_its_two_ends_unless_they_meet)
{
    // The shifts turn the semantics into bits of a mask, so the line's description holds position
    // and z.
    Line line(get_vertex_description(1 << Semantics::position | 1 << Semantics::z));
    line.set_start_xy(1, 2);
    line.set_end_xy(3, 4);
    // End 0 is the start and end 1 the finish: z = 7 must come back with (1, 2) and z = 8 with (3,
    // 4).
    line.set_end_attribute(0, Semantics::z, 0, 7);
    line.set_end_attribute(1, Semantics::z, 0, 8);
    const auto boundary = line.get_boundary();
    ASSERT_EQ(boundary->get_type(), Geometry_type::Multi_point);
    EXPECT_EQ(xy_of(*boundary), (std::vector<Xy> { { 1, 2 }, { 3, 4 } }));
    EXPECT_EQ(vertices_of(*boundary).get_attribute_as_dbl(Semantics::z, 0, 0), 7);
    EXPECT_EQ(vertices_of(*boundary).get_attribute_as_dbl(Semantics::z, 1, 0), 8);
    EXPECT_TRUE(has_non_empty_boundary(line));

    // Both ends fall on (5, 5) and cancel, as for a closed path. The result is an empty
    // multipoint, not null.
    const Line loop(5, 5, 5, 5);
    const auto none = loop.get_boundary();
    EXPECT_EQ(none->get_type(), Geometry_type::Multi_point);
    EXPECT_TRUE(none->is_empty());
    EXPECT_FALSE(has_non_empty_boundary(loop));
}

TEST(Geometry_boundary, points_have_none)
{
    const Point point(1, 2);
    Multi_point_impl points;
    points.add_xy(1, 2);
    // Null says that this kind of geometry has no boundary at all, unlike the empty results above.
    // The predicate accepts these types and answers false.
    EXPECT_EQ(calculate_boundary(point), nullptr);
    EXPECT_EQ(calculate_boundary(points), nullptr);
    EXPECT_FALSE(has_non_empty_boundary(point));
    EXPECT_FALSE(has_non_empty_boundary(points));
}

// The reference: every open path's two ends grouped by exact location through
// a plain std::sort, odd groups kept at their smallest vertex.
std::vector<int> reference_boundary(const Multi_path_impl& mp)
{
    std::vector<int> ends;
    for (int p = 0; p < mp.get_path_count(); ++p) {
        const int first = mp.get_path_start(p);
        // get_path_end() is one past the last vertex, hence the - 1. For a path of one vertex,
        // last equals first and the test below skips it.
        const int last = mp.get_path_end(p) - 1;
        const Point_2D a = mp.get_xy(first);
        const Point_2D b = mp.get_xy(last);
        if (last > first && !mp.has_closed_flag(p) && !(a.x == b.x && a.y == b.y)) {
            ends.push_back(first);
            ends.push_back(last);
        }
    }
    // Ordering by y, then x, puts equal locations side by side, and the index breaks ties so that
    // a group starts with its smallest vertex. This needs coordinates without NaN, which would
    // break the ordering that std::sort requires.
    const auto key = [&](int v) { return std::make_tuple(mp.get_xy(v).y, mp.get_xy(v).x, v); };
    std::sort(ends.begin(), ends.end(), [&](int a, int b) { return key(a) < key(b); });
    std::vector<int> kept;
    for (std::size_t i = 0, j; i < ends.size(); i = j) {
        // Moves j to the first end at another location, so [i, j) is one group and the outer loop
        // resumes at j. A group of 3 keeps its first vertex; a group of 2 keeps none.
        for (j = i + 1; j < ends.size() && mp.get_xy(ends[j]).x == mp.get_xy(ends[i]).x
             && mp.get_xy(ends[j]).y == mp.get_xy(ends[i]).y;
             ++j) { }
        if ((j - i) % 2 == 1)
            kept.push_back(ends[i]); // the key sorted the group by vertex index
    }
    // The groups were found in order of location; the result has to be in vertex order to be
    // compared item by item.
    std::sort(kept.begin(), kept.end());
    return kept;
}

TEST(Geometry_boundary, random_polylines_match_a_plain_sort_grouping)
{
    // The fixed seed makes the engine's number sequence repeatable, so a failing trial can be run
    // again under the number in its trace.
    std::mt19937 random(20261217);
    for (int trial = 0; trial < 40; ++trial) {
        SCOPED_TRACE(trial);
        // Odd trials use 5 by 5 locations, where many ends coincide; even ones use 31 by 31, where
        // fewer do.
        const int grid = trial % 2 ? 4 : 30;
        std::uniform_int_distribution<int> coordinate(0, grid);
        std::uniform_int_distribution<int> size(2, 4);
        // The first 20 trials stay at 15 paths or fewer and the rest go up to 2000, so small and
        // large numbers of ends are both covered.
        std::uniform_int_distribution<int> paths(1, trial < 20 ? 15 : 2000);
        std::vector<Path> made(std::size_t(paths(random)));
        for (Path& p : made) {
            const int n = size(random);
            // Multiples of 0.5 and 0.25 are exact in binary, so equal grid positions give
            // coordinates that compare equal.
            for (int i = 0; i < n; ++i)
                p.vertices.emplace_back(coordinate(random) * 0.5, coordinate(random) * 0.25);
            p.closed = random() % 8 == 0;
        }
        const auto storage = make_multipath(false, made);
        Multi_path_impl& polyline = *storage;
        // The id is the vertex's own index, so the result can be matched to the reference by
        // vertex and not merely by location.
        polyline.add_attribute(Semantics::id);
        for (int v = 0; v < polyline.get_point_count(); ++v)
            polyline.set_attribute(Semantics::id, v, 0, v);

        const std::vector<int> expected = reference_boundary(polyline);
        const auto boundary = calculate_boundary(polyline);
        const auto& points = vertices_of(*boundary);
        // Must be fatal: the loop below indexes `expected` with the result's positions.
        ASSERT_EQ(points.get_point_count(), int(expected.size()));
        for (int i = 0; i < points.get_point_count(); ++i) {
            EXPECT_EQ(points.get_attribute_as_dbl(Semantics::id, i, 0), expected[std::size_t(i)]);
            EXPECT_EQ(points.get_xy(i), polyline.get_xy(expected[std::size_t(i)]));
        }
        EXPECT_EQ(has_non_empty_boundary(polyline), !expected.empty());
    }
}

} // namespace boundary_test
