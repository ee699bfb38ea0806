/*
 * Exercises the editing calls of a multi-path geometry: copying, inserting, removing and reversing
 * paths and vertices, and interpolating attributes along them. Small paths are built from four
 * corner points, edited, then read back as coordinates, as detached segments or as attribute
 * values. Curves get the closest attention: after an edit, each one must still lie on its own
 * segment or be gone, and the geometry's own count must match. Several tests also compare the
 * process-wide count of live curves with a baseline read after their source ring is built, so only
 * differences matter. The last test repeats removals and additions to bound the memory that curve
 * parameters take.
 */
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/segments/Line.h"
#include "geometry/segments/Segment_buffer.h"

#include "common/errors/Common_exceptions.h"
#include "common/threads/process_counters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Multi_path_impl_editing_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::Invalid_call_exception;
using Vexa_runtimecore::Common::live_curve_count;
using Vexa_runtimecore::Common::Out_of_range_exception;

// The corners of a unit square. In the order A, B, C, D the ring runs clockwise, which this
// geometry measures as positive area: 1 for the square and 0.5 for the triangle A, B, C.
// Reordering them would flip the signs expected below.
const Point_2D A { 0, 0 };
const Point_2D B { 0, 1 };
const Point_2D C { 1, 1 };
const Point_2D D { 1, 0 };

std::vector<Point_2D> path_xy(const Multi_path_impl& mp, int p)
{
    std::vector<Point_2D> xy;
    // Vertex indices run through the whole geometry, not per path, and the path end is exclusive.
    // An emptied path has equal start and end and gives an empty vector.
    for (int v = mp.get_path_start(p); v < mp.get_path_end(p); ++v)
        xy.push_back(mp.get_xy(v));
    return xy;
}

// Geometries are not copied or moved: made on the heap.
std::unique_ptr<Multi_path_impl> path_of(bool polygon, const std::vector<Point_2D>& xy, bool closed)
{
    auto mp = std::make_unique<Multi_path_impl>(polygon);
    // Path index -1 appends the path. A polygon closes it by itself, so callers that ask for a
    // polygon may pass closed as false.
    mp->insert_path(-1, xy.data(), 0, int(xy.size()), true);
    if (closed)
        mp->close_path(0);
    return mp;
}

// Segments are not copied or moved either.
std::unique_ptr<Cubic_bezier> bezier(const Point_2D& from, const Point_2D& to)
{
    auto made = std::make_unique<Cubic_bezier>();
    Cubic_bezier& curve = *made;
    // The ends must be set before use as a path segment, and the control points are derived from
    // the same ends. For A to B, dx is 0 and dy is 1, so the controls are (-0.5, 0.25) and (0.5,
    // 0.75): an S shape, which no straight line can be mistaken for.
    curve.set_start_xy(from.x, from.y);
    curve.set_end_xy(to.x, to.y);
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    // Bulging to the left of the chord, then to the right.
    curve.set_control_points({ from.x + dx / 4 - dy / 2, from.y + dy / 4 + dx / 2 },
        { from.x + 3 * dx / 4 + dy / 2, from.y + 3 * dy / 4 - dx / 2 });
    return made;
}

std::unique_ptr<Elliptic_arc> arc(const Point_2D& from, const Point_2D& to)
{
    auto curve = std::make_unique<Elliptic_arc>();
    // The third point lies a quarter of the chord length to the right of the chord's middle. For B
    // to C that is (0.5, 0.75), which keeps the three points off one line and so defines a real
    // arc.
    const Point_2D middle { (from.x + to.x) / 2 + (to.y - from.y) / 4, (from.y + to.y) / 2 - (to.x - from.x) / 4 };
    curve->construct_three_point(from, to, middle);
    return curve;
}

// The ring A, B, C, D with a Bezier A->B, an arc B->C, a Bezier C->D and
// the straight closing segment D->A.
std::unique_ptr<Multi_path_impl> curved_ring()
{
    auto mp = std::make_unique<Multi_path_impl>(false);
    // Passing true starts a path; false continues it from its last vertex, so each segment must
    // begin where the one before ended. Closing adds a segment but no vertex: the ring has 4
    // vertices, 4 segments and 3 curves.
    mp->add_segment(*bezier(A, B), true);
    mp->add_segment(*arc(B, C), false);
    mp->add_segment(*bezier(C, D), false);
    mp->close_path(0);
    return mp;
}

// Every segment of path p as a free copy; null for none.
std::vector<std::shared_ptr<Segment>> segments_of(const Multi_path_impl& mp, int p)
{
    std::vector<std::shared_ptr<Segment>> segments;
    Segment_buffer buffer;
    // A closed path has as many segments as vertices, an open one has one fewer. The last round on
    // a ring therefore reads the closing segment, which is stored under the last vertex.
    for (int j = 0; j < mp.get_path_segment_count(p); ++j) {
        mp.get_segment(mp.get_path_start(p) + j, buffer);
        // Detaching hands the segment over to the result, so the next round can reuse the buffer
        // without touching the segments already collected.
        segments.push_back(buffer.detach());
    }
    return segments;
}

std::shared_ptr<Segment> reversed(const Segment& s)
{
    Segment_buffer buffer;
    // The target is created with the same type as the source before copying, and only the copy is
    // reversed, so the expected originals can be used again in later comparisons.
    Segment& copy = buffer.create(s.get_type());
    s.copy_to(copy);
    copy.reverse();
    return buffer.detach();
}

// The counters agree with the entries of the segments that exist, and no
// open path's last vertex claims a curve.
void expect_curve_bookkeeping(const Multi_path_impl& mp)
{
    int curves = 0;
    for (int p = 0; p < mp.get_path_count(); ++p) {
        const int start = mp.get_path_start(p);
        for (int v = start; v < mp.get_path_end(p); ++v) {
            // An open path of 4 vertices has 3 segments, so offsets 0 to 2 start one and offset 3
            // does not. On a ring of 4 every offset passes, since the last vertex starts the
            // closing segment.
            const bool starts_segment = v - start < mp.get_path_segment_count(p);
            if (mp.is_curve_segment(v)) {
                EXPECT_TRUE(starts_segment) << "vertex " << v;
                ++curves;
            }
        }
    }
    // The count kept by the geometry is compared with one made afresh from the vertices. An edit
    // that drops or moves a curve without updating the count fails here.
    EXPECT_EQ(mp.get_curve_count(), curves);
}

double m_of(const Multi_path_impl& mp, int v)
{
    return mp.get_attribute_as_dbl(Semantics::m, v, 0);
}

// ---------------------------------------------------------------------------
// Copying paths

TEST(Multi_path_impl_editing, add_path_copies_forward_and_reversed)
{
    const auto ring_made = path_of(false, { A, B, C, D }, true);
    const auto open_made = path_of(false, { A, B, C }, false);
    const Multi_path_impl& ring = *ring_made;
    const Multi_path_impl& open = *open_made;
    Multi_path_impl mp(false);
    mp.add_path(ring, 0, false);
    // Source path -1 means the last path, here the only one. The final argument chooses direction:
    // false copies the vertices backwards.
    mp.add_path(open, -1, false);
    mp.add_path(ring, 0, true);
    ASSERT_EQ(mp.get_path_count(), 3);
    EXPECT_EQ(path_xy(mp, 0), (std::vector<Point_2D> { A, D, C, B })) << "a ring keeps its first vertex";
    EXPECT_EQ(path_xy(mp, 1), (std::vector<Point_2D> { C, B, A }));
    EXPECT_EQ(path_xy(mp, 2), (std::vector<Point_2D> { A, B, C, D }));
    EXPECT_TRUE(mp.has_closed_flag(0));
    EXPECT_FALSE(mp.has_closed_flag(1));

    // Inserted before path 0: the closed path stays closed, the open one open.
    Multi_path_impl two(false);
    two.add_path(ring, 0, true);
    two.add_path(open, 0, true);
    // Everything already there shifts by one path and three vertices, so the ring moves from path
    // 0 to path 1 and starts at vertex 3. The closed flags have to shift with the paths.
    two.insert_path(0, open, 0, true);
    EXPECT_FALSE(two.has_closed_flag(0));
    EXPECT_TRUE(two.has_closed_flag(1));
    EXPECT_FALSE(two.has_closed_flag(2));
    EXPECT_EQ(two.get_path_start(1), 3);
    EXPECT_EQ(path_xy(two, 1), (std::vector<Point_2D> { A, B, C, D }));

    // Into a polygon every path is a ring.
    Multi_path_impl polygon(true);
    polygon.add_path(open, 0, true);
    EXPECT_TRUE(polygon.has_closed_flag(0));
    EXPECT_DOUBLE_EQ(polygon.calculate_area_2D(), 0.5);
}

TEST(Multi_path_impl_editing, copied_paths_bring_their_attributes_and_default_the_rest)
{
    Multi_path_impl with_m(false);
    Point p(1, 2);
    p.set_m(10);
    with_m.start_path(p);
    p.set_xy(3, 4);
    p.set_m(30);
    with_m.line_to(p);
    Multi_path_impl with_z(false);
    with_z.add_attribute(Semantics::z);
    // The reversed copy yields (3, 4) with m 30, then (1, 2) with m 10. The insertion that follows
    // puts two vertices in front, so these are read at indices 2 and 3.
    with_z.add_path(with_m, 0, false);
    with_z.insert_path(0, *path_of(false, { A, B }, false), 0, true);
    ASSERT_TRUE(with_z.has_attribute(Semantics::m));
    EXPECT_EQ(with_z.get_xy(2), Point_2D(3, 4));
    EXPECT_EQ(m_of(with_z, 2), 30);
    EXPECT_EQ(m_of(with_z, 3), 10);
    EXPECT_TRUE(std::isnan(m_of(with_z, 0))) << "the source had no m";
    // The source has no z, so the copied vertices take the default 0, whereas a missing m reads as
    // NaN.
    EXPECT_EQ(with_z.get_attribute_as_dbl(Semantics::z, 2, 0), 0);
}

TEST(Multi_path_impl_editing, curves_follow_copied_and_reversed_paths)
{
    const auto ring_made = curved_ring();
    const Multi_path_impl& ring = *ring_made;
    const auto original = segments_of(ring, 0);
    // Read while the ring's own three curves are already counted. The inner block then lets every
    // geometry built in it be destroyed before the count is compared with this value again.
    const int live = live_curve_count.load();
    {
        Multi_path_impl mp(false);
        mp.add_path(ring, 0, true);
        mp.add_path(ring, 0, false);
        EXPECT_EQ(mp.get_curve_count(), 6);
        // Two copies of a ring with 3 curves each add 6. The check comes before any segments are
        // detached from the copies.
        EXPECT_EQ(live_curve_count.load(), live + 6);
        expect_curve_bookkeeping(mp);
        const auto forward = segments_of(mp, 0);
        const auto backward = segments_of(mp, 1);
        ASSERT_EQ(forward.size(), 4u);
        ASSERT_EQ(backward.size(), 4u);
        for (std::size_t j = 0; j < 4; ++j) {
            EXPECT_TRUE(forward[j]->equals(*original[j])) << j;
            // Reversed, segment j runs where the source's segment 3 - j ran.
            EXPECT_TRUE(backward[j]->equals(*reversed(*original[3 - j]), 1e-12)) << j;
        }

        // An open source reversed into a polygon: its segments reversed, the
        // new closing segment straight.
        Multi_path_impl open(false);
        open.add_segment(*bezier(A, B), true);
        open.add_segment(*arc(B, C), false);
        Multi_path_impl polygon(true);
        // The open path A, B, C arrives as C, B, A. Its segments become the reversed arc, the
        // reversed Bezier and a new closing line from A to C.
        polygon.add_path(open, 0, false);
        expect_curve_bookkeeping(polygon);
        const auto rings = segments_of(polygon, 0);
        ASSERT_EQ(rings.size(), 3u);
        EXPECT_TRUE(rings[0]->equals(*reversed(*segments_of(open, 0)[1]), 1e-12));
        EXPECT_TRUE(rings[1]->equals(*reversed(*segments_of(open, 0)[0]), 1e-12));
        EXPECT_EQ(rings[2]->get_type(), 5122);
    }
    EXPECT_EQ(live_curve_count.load(), live);
}

TEST(Multi_path_impl_editing, add_path_vertices_appends_runs_of_segments)
{
    const Point_2D E { 2, 0 };
    const auto abcd_made = path_of(false, { A, B, C, E }, false);
    const Multi_path_impl& abcd = *abcd_made;
    Multi_path_impl mp(false);
    // The numbers after the source path are the first segment and the number of segments, not
    // vertices. Segments 1 and 2 are B to C and C to E, so a new path gets three vertices.
    mp.add_path_vertices(abcd, 0, 1, 2, true);
    EXPECT_EQ(path_xy(mp, 0), (std::vector<Point_2D> { B, C, E }));

    const auto continued_made = path_of(false, { D, B }, false);
    Multi_path_impl& continued = *continued_made;
    // When continuing a path, the run's first vertex is left out: only C and E are added after D,
    // B. The path must already end where the run starts for the result to follow the source.
    continued.add_path_vertices(abcd, 0, 1, 2, false);
    EXPECT_EQ(continued.get_path_count(), 1);
    EXPECT_EQ(path_xy(continued, 0), (std::vector<Point_2D> { D, B, C, E }));

    // A whole ring as a new path: the first vertex is not repeated and the
    // closing curve sits on the closing segment.
    const auto ring_made = curved_ring();
    const Multi_path_impl& ring = *ring_made;
    Multi_path_impl copy(false);
    copy.add_path_vertices(ring, 0, 0, 4, true);
    EXPECT_TRUE(copy.equals(ring));
    expect_curve_bookkeeping(copy);
    Multi_path_impl reversed_ring(false);
    reversed_ring.add_path(ring, 0, false); // its closing segment is a curve
    Multi_path_impl copy2(false);
    copy2.add_path_vertices(reversed_ring, 0, 0, 4, true);
    EXPECT_TRUE(copy2.equals(reversed_ring));
    EXPECT_EQ(copy2.get_curve_count(), 3);

    // Continuing with a curve: its start is the path's last vertex.
    const auto run_made = path_of(false, { D, A }, false);
    Multi_path_impl& curved_run = *run_made;
    // Segments 0 and 1 of the ring are the Bezier A to B and the arc B to C. With D in front they
    // land under vertices 1 and 2, one later than in the source.
    curved_run.add_path_vertices(ring, 0, 0, 2, false);
    EXPECT_EQ(path_xy(curved_run, 0), (std::vector<Point_2D> { D, A, B, C }));
    EXPECT_TRUE(curved_run.is_curve_segment(1));
    EXPECT_TRUE(curved_run.is_curve_segment(2));
    expect_curve_bookkeeping(curved_run);

    // From itself: the source is read as it was before the call.
    curved_run.add_path_vertices(curved_run, 0, 1, 2, true);
    EXPECT_EQ(path_xy(curved_run, 1), (std::vector<Point_2D> { A, B, C }));
    EXPECT_EQ(curved_run.get_curve_count(), 4);
    expect_curve_bookkeeping(curved_run);
    // Vertices 0 and 1 of path 0, D and A, go in before vertex 1 of path 1. The old A to B segment
    // is cut apart there, and the new A to B segment is a plain line, so 4 curves become 3.
    curved_run.insert_points(1, 1, curved_run, 0, 0, 2, true);
    EXPECT_EQ(path_xy(curved_run, 1), (std::vector<Point_2D> { A, D, A, B, C }));
    EXPECT_EQ(curved_run.get_curve_count(), 3) << "the Bezier A->B is split";
    expect_curve_bookkeeping(curved_run);
    EXPECT_THROW(curved_run.insert_path(0, curved_run, 0, true), Invalid_argument_exception);

    // Ranges outside the path; count 0 does nothing.
    const auto before = path_of(false, path_xy(mp, 0), false);
    EXPECT_THROW(mp.add_path_vertices(abcd, 1, 0, 1, true), Out_of_range_exception);
    EXPECT_THROW(mp.add_path_vertices(abcd, 0, -1, 1, true), Out_of_range_exception);
    EXPECT_THROW(mp.add_path_vertices(abcd, 0, 0, -1, true), Out_of_range_exception);
    // The source has 3 segments, so 2 from segment 2 reach one too far.
    EXPECT_THROW(mp.add_path_vertices(abcd, 0, 2, 2, true), Out_of_range_exception);
    // The new-path flag is set, yet a run of 0 segments must not leave an empty path behind.
    mp.add_path_vertices(abcd, 0, 1, 0, true);
    EXPECT_TRUE(mp.equals(*before));
}

// ---------------------------------------------------------------------------
// Inserting vertices

TEST(Multi_path_impl_editing, insert_points_copies_a_run_within_the_source_path)
{
    const Point_2D E { 2, 0 };
    const auto src_made = path_of(false, { A, B, C, D, E }, false);
    const Multi_path_impl& src = *src_made;
    const auto mp_made = path_of(false, { E, E }, false);
    Multi_path_impl& mp = *mp_made;
    // The arguments are target path, vertex to insert before, source, source path, first source
    // vertex, number of vertices and direction. Vertices 1 to 3 are B, C, D and go in reversed
    // between the two E points.
    mp.insert_points(0, 1, src, 0, 1, 3, false);
    EXPECT_EQ(path_xy(mp, 0), (std::vector<Point_2D> { E, D, C, B, E }));
    mp.insert_points(-1, 0, src, 0, 0, -1, true); // a new last path of the whole source
    ASSERT_EQ(mp.get_path_count(), 2);
    EXPECT_EQ(path_xy(mp, 1), path_xy(src, 0));

    // A run reaching past the source path fails before anything changes.
    const auto two_made = path_of(false, { A, B }, false);
    // The second path matters: vertex 1 plus a count of 2 passes the end of path 0 but still lies
    // within the 7 vertices of the whole source. A check against the total would wrongly accept
    // the run and take a vertex of path 1.
    two_made->add_path(src, 0, true);
    const Multi_path_impl& two_paths = *two_made;
    const auto target_made = path_of(false, { E, E }, false);
    Multi_path_impl& target = *target_made;
    const auto copy_made = path_of(false, { E, E }, false);
    const Multi_path_impl& copy = *copy_made;
    EXPECT_THROW(target.insert_points(0, 0, two_paths, 0, 1, 2, true), Out_of_range_exception);
    EXPECT_THROW(target.insert_points(0, 0, two_paths, 0, -1, 1, true), Out_of_range_exception);
    EXPECT_THROW(target.insert_points(0, 0, two_paths, 0, 0, 3, true), Out_of_range_exception);
    // The target path has 2 vertices, so 2 would mean its end and 3 is out of range.
    EXPECT_THROW(target.insert_points(0, 3, two_paths, 0, 0, 1, true), Out_of_range_exception);
    EXPECT_THROW(target.insert_points(2, 0, two_paths, 0, 0, 1, true), Out_of_range_exception);
    EXPECT_THROW(target.insert_points(0, 0, two_paths, 2, 0, 1, true), Out_of_range_exception);
    EXPECT_TRUE(target.equals(copy));
    target.insert_points(0, 0, two_paths, 0, 1, 0, true);
    EXPECT_TRUE(target.equals(copy)) << "count 0 inserts nothing";
}

TEST(Multi_path_impl_editing, insert_point_places_one_vertex)
{
    const auto made = path_of(false, { A, B }, false);
    Multi_path_impl& mp = *made;
    mp.add_path(*path_of(false, { C, D }, false), 0, true);
    // Vertex index -1 means after the last vertex of the path, not of the geometry: the point
    // lands before C. Both insertions move the start of path 1, from 2 to 4.
    mp.insert_point(0, -1, Point_2D(5, 5));
    mp.insert_point(0, 0, Point_2D(6, 6));
    EXPECT_EQ(path_xy(mp, 0), (std::vector<Point_2D> { { 6, 6 }, A, B, { 5, 5 } }));
    EXPECT_EQ(mp.get_path_start(1), 4);
    EXPECT_EQ(path_xy(mp, 1), (std::vector<Point_2D> { C, D }));
    // Path 0 now has 4 vertices, so index 5 is one beyond its end position. Unlike insert_points,
    // this call does not accept -1 as the path.
    for (const auto& bad : std::vector<std::pair<int, int>> { { 2, 0 }, { -1, 0 }, { 0, 5 } })
        EXPECT_THROW(mp.insert_point(bad.first, bad.second, Point_2D(0, 0)), Out_of_range_exception)
            << bad.first << ", " << bad.second;
}

// At the very end of the geometry the room behind the last vertex may hold
// the values of a removed vertex: the new one gets defaults instead.
TEST(Multi_path_impl_editing, insert_point_at_the_end_defaults_what_the_point_lacks)
{
    Multi_path_impl mp(false);
    Point p(0, 0);
    p.set_m(7);
    p.set_z(8);
    mp.start_path(p);
    p.set_xy(1, 1);
    for (int i = 0; i < 3; ++i)
        mp.line_to(p); // four vertices in room for more
    // The test proves something only if there is spare room: the insertion then reuses the slot of
    // the removed vertex, which held m 7 and z 8, without new storage.
    ASSERT_GT(mp.get_reserved_count(), 4);
    mp.remove_point(0, -1);
    mp.insert_point(0, -1, Point(5, 5));
    ASSERT_EQ(mp.get_point_count(), 4);
    EXPECT_EQ(mp.get_xy(3), Point_2D(5, 5));
    EXPECT_TRUE(std::isnan(m_of(mp, 3)));
    EXPECT_EQ(mp.get_attribute_as_dbl(Semantics::z, 3, 0), 0);
    mp.remove_point(0, -1);
    // Plain coordinates take a separate overload, so the stale slot is set up and checked again
    // for it.
    mp.insert_point(0, -1, Point_2D(6, 6));
    EXPECT_TRUE(std::isnan(m_of(mp, 3)));

    // A point with an attribute the geometry lacks brings it.
    Point with_id(9, 9);
    with_id.set_attribute(Semantics::id, 0, 4);
    // Adding the attribute extends every vertex: the new one reads 4, vertex 0 gets the default 0,
    // and the m values already present must survive the change of layout.
    mp.insert_point(0, 1, with_id);
    EXPECT_EQ(mp.get_attribute_as_dbl(Semantics::id, 1, 0), 4);
    EXPECT_EQ(mp.get_attribute_as_dbl(Semantics::id, 0, 0), 0);
    EXPECT_EQ(m_of(mp, 0), 7);
}

TEST(Multi_path_impl_editing, coordinates_make_paths)
{
    const std::vector<Point_2D> xy { A, B, C, D };
    Multi_path_impl mp(false);
    // Starts at index 1 and takes 3 points backwards, giving D, C, B. The next call passes no
    // coordinates and puts a path of two vertices at (0, 0) in front of it.
    mp.insert_path(0, xy.data(), 1, 3, false);
    mp.insert_path(0, nullptr, 0, 2, true);
    // Path -1 here starts a new last path rather than extending the last one. The next call, with
    // path 0, does extend an existing path.
    mp.append_points(-1, xy.data(), 2);
    mp.append_points(0, xy.data() + 3, 1);
    ASSERT_EQ(mp.get_path_count(), 3);
    EXPECT_EQ(path_xy(mp, 0), (std::vector<Point_2D> { { 0, 0 }, { 0, 0 }, D }));
    EXPECT_EQ(path_xy(mp, 1), (std::vector<Point_2D> { D, C, B }));
    EXPECT_EQ(path_xy(mp, 2), (std::vector<Point_2D> { A, B }));
    EXPECT_THROW(mp.insert_path(4, xy.data(), 0, 1, true), Invalid_argument_exception);
    EXPECT_THROW(mp.append_points(4, xy.data(), 1), Out_of_range_exception);
    EXPECT_THROW(mp.append_points(0, xy.data(), -1), Out_of_range_exception);
    Multi_path_impl polygon(true);
    polygon.insert_path(-1, xy.data(), 0, 4, true);
    EXPECT_TRUE(polygon.has_closed_flag(0));
    EXPECT_DOUBLE_EQ(polygon.calculate_area_2D(), 1);
}

// A curve whose segment is split, or whose end vertex changes, becomes a
// line; every other curve stays with its segment.
TEST(Multi_path_impl_editing, inserted_vertices_straighten_only_the_split_segment)
{
    const auto ring_made = curved_ring();
    const Multi_path_impl& ring = *ring_made;
    const auto original = segments_of(ring, 0);
    const Point_2D far { 5, 5 };
    const int live = live_curve_count.load();
    struct Case
    {
        const char* name;
        int before;
        int straight; // the segment that is split
    };
    // Inserting before vertex 2 splits the arc B to C and leaves 2 curves. Inserting at either end
    // only splits the straight closing segment D to A, so -1 marks that no curve is lost.
    for (const Case& c : { Case { "inside", 2, 1 }, Case { "at the start", 0, -1 }, Case { "at the end", -1, -1 } }) {
        Multi_path_impl mp(false);
        ring.copy_to(mp);
        mp.insert_point(0, c.before, far);
        expect_curve_bookkeeping(mp);
        EXPECT_EQ(mp.get_curve_count(), c.straight < 0 ? 3 : 2) << c.name;
        EXPECT_EQ(live_curve_count.load(), live + mp.get_curve_count()) << c.name;
        // Each original segment that is not split is still there.
        const auto now = segments_of(mp, 0);
        int matched = 0;
        for (std::size_t j = 0; j < original.size(); ++j)
            for (const auto& s : now)
                matched += int(s->equals(*original[j]));
        EXPECT_EQ(matched, 3) << c.name << ": the segments not split, the closing line included";
    }

    // A ring whose closing segment is a curve: inserting before vertex 0
    // splits the closing segment.
    Multi_path_impl closing(false);
    // Reversed, the ring is A, D, C, B and its Bezier from B to A closes it, under vertex 3.
    // Inserting in front moves B to vertex 4, whose closing segment now ends at the new point and
    // must be straight.
    closing.add_path(ring, 0, false);
    ASSERT_TRUE(closing.is_curve_segment(3));
    closing.insert_point(0, 0, far);
    EXPECT_FALSE(closing.is_curve_segment(4));
    EXPECT_EQ(closing.get_curve_count(), 2);
    expect_curve_bookkeeping(closing);

    // Appending coordinates straightens a closing curve.
    Multi_path_impl appended(false);
    appended.add_path(ring, 0, false);
    // The new vertex follows B, so the segment under vertex 3 no longer returns to A. Its curve
    // has to go although B itself did not change.
    appended.append_points(0, &far, 1);
    EXPECT_FALSE(appended.is_curve_segment(3));
    expect_curve_bookkeeping(appended);

    // insert_points splits the segment before the insertion point.
    Multi_path_impl run(false);
    ring.copy_to(run);
    run.insert_points(0, 1, *path_of(false, { far, far }, false), 0, 0, 2, true);
    EXPECT_FALSE(run.is_curve_segment(0));
    EXPECT_EQ(run.get_curve_count(), 2);
    // The path is now A, far, far, B, C, D. The arc B to C has moved from index 1 to index 3 and
    // must be unchanged there.
    EXPECT_TRUE(segments_of(run, 0)[3]->equals(*original[1]));
    expect_curve_bookkeeping(run);
}

// ---------------------------------------------------------------------------
// Removing

TEST(Multi_path_impl_editing, remove_point_and_remove_path)
{
    const auto made = path_of(false, { A, B, C }, false);
    Multi_path_impl& mp = *made;
    mp.add_path(*path_of(false, { D }, false), 0, true);
    mp.remove_point(0, -1);
    EXPECT_EQ(path_xy(mp, 0), (std::vector<Point_2D> { A, B }));
    EXPECT_EQ(mp.get_path_start(1), 2);
    // Path -1 is the last path, whose only vertex is D. Removing it leaves a path of size 0, so
    // both -1 and 0 must be refused as vertex indices afterwards.
    mp.remove_point(-1, 0);
    EXPECT_EQ(mp.get_path_count(), 2) << "an emptied path stays";
    EXPECT_EQ(mp.get_path_size(1), 0);
    EXPECT_EQ(mp.get_point_count(), 2);

    const auto message = [&](int p, int i) {
        try {
            mp.remove_point(p, i);
        } catch (const Out_of_range_exception& e) {
            // Only the out-of-range type is caught, so the helper checks the type and the text
            // together; another exception would escape and fail the test.
            return e.message();
        }
        return std::string("no exception");
    };
    EXPECT_EQ(message(1, -1), "Multi_path::remove_point");
    EXPECT_EQ(message(1, 0), "Multi_path::remove_point");
    EXPECT_EQ(message(2, 0), "Multi_path::remove_point");
    EXPECT_EQ(message(0, 2), "Multi_path::remove_point");

    mp.add_path(*path_of(false, { C, D }, false), 0, true);
    EXPECT_THROW(mp.remove_path(3), Invalid_argument_exception);
    // Removes the path emptied earlier. It holds no vertices, so the point count must not change,
    // but the path behind it has to move down to index 1.
    mp.remove_path(1);
    EXPECT_EQ(mp.get_path_count(), 2);
    EXPECT_EQ(path_xy(mp, 1), (std::vector<Point_2D> { C, D }));
    mp.remove_path(-1);
    EXPECT_EQ(mp.get_path_count(), 1);
    EXPECT_EQ(mp.get_point_count(), 2);
    EXPECT_EQ(path_xy(mp, 0), (std::vector<Point_2D> { A, B }));
    mp.remove_path(0);
    EXPECT_TRUE(mp.is_empty());
    EXPECT_EQ(mp.get_path_count(), 0);
    EXPECT_THROW(mp.remove_path(-1), Invalid_argument_exception);
    EXPECT_EQ(message(-1, 0), "Multi_path::remove_point");
}

TEST(Multi_path_impl_editing, removals_count_their_curves_out)
{
    const auto ring_made = curved_ring();
    const Multi_path_impl& ring = *ring_made;
    const auto original = segments_of(ring, 0);
    const int live = live_curve_count.load();
    {
        Multi_path_impl mp(false);
        ring.copy_to(mp);
        mp.remove_point(0, 2); // C: the arc ending there and the Bezier from it go
        EXPECT_EQ(path_xy(mp, 0), (std::vector<Point_2D> { A, B, D }));
        // Two of the 3 curves touched C. The segment B to D that replaces them is a line, as there
        // is no curve left that ends at both points.
        EXPECT_EQ(mp.get_curve_count(), 1);
        EXPECT_TRUE(segments_of(mp, 0)[0]->equals(*original[0]));
        EXPECT_EQ(live_curve_count.load(), live + 1);
        expect_curve_bookkeeping(mp);

        Multi_path_impl closing(false);
        closing.add_path(ring, 0, false); // A, D, C, B with a curved closing segment
        closing.remove_point(0, 0);
        EXPECT_EQ(path_xy(closing, 0), (std::vector<Point_2D> { D, C, B }));
        EXPECT_EQ(closing.get_curve_count(), 2) << "the closing curve ended at A";
        expect_curve_bookkeeping(closing);

        closing.add_path(ring, 0, true);
        // One curve is left in mp, two in the first path of closing and three in the ring just
        // added. Removing that first path takes its two away again.
        EXPECT_EQ(live_curve_count.load(), live + 1 + 2 + 3);
        closing.remove_path(0);
        EXPECT_EQ(closing.get_curve_count(), 3);
        EXPECT_TRUE(closing.equals(ring));
        EXPECT_EQ(live_curve_count.load(), live + 1 + 3);
    }
    EXPECT_EQ(live_curve_count.load(), live);
}

// ---------------------------------------------------------------------------
// Reversing

TEST(Multi_path_impl_editing, reverse_path_keeps_a_ring_start)
{
    const auto made = path_of(false, { A, B, C, D }, true);
    Multi_path_impl& mp = *made;
    mp.add_path(*path_of(false, { A, B, C }, false), 0, true);
    mp.add_attribute(Semantics::m);
    // Each vertex gets its own index as m, which shows where it ends up. The ring 0, 1, 2, 3
    // becomes 0, 3, 2, 1 and the open path 4, 5, 6 becomes 6, 5, 4, so vertices 1 and 4 read 3 and
    // 6.
    for (int v = 0; v < mp.get_point_count(); ++v)
        mp.set_attribute(Semantics::m, v, 0, double(v));
    const double length = mp.calculate_length_2D();
    mp.reverse_all_paths();
    EXPECT_EQ(path_xy(mp, 0), (std::vector<Point_2D> { A, D, C, B }));
    EXPECT_EQ(path_xy(mp, 1), (std::vector<Point_2D> { C, B, A }));
    EXPECT_EQ(m_of(mp, 1), 3);
    EXPECT_EQ(m_of(mp, 4), 6);
    EXPECT_EQ(mp.calculate_length_2D(), length);
    EXPECT_THROW(mp.reverse_path(2), Invalid_argument_exception);

    const auto polygon_made = path_of(true, { A, B, C, D }, false);
    Multi_path_impl& polygon = *polygon_made;
    // Asked before the reversal as well, so that a count remembered from this call would be caught
    // as outdated afterwards.
    EXPECT_EQ(polygon.get_exterior_ring_count(), 1);
    polygon.reverse_path(0);
    EXPECT_EQ(polygon.get_exterior_ring_count(), 0) << "the orientation is recomputed";
    EXPECT_DOUBLE_EQ(polygon.calculate_area_2D(), -1);
}

// The ring A, B, C, D with segments sA, sB, sC, sD becomes A, D, C, B whose
// segments are sD, sC, sB, sA reversed: the closing segment's entry moves to
// the front.
TEST(Multi_path_impl_editing, reverse_path_moves_every_curve_with_its_segment)
{
    const auto ring_made = curved_ring();
    const Multi_path_impl& ring = *ring_made;
    const auto original = segments_of(ring, 0);
    Multi_path_impl mp(false);
    ring.copy_to(mp);
    mp.reverse_path(0);
    auto now = segments_of(mp, 0);
    // With j = 0 the new first segment must be the old closing line D to A turned round; with j =
    // 3 the new closing segment is the Bezier that ran from A to B. The tolerance allows for
    // rounding when curves are reversed.
    for (std::size_t j = 0; j < 4; ++j)
        EXPECT_TRUE(now[j]->equals(*reversed(*original[3 - j]), 1e-12)) << j;
    expect_curve_bookkeeping(mp);
    EXPECT_NEAR(mp.calculate_length_2D(), ring.calculate_length_2D(), 1e-12);
    EXPECT_NEAR(mp.calculate_area_2D(), -ring.calculate_area_2D(), 1e-12);

    // Once more: the closing segment is now a curve.
    const auto once = segments_of(mp, 0);
    mp.reverse_path(0);
    now = segments_of(mp, 0);
    for (std::size_t j = 0; j < 4; ++j) {
        EXPECT_TRUE(now[j]->equals(*reversed(*once[3 - j]), 1e-12)) << j;
        EXPECT_TRUE(now[j]->equals(*original[j], 1e-12)) << j;
    }

    // An open path.
    Multi_path_impl open(false);
    open.add_segment(*bezier(A, B), true);
    open.add_segment(Line(B.x, B.y, C.x, C.y), false);
    open.add_segment(*arc(C, D), false);
    const auto forward = segments_of(open, 0);
    // An open path has no closing segment, so the entries mirror over 3 segments rather than 4
    // vertices. Mirroring over the vertices would leave a curve under the last vertex, which the
    // bookkeeping check reports.
    open.reverse_path(0);
    now = segments_of(open, 0);
    for (std::size_t j = 0; j < 3; ++j)
        EXPECT_TRUE(now[j]->equals(*reversed(*forward[2 - j]), 1e-12)) << j;
    expect_curve_bookkeeping(open);
}

// ---------------------------------------------------------------------------
// Attribute interpolation

TEST(Multi_path_impl_editing, interpolate_attributes_by_distance)
{
    // Segments 3, 4 and 3 long.
    const auto made = path_of(false, { { 0, 0 }, { 3, 0 }, { 3, 4 }, { 6, 4 } }, false);
    Multi_path_impl& mp = *made;
    mp.add_attribute(Semantics::m);
    mp.add_attribute(Semantics::extra_4); // never interpolated
    mp.set_attribute(Semantics::m, 0, 0, 0.0);
    mp.set_attribute(Semantics::m, 3, 0, 100.0);
    mp.set_attribute(Semantics::extra_4, 0, 0, 5.0);
    mp.set_attribute(Semantics::extra_4, 3, 0, 9.0);
    // The whole run is 10 long. Vertex 1 lies at 3 and vertex 2 at 7, so m values going from 0 to
    // 100 give 30 and 70; the two end vertices supply the values.
    mp.interpolate_attributes(0, 0, 3);
    EXPECT_DOUBLE_EQ(m_of(mp, 1), 30);
    EXPECT_DOUBLE_EQ(m_of(mp, 2), 70);
    EXPECT_EQ(m_of(mp, 3), 100);
    EXPECT_EQ(mp.get_attribute_as_dbl(Semantics::extra_4, 1, 0), 0);
    EXPECT_DOUBLE_EQ(mp.get_attribute_as_dbl(Semantics::z, 1, 0), 0) << "no z added";
    EXPECT_FALSE(mp.has_attribute(Semantics::z));

    try {
        // Going from vertex 3 to vertex 1 would have to pass the end of the path, whose ends (6,
        // 4) and (0, 0) do not meet.
        mp.interpolate_attributes(0, 3, 1);
        ADD_FAILURE() << "no exception";
    } catch (const Invalid_argument_exception& e) {
        EXPECT_EQ(e.message(), "cannot iterate across an open path");
    }
    // There is one path with vertices 0 to 3, so these cover a wrong path, a negative start, an
    // end that is too high and a start that is too high.
    for (const auto& bad : std::vector<std::vector<int>> { { 1, 0, 1 }, { 0, -1, 2 }, { 0, 0, 4 }, { 0, 4, 0 } })
        EXPECT_THROW(mp.interpolate_attributes(bad[0], bad[1], bad[2]), Invalid_call_exception);
    EXPECT_THROW(mp.interpolate_attributes_to_vertex(4), Invalid_call_exception);

    // A ring wraps over its closing segment: 3 -> 0 -> 1, each 1 long.
    const auto ring_made = path_of(false, { A, B, C, D }, true);
    Multi_path_impl& ring = *ring_made;
    ring.add_attribute(Semantics::m);
    ring.set_attribute(Semantics::m, 3, 0, 10.0);
    ring.set_attribute(Semantics::m, 1, 0, 20.0);
    ring.set_attribute(Semantics::m, 2, 0, 99.0);
    // Vertex 0 lies halfway along the 2 long run, so it gets 15, midway between 10 and 20. Vertex
    // 2 is off the run, and its 99 shows that it is left alone.
    ring.interpolate_attributes(0, 3, 1);
    EXPECT_DOUBLE_EQ(m_of(ring, 0), 15);
    EXPECT_EQ(m_of(ring, 2), 99);

    // An open path whose ends coincide wraps too, over no closing segment.
    const auto loop_made = path_of(false, { A, B, C, A }, false);
    Multi_path_impl& loop = *loop_made;
    // Vertices 3 and 0 are both A, so passing from one to the other adds no length and only A to B
    // counts. Vertex 0 is then at distance 0 and takes the start value 10.
    EXPECT_DOUBLE_EQ(loop.calculate_sub_length(0, 3, 1), 1);
    EXPECT_THROW(loop.calculate_sub_length(0, 4, 1), Invalid_call_exception);
    loop.add_attribute(Semantics::m);
    loop.set_attribute(Semantics::m, 3, 0, 10.0);
    loop.set_attribute(Semantics::m, 1, 0, 20.0);
    loop.interpolate_attributes(0, 3, 1);
    EXPECT_EQ(m_of(loop, 0), 10);
}

TEST(Multi_path_impl_editing, interpolate_attributes_to_vertex_walks_from_the_first_vertex)
{
    // Path 0: 2 long; path 1: two segments 2 long. Vertex 4 lies at 6.
    const auto made = path_of(false, { { 0, 0 }, { 2, 0 } }, false);
    Multi_path_impl& mp = *made;
    mp.add_path(*path_of(false, { { 10, 0 }, { 10, 2 }, { 10, 4 } }, false), 0, true);
    mp.add_attribute(Semantics::m);
    mp.add_attribute(Semantics::id);
    mp.set_attribute(Semantics::m, 0, 0, 0.0);
    mp.set_attribute(Semantics::m, 4, 0, 60.0);
    mp.set_attribute(Semantics::id, 4, 0, 6);
    // Distance runs on from one path to the next, but the gap between (2, 0) and (10, 0) is not
    // measured. Over a total of 6, vertices 1 and 2 both lie at 2, and vertex 3 at 4.
    mp.interpolate_attributes_to_vertex(4);
    EXPECT_DOUBLE_EQ(m_of(mp, 1), 20);
    EXPECT_DOUBLE_EQ(m_of(mp, 2), 20) << "moving to the next path adds nothing";
    EXPECT_DOUBLE_EQ(m_of(mp, 3), 40);
    // An integer attribute is interpolated as well: from 0 to 6 over a length of 6, the value at
    // distance 4 is 4.
    EXPECT_EQ(mp.get_attribute_as_dbl(Semantics::id, 3, 0), 4);

    // Nothing to do without attributes, or at distance 0.
    const auto plain = path_of(false, { A, B }, false);
    const auto copy = path_of(false, { A, B }, false);
    plain->interpolate_attributes_to_vertex(1);
    plain->interpolate_attributes(0, 0, 1);
    EXPECT_TRUE(plain->equals(*copy));
    // A value that interpolation would have overwritten. With vertex 0 as the target the run has
    // no length, so it has to stay.
    mp.set_attribute(Semantics::m, 1, 0, 5.0);
    mp.interpolate_attributes_to_vertex(0);
    EXPECT_EQ(m_of(mp, 1), 5);
}

// ---------------------------------------------------------------------------
// Curve parameter reclamation

// Curves removed leave their parameters behind; once the list holds more
// than one and a half times what the live curves need, it is compacted, and
// every remaining curve reads back as it was.
TEST(Multi_path_impl_editing, curve_parameters_are_compacted_after_removals)
{
    const auto curve_at = [](int i) { return bezier({ double(i), 0 }, { double(i) + 1, 0 }); };
    Multi_path_impl mp(false);
    constexpr int curves = 50;
    for (int i = 0; i < curves; ++i)
        mp.add_segment(*curve_at(i), i == 0);
    int next = curves;
    int settled = 0;
    for (int round = 0; round < 400; ++round) {
        // The first round removes two curves, as the segment before vertex 1 is still one; after
        // that this segment is a line and a round removes one. Adding one each time keeps the
        // count at 49 and the vertices at 51.
        mp.remove_point(0, 1); // the curve starting at vertex 1 goes, and the one ending there
        mp.add_segment(*curve_at(next), false);
        ++next;
        if (round == 20)
            settled = mp.estimate_memory_size();
    }
    // Without reclamation 380 rounds would leave at least 380 dead
    // Beziers' parameters: 12160 bytes.
    EXPECT_LT(mp.estimate_memory_size() - settled, 4000);
    expect_curve_bookkeeping(mp);
    EXPECT_EQ(mp.get_curve_count(), curves - 1);

    Segment_buffer buffer;
    for (int v = 0; v < mp.get_point_count() - 1; ++v) {
        if (!mp.is_curve_segment(v))
            continue;
        mp.get_segment(v, buffer);
        // Curve i was built to start at x = i, so the start point tells which curve this should
        // be, and it can be built again for comparison. After 400 rounds vertex 0 starts a line
        // and the curves left start at 401 to 449.
        const int i = int(buffer.get()->get_start_xy().x);
        EXPECT_TRUE(buffer.get()->equals(*curve_at(i))) << "the curve from x = " << i;
    }
}

} // namespace Multi_path_impl_editing_test
