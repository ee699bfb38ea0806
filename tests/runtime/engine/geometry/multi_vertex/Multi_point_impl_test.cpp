/*
 * Exercises the vertex storage of a multipoint implementation: attribute streams with spare room,
 * a description that says which streams exist, and flags that mark cached values as stale. Edits
 * go through the geometry, which grows the streams, fills new vertices with defaults and raises
 * the flags; queries rebuild what is stale and lower the flags they have served. Many cases
 * therefore query first to fill a cache, then edit and query again. Refused calls are followed by
 * checks that counts or descriptions did not change. Two helpers supply shared descriptions and
 * three vertices with m.
 */
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point_impl.h"
#include "geometry/storage/Attribute_stream_of_dbl.h"
#include "geometry/storage/Attribute_stream_of_int32.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/errors/Bad_allocation.h"
#include "geometry/errors/Geometry_exception.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace Multi_point_impl_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Exception;
using Vexa_runtimecore::Common::Internal_error_exception;
using Vexa_runtimecore::Common::Invalid_argument_exception;
using Vexa_runtimecore::Common::Out_of_range_exception;

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
using Impl = Multi_vertex_geometry_impl;

// The interned description of a mask; the test run keeps one reference.
const Vertex_description* described(int mask)
{
    // Filled on first use and indexed by the mask itself without a check, so a mask must lie
    // between 0 and 255. The references are not released, which keeps the pointers valid for later
    // tests.
    static const Vertex_description* held[256] = {};
    if (!held[mask])
        held[mask] = get_vertex_description(mask);
    return held[mask];
}

// The vertices (0, 0, m 10), (2, 4, m 20), (5, 5, m 30).
void add_with_m(Multi_point_impl& mp)
{
    const double xym[][3] = { { 0, 0, 10 }, { 2, 4, 20 }, { 5, 5, 30 } };
    for (const auto& v : xym) {
        mp.add_xy(v[0], v[1]);
        // The vertex has to exist before its m can be set, hence the index of the one just added.
        mp.set_attribute(Semantics::m, mp.get_point_count() - 1, 0, v[2]);
    }
}

// Besides returning the envelope this brings the cache up to date; some tests call it for that
// alone and ignore the result.
Envelope_2D envelope_of(const Geometry& g)
{
    Envelope_2D e;
    g.query_envelope_2D(e);
    return e;
}

TEST(Multi_vertex_geometry_impl, starts_empty_with_every_cache_stale)
{
    Multi_point_impl mp;
    EXPECT_TRUE(mp.is_empty());
    EXPECT_EQ(mp.get_point_count(), 0);
    // -1 means that no streams exist yet, which is different from streams without room.
    EXPECT_EQ(mp.get_reserved_count(), -1);
    // The value of everything, 0xFFFF, with the single bit 0x20 left out.
    EXPECT_EQ(mp.get_dirty_flags(), 0xFFDFu);
    EXPECT_EQ(mp.get_state_flag(), 0);
    EXPECT_EQ(Impl::coordinates_changed, 0x07C9u);
    EXPECT_EQ(Impl::everything, 0xFFFFu);
    EXPECT_EQ(Impl::everything_and_layout, 0xFFFFFFu);
    EXPECT_EQ(mp.get_type(), 8710);
    EXPECT_EQ(mp.get_type_hash(), 534326);
    // An implementation is its own implementation, whereas a public handle returns another object
    // here.
    EXPECT_EQ(mp.get_impl(), &mp);
    // Cloning and swapping are refused at this level; the public handles offer them.
    EXPECT_THROW(mp.clone(), Internal_error_exception);
    EXPECT_THROW(mp.swap(mp), Internal_error_exception);
}

TEST(Multi_vertex_geometry_impl, streams_grow_by_the_published_rule)
{
    struct Case
    {
        int reserved_first; // 0: none
        int count;
        int reserved;
    };
    // Without a reservation the first vertex brings room for 3. After that, a count that does not
    // fit is doubled: the 4th gives 8, the 9th gives 18, the 79th gives 158. A reservation of 129
    // is taken exactly, and the 130th vertex then adds a smaller share, up to 174.
    const Case cases[] = {
        { 0, 1, 3 },
        { 0, 3, 3 },
        { 0, 4, 8 },
        { 0, 9, 18 },
        { 0, 79, 158 },
        { 129, 129, 129 },
        { 129, 130, 174 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reserved_first << " " << c.count);
        Multi_point_impl mp(described(1 << Semantics::position | 1 << Semantics::m));
        if (c.reserved_first > 0)
            mp.reserve(c.reserved_first, false);
        for (int i = 0; i < c.count; ++i)
            mp.add_xy(i, -i);
        EXPECT_EQ(mp.get_reserved_count(), c.reserved);
        // Position has two ordinates for each vertex, so its stream is twice as long as the room
        // counted in vertices.
        EXPECT_EQ(mp.get_attribute_stream(Semantics::position)->get_size(), 2 * c.reserved);
        // Only a lower bound: a stream may be longer than the room the geometry counts on.
        EXPECT_GE(mp.get_attribute_stream(Semantics::m)->get_size(), c.reserved);
        EXPECT_EQ(mp.get_xy(c.count - 1), Point_2D(c.count - 1, 1 - c.count));
    }

    Multi_point_impl blocks;
    // With true the room is rounded up to a large block, so a request for 10 vertices yields
    // 16384.
    blocks.reserve(10, true);
    EXPECT_EQ(blocks.get_reserved_count(), 16384);
    blocks.reserve(100, false); // already room
    EXPECT_EQ(blocks.get_reserved_count(), 16384);
    // Changing the count within the room neither grows nor shrinks the streams.
    blocks.set_point_count(5);
    EXPECT_EQ(blocks.get_point_count(), 5);
    EXPECT_EQ(blocks.get_reserved_count(), 16384);
}

TEST(Multi_vertex_geometry_impl, a_growth_beyond_any_stream_changes_nothing)
{
    Multi_point_impl mp;
    mp.add_xy(1, 2);
    const Point_2D few[1] = { { 3, 4 } };
    // One vertex plus 1,073,741,823 more is 1,073,741,824, and two ordinates each make
    // 2,147,483,648, one above the largest int. The array holds a single pair, so the refusal has
    // to come before the pairs are read.
    EXPECT_THROW(mp.add_xy_pairs(few, INT_MAX / 2), Bad_allocation);
    EXPECT_EQ(mp.get_point_count(), 1);
    EXPECT_EQ(mp.get_reserved_count(), 3);
    EXPECT_THROW(mp.reserve(INT_MAX, false), Bad_allocation);
}

TEST(Multi_vertex_geometry_impl, envelope_skips_vertices_without_x_or_y_wherever_they_stand)
{
    Multi_point_impl mp(described(1 << Semantics::position));
    // One vertex lacks both coordinates, the next two lack one each. A half-valid vertex has to be
    // skipped whole: the -7 and the 9 must not widen the box.
    mp.add_xy(nan, nan);
    mp.add_xy(-7, nan);
    mp.add_xy(nan, 9);
    // With no complete vertex so far, the envelope is empty and not a box of NaN values.
    EXPECT_TRUE(envelope_of(mp).is_empty());
    mp.add_xy(0, 0);
    mp.add_xy(3, 4);
    mp.add_xy(nan, nan);
    // The box spans (0, 0) to (3, 4) only, with skipped vertices both before and after the ones
    // that count.
    const Envelope_2D e = envelope_of(mp);
    EXPECT_EQ(e.xmin, 0);
    EXPECT_EQ(e.ymin, 0);
    EXPECT_EQ(e.xmax, 3);
    EXPECT_EQ(e.ymax, 4);
}

TEST(Multi_vertex_geometry_impl, envelope_is_rebuilt_only_when_stale)
{
    Multi_point_impl mp(described(1 << Semantics::position | 1 << Semantics::m));
    EXPECT_TRUE(std::isnan(mp.query_interval(Semantics::m, 0).vmin));
    // The bits 0xC0 mark the envelope cache as stale. They stay up, so vertices added later are
    // not hidden by an answer given while the geometry was empty.
    EXPECT_NE(mp.get_dirty_flags() & 0xC0u, 0u) << "no cache for an empty geometry's interval";
    Envelope_2D empty;
    mp.query_envelope_2D(empty);
    EXPECT_TRUE(empty.is_empty());

    add_with_m(mp);
    mp.set_attribute(Semantics::m, 1, 0, nan); // skipped by the interval
    const std::uint32_t before = mp.get_dirty_flags();
    EXPECT_EQ(before & Impl::coordinates_changed, Impl::coordinates_changed);
    const Envelope_2D e = envelope_of(mp);
    EXPECT_EQ(e.xmin, 0);
    EXPECT_EQ(e.ymin, 0);
    EXPECT_EQ(e.xmax, 5);
    EXPECT_EQ(e.ymax, 5);
    // The query lowers the two envelope bits and leaves the rest alone, because other cached
    // values have not been rebuilt.
    EXPECT_EQ(mp.get_dirty_flags(), before & ~0xC0u);
    const Envelope_1D m = mp.query_interval(Semantics::m, 0);
    // The values are 10, NaN and 30. The NaN in the middle neither ends the scan nor spreads into
    // the result.
    EXPECT_EQ(m.vmin, 10);
    EXPECT_EQ(m.vmax, 30);

    // Writing a coordinate raises the envelope bits again, and the next query finds the new xmin
    // of -7.
    mp.set_xy(0, -7, 1);
    EXPECT_EQ(mp.get_dirty_flags() & 0xC0u, 0xC0u);
    EXPECT_EQ(envelope_of(mp).xmin, -7);
    Envelope_2D loose;
    mp.query_loose_envelope_2D(loose);
    EXPECT_EQ(loose.xmin, -7);

    EXPECT_EQ(mp.clear_envelope_dirty_flags(true), int(mp.get_dirty_flags()));
    // Raises the envelope bits once more; 0x07C9 contains 0xC0.
    mp.notify_modified(Impl::coordinates_changed);
    // The return value holds the flags as they were before clearing, so the bits show in the
    // answer but are gone from the geometry afterwards.
    EXPECT_EQ(mp.clear_envelope_dirty_flags(false) & 0xC0, 0xC0);
    EXPECT_EQ(mp.get_dirty_flags() & 0xC0u, 0u);

    // Not built with the geometry's description, which also has m. An envelope to be cached has to
    // match it.
    Envelope wrong;
    EXPECT_THROW(mp.set_cached_envelope(wrong), Invalid_argument_exception);
}

// The relations ask on every call whether a coordinate is NaN or infinite;
// the answer is kept with the envelope and must not outlive an edit.
TEST(Multi_vertex_geometry_impl, the_non_finite_verdict_follows_the_vertices)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    Multi_point_impl mp;
    mp.add_xy(1, 2);
    mp.add_xy(3, 4);
    EXPECT_FALSE(mp.has_non_finite_xy());
    // Each edit that follows flips the answer, so a verdict kept from the call before would fail
    // the next check.
    mp.set_xy(1, nan, 4);
    EXPECT_TRUE(mp.has_non_finite_xy());
    mp.set_xy(1, 3, 4);
    EXPECT_FALSE(mp.has_non_finite_xy());
    // An infinite coordinate counts as much as a NaN, in y as in x.
    mp.set_xy(0, 1, -inf);
    EXPECT_TRUE(mp.has_non_finite_xy());

    // A copy takes the verdict over with the envelope.
    Multi_point_impl copy;
    mp.copy_to(copy);
    EXPECT_TRUE(copy.has_non_finite_xy());

    // An envelope set from outside says nothing of the vertices: they are
    // looked at again.
    Envelope finite_box(mp.get_description());
    finite_box.set_envelope_2D(Envelope_2D(1, 2, 3, 4));
    // The box is finite although vertex 0 still has an infinite y, so a verdict derived from the
    // box would be wrong.
    mp.set_cached_envelope(finite_box);
    EXPECT_TRUE(mp.has_non_finite_xy());
    mp.set_xy(0, 1, 2);
    // Set again after the vertex was mended: now the vertices themselves are finite, and the
    // second look says so.
    mp.set_cached_envelope(finite_box);
    EXPECT_FALSE(mp.has_non_finite_xy());
}

TEST(Multi_vertex_geometry_impl, a_change_of_description_keeps_surviving_streams)
{
    Multi_point_impl mp;
    mp.add_xy(1, 2);
    mp.add_xy(3, 4);
    // Held to compare pointers later: adding or dropping other attributes must not replace the
    // position stream.
    const auto position = mp.get_attribute_stream(Semantics::position);
    mp.add_attribute(Semantics::m);
    mp.add_attribute(Semantics::z);
    EXPECT_EQ(mp.get_attribute_stream(Semantics::position), position);
    // Vertices that were there before the attribute was added get its default, which is NaN for m
    // and 0 for z.
    EXPECT_TRUE(std::isnan(mp.get_attribute_as_dbl(Semantics::m, 1, 0)));
    EXPECT_EQ(mp.get_xyz(1).z, 0.0);
    mp.set_attribute(Semantics::m, 0, 0, 5.0);
    const auto m = mp.get_attribute_stream(Semantics::m);
    mp.drop_attribute(Semantics::z);
    EXPECT_EQ(mp.get_attribute_stream(Semantics::m), m);
    EXPECT_EQ(mp.get_attribute_stream(Semantics::position), position);
    mp.drop_all_attributes();
    // Position cannot be dropped with the rest; its bit alone gives the mask 1.
    EXPECT_EQ(mp.get_description()->get_mask(), 1);
    EXPECT_EQ(mp.get_xy(1), Point_2D(3, 4));
    // A stream handed out outlives the geometry's hold on it.
    EXPECT_EQ(m->read_as_dbl(0), 5.0);
}

TEST(Multi_vertex_geometry_impl, vertex_access)
{
    static_assert(std::is_same_v<decltype(std::declval<Impl&>().get_xy(0)), Point_2D>,
        "a reference into a stream would die with the next growth");
    Multi_point_impl mp;
    for (int i = 0; i < 8; ++i)
        mp.add_xy(i, 10 * i);
    Point_2D out[10];
    // The answer is the index one past the last vertex read, not the number read. An end of -1
    // means up to the last vertex, so 5, 6 and 7 are copied and 8 comes back.
    EXPECT_EQ(mp.query_coordinates_2D(out, 10, 5, -1), 8);
    EXPECT_EQ(out[2], Point_2D(7, 70));
    // The buffer takes two, so vertices 1 and 2 are read and 3 is returned, which is where a next
    // call would begin.
    EXPECT_EQ(mp.query_coordinates_2D(out, 2, 1, -1), 3);
    // A begin equal to the vertex count is refused here, yet a begin of 0 is accepted below for a
    // geometry without vertices.
    EXPECT_THROW(mp.query_coordinates_2D(out, 10, 8, -1), Invalid_argument_exception);
    EXPECT_THROW(mp.query_coordinates_2D(out, 10, -1, -1), Invalid_argument_exception);
    Multi_point_impl empty;
    EXPECT_EQ(empty.query_coordinates_2D(out, 10, 0, -1), 0);
    Point_3D xyz[2];
    EXPECT_EQ(mp.query_coordinates_3D(xyz, 2, 0, -1), 2);
    // The geometry has no z, so the default 0 is delivered.
    EXPECT_EQ(xyz[1].z, 0.0);

    Point p;
    mp.get_point(3, p);
    EXPECT_EQ(p.get_xy(), Point_2D(3, 30));
    Point with_id(1, 1);
    with_id.set_id(42);
    // Setting a point brings its attributes into the geometry's description. The vertices not
    // written get the default id 0.
    mp.set_point(2, with_id);
    EXPECT_TRUE(mp.has_attribute(Semantics::id));
    EXPECT_EQ(mp.get_attribute_as_dbl(Semantics::id, 2, 0), 42);
    EXPECT_EQ(mp.get_attribute_as_dbl(Semantics::id, 3, 0), 0);
    mp.set_xyz(0, { 1, 2, 3 });
    EXPECT_EQ(mp.get_xyz(0).z, 3);
    // Ordinate 2 is the third of this attribute. Writing it adds the attribute first if it is
    // absent.
    mp.set_attribute(Semantics::extra_4, 1, 2, 7);
    EXPECT_EQ(mp.get_attribute_as_dbl(Semantics::extra_4, 1, 2), 7);

    struct Bad
    {
        int semantics, vertex, ordinate;
    };
    // In order: a vertex one past the end, a negative vertex, a second ordinate for z which has
    // one, a negative ordinate, and a semantics number out of range.
    for (const Bad b : { Bad { Semantics::z, 8, 0 }, Bad { Semantics::z, -1, 0 }, Bad { Semantics::z, 0, 1 },
             Bad { Semantics::m, 0, -1 }, Bad { 8, 0, 0 } }) {
        EXPECT_THROW(mp.get_attribute_as_dbl(b.semantics, b.vertex, b.ordinate), Out_of_range_exception);
        EXPECT_THROW(mp.set_attribute(b.semantics, b.vertex, b.ordinate, 1.0), Out_of_range_exception);
    }
    EXPECT_THROW(mp.get_xy(8), Out_of_range_exception);
    EXPECT_THROW(mp.set_xy(-1, 0, 0), Out_of_range_exception);
    EXPECT_THROW(mp.get_point(8, p), Out_of_range_exception);
    // An empty point has no coordinates to store, so it is refused and vertex 0 is kept.
    EXPECT_THROW(mp.set_point(0, Point()), Invalid_argument_exception);
}

TEST(Multi_vertex_geometry_impl, attribute_streams)
{
    Multi_point_impl mp;
    // Without vertices there are no streams, and even the question whether one exists throws.
    EXPECT_THROW(mp.get_attribute_stream(Semantics::position), Empty_geometry_exception);
    EXPECT_THROW(mp.has_attribute_stream(Semantics::position), Empty_geometry_exception);
    mp.add_xy(1, 2);
    mp.add_xy(3, 4);
    try {
        mp.get_attribute_stream(Semantics::m);
        ADD_FAILURE() << "absent semantics";
    } catch (const Invalid_argument_exception& e) {
        EXPECT_EQ(e.message(), "AttributeStream : Geometry does not have the attribute");
    }
    // The id attribute takes a stream of 32-bit integers. The type is checked before the
    // description is touched, so the geometry does not gain an id here.
    EXPECT_THROW(mp.set_attribute_stream(Semantics::id, std::make_shared<Attribute_stream_of_dbl>(2)),
        Invalid_argument_exception);
    EXPECT_FALSE(mp.has_attribute(Semantics::id));

    // A shorter stream lowers the room, and growth restores what is missing.
    auto ids = std::make_shared<Attribute_stream_of_int32>(1, 9);
    mp.set_attribute_stream(Semantics::id, ids);
    EXPECT_TRUE(mp.has_attribute_stream(Semantics::id));
    EXPECT_EQ(mp.get_attribute_stream(Semantics::id), ids);
    // The very stream handed in is made longer, not replaced by a copy, so the caller's pointer
    // sees the growth. Vertex 0 keeps its 9 and vertex 1 gets the default 0.
    EXPECT_GE(ids->get_size(), 2);
    EXPECT_EQ(mp.get_attribute_as_dbl(Semantics::id, 0, 0), 9);
    EXPECT_EQ(mp.get_attribute_as_dbl(Semantics::id, 1, 0), 0);
    for (int i = 0; i < 10; ++i)
        mp.add_xy(i, i);
    // Twelve vertices now exist; the last one was added without an id and reads the default.
    EXPECT_EQ(mp.get_attribute_as_dbl(Semantics::id, 11, 0), 0);
}

TEST(Multi_vertex_geometry_impl, copy_installs_exactly_the_source_vertices)
{
    Multi_point_impl source(described(1 << Semantics::position | 1 << Semantics::m));
    add_with_m(source);
    source.set_is_known_simple(2, 0.5);
    // Builds the source's envelope so that the copy has a cache to take over.
    envelope_of(source);

    Multi_point_impl target;
    // Room made beforehand is not kept: the copy brings streams cut to the three vertices, and the
    // reserved count drops from 100 to 3.
    target.reserve(100, false);
    source.copy_to(target);
    EXPECT_EQ(target.get_point_count(), 3);
    EXPECT_EQ(target.get_reserved_count(), 3);
    EXPECT_EQ(target.get_description(), source.get_description());
    EXPECT_TRUE(target.equals(source));
    EXPECT_EQ(target.get_dirty_flags() & 0xC0u, 0u) << "the envelope cache came along";
    double tolerance = 0;
    // The simplicity verdict and the tolerance it was reached at are copied as well.
    EXPECT_EQ(target.get_is_known_simple(0.1, tolerance), 2);
    EXPECT_EQ(tolerance, 0.5);

    // Writes after the copy grow the copied streams first.
    for (int i = 0; i < 5; ++i)
        target.add_xy(100 + i, 0);
    EXPECT_EQ(target.get_point_count(), 8);
    EXPECT_EQ(target.get_xy(7), Point_2D(104, 0));
    EXPECT_TRUE(std::isnan(target.get_attribute_as_dbl(Semantics::m, 7, 0)));
    EXPECT_EQ(source.get_point_count(), 3) << "the copy is independent";
    // The appended x values run from 100 to 104. An envelope still taken over from the source
    // would end at 5.
    EXPECT_EQ(envelope_of(target).xmax, 104);

    Multi_point_impl empty;
    Multi_point_impl from_empty;
    empty.copy_to(from_empty);
    // An empty source leaves the target without streams, not with streams of length 0.
    EXPECT_EQ(from_empty.get_reserved_count(), -1);
    Point other_type(1, 2);
    EXPECT_THROW(source.copy_to(other_type), Invalid_argument_exception);
}

TEST(Multi_vertex_geometry_impl, equality_and_hash)
{
    Multi_point_impl a;
    Multi_point_impl b;
    for (auto* mp : { &a, &b }) {
        mp->add_xy(1, 2);
        mp->add_xy(3, 4);
    }
    b.reserve(50, false); // spare room plays no part
    EXPECT_TRUE(a.equals(b));
    EXPECT_EQ(a.hash(), b.hash());
    // The hash runs from the seed 1 over the ordinates in use, 4 for two vertices, so spare room
    // stays out of it.
    const int streams = a.get_attribute_stream(Semantics::position)->calculate_hash(1, 0, 4);
    // The type hash is mixed in last. Without vertices the seed remains, which gives the 1 ^
    // 534326 below.
    EXPECT_EQ(a.hash(), streams ^ 534326);
    Multi_point_impl empty_a;
    Multi_point_impl empty_b;
    EXPECT_TRUE(empty_a.equals(empty_b));
    EXPECT_EQ(empty_a.hash(), 1 ^ 534326);
    EXPECT_FALSE(a.equals(empty_a));

    b.set_xy(1, 3, 4.25);
    EXPECT_FALSE(a.equals(b));
    // The vertices differ by exactly 0.25 in y, and a tolerance equal to the difference is still
    // enough.
    EXPECT_TRUE(a.equals(b, 0.25));
    EXPECT_FALSE(a.equals(b, 0.2));
    b.set_xy(1, 3, 4);
    b.add_attribute(Semantics::m); // defaults only, still another description
    EXPECT_FALSE(a.equals(b));
    EXPECT_NE(a.hash(), b.hash());
    EXPECT_FALSE(a.equals(Point(1, 2)));
}

TEST(Multi_vertex_geometry_impl, simplicity_verdict)
{
    struct Case
    {
        int state;
        double stored_at;
        double asked_at;
        int answer;
    };
    // A verdict stored at 0.5 answers a question asked at the smaller 0.1 but not one asked at
    // 1.0, where it reads back as -1, unknown.
    const Case cases[] = {
        { 0, 0.5, 0.1, -1 }, // "not simple" reads back unknown
        { 1, 0.5, 0.1, 1 },
        { 2, 0.5, 0.1, 2 },
        { 2, 0.5, 1.0, -1 },
        { -1, 0.5, 0.1, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        Multi_point_impl mp;
        mp.set_is_known_simple(c.state, c.stored_at);
        // Starts at a value that is never expected, to show that the call writes it even when the
        // answer is unknown.
        double tolerance = -1;
        EXPECT_EQ(mp.get_is_known_simple(c.asked_at, tolerance), c.answer);
        EXPECT_EQ(tolerance, c.answer < 0 ? 0.0 : c.stored_at);
        EXPECT_NE(mp.get_dirty_flags() & Impl::ring_flags_stale, 0u);
    }
    Multi_point_impl mp;
    // The states -1 to 2 are accepted above; 3 is outside that range.
    EXPECT_THROW(mp.set_is_known_simple(3, 0), Internal_error_exception);
}

TEST(Multi_point_impl, interpolation)
{
    Multi_point_impl mp(described(1 << Semantics::position | 1 << Semantics::m));
    add_with_m(mp);
    struct Case
    {
        double t, x, y, m;
    };
    // A parameter beyond 1 is not clamped: at t = 2 the line through (0, 0) and (2, 4) goes on to
    // (4, 8), and m goes from 10 over 20 to 30.
    for (const Case c : { Case { 0.5, 1, 2, 15 }, Case { 2, 4, 8, 30 }, Case { 0, 0, 0, 10 } }) {
        Point p;
        mp.interpolate_point(0, 1, p, c.t);
        EXPECT_EQ(p.get_xy(), Point_2D(c.x, c.y));
        EXPECT_EQ(p.get_m(), c.m);
        // The result point takes over the geometry's description, so it can carry m.
        EXPECT_EQ(p.get_description(), mp.get_description());
    }
    Point p;
    // Index 3 is one past the last vertex; either end may be the one out of range.
    EXPECT_THROW(mp.interpolate_point(0, 3, p, 0.5), Out_of_range_exception);
    EXPECT_THROW(mp.interpolate_point(-1, 0, p, 0.5), Out_of_range_exception);
}

TEST(Multi_point_impl, appends)
{
    Multi_point_impl mp;
    mp.add_xy(Point_2D(1, 1));
    mp.add_xy(2, 2);
    const Point_2D three[] = { { 3, 3 }, { 4, 4 }, { 5, 5 } };
    mp.add_xy_pairs(three, 3);
    EXPECT_EQ(mp.get_point_count(), 5);
    EXPECT_EQ(mp.get_xy(0), Point_2D(1, 1));
    EXPECT_EQ(mp.get_xy(1), Point_2D(2, 2));
    EXPECT_EQ(mp.get_xy(4), Point_2D(5, 5));
    // A count of 0 does nothing, while a negative count is an error.
    mp.add_xy_pairs(three, 0);
    EXPECT_THROW(mp.add_xy_pairs(three, -1), Invalid_argument_exception);
    EXPECT_EQ(mp.get_point_count(), 5);

    // Without z, refused with the count unchanged.
    const Point_3D triples[] = { { 1, 2, 3 }, { 4, 5, 6 } };
    // Unlike set_xyz, which adds a missing z, this call requires the geometry to have it already.
    EXPECT_THROW(mp.add_points_3D(triples, 2), Invalid_argument_exception);
    EXPECT_EQ(mp.get_point_count(), 5);
    Multi_point_impl with_z(described(1 << Semantics::position | 1 << Semantics::z | 1 << Semantics::m));
    with_z.add_points_3D(triples, 2);
    EXPECT_EQ(with_z.get_point_count(), 2);
    EXPECT_EQ(with_z.get_xyz(1).x, 4);
    EXPECT_EQ(with_z.get_xyz(1).z, 6);
    // The triples carry no m, so the new vertices get its default.
    EXPECT_TRUE(std::isnan(with_z.get_attribute_as_dbl(Semantics::m, 1, 0)));
    EXPECT_THROW(with_z.add_points_3D(triples, -1), Invalid_argument_exception);

    // Vertices of another geometry; z comes along with the description.
    mp.add_points(with_z, 1, -1);
    EXPECT_EQ(mp.get_point_count(), 6);
    EXPECT_TRUE(mp.has_attribute(Semantics::z));
    EXPECT_EQ(mp.get_xyz(5).z, 6);
    EXPECT_EQ(mp.get_xyz(0).z, 0);
    Multi_point_impl plain;
    plain.add_points(with_z, 1, 1);
    EXPECT_EQ(plain.get_description()->get_mask(), 1) << "nothing to add, nothing merged";
    struct Range
    {
        int from, to;
    };
    // The source has two vertices. The ranges are a negative begin, a begin past the end, an end
    // before the begin, and an end past the last vertex.
    for (const Range r : { Range { -1, 1 }, Range { 3, 3 }, Range { 2, 1 }, Range { 0, 3 } }) {
        SCOPED_TRACE(testing::Message() << r.from << " " << r.to);
        EXPECT_THROW(plain.add_points(with_z, r.from, r.to), Invalid_argument_exception);
    }
    EXPECT_EQ(plain.get_point_count(), 0);
    // Source and target streams are the same and may grow during the call, so the vertices must
    // still be found afterwards. Vertices 0 and 1 become 6 and 7.
    mp.add_points(mp, 0, 2); // from itself
    EXPECT_EQ(mp.get_xy(7), Point_2D(2, 2));
}

TEST(Multi_point_impl, appended_vertices_never_read_stale_room)
{
    Multi_point_impl mp(described(1 << Semantics::position | 1 << Semantics::m));
    add_with_m(mp); // m 10, 20, 30
    // Leaves m 10 and 30, with room behind them that may still hold an old value.
    mp.remove_point(1);
    mp.add_xy(9, 9);
    // The new vertex has to read the default NaN and not a leftover from the room it moves into.
    EXPECT_TRUE(std::isnan(mp.get_attribute_as_dbl(Semantics::m, 2, 0)));
    // The same check for the other way to append, which adds several pairs at once.
    mp.remove_point(2);
    const Point_2D one[] = { { 8, 8 } };
    mp.add_xy_pairs(one, 1);
    EXPECT_TRUE(std::isnan(mp.get_attribute_as_dbl(Semantics::m, 2, 0)));
    EXPECT_EQ(mp.get_attribute_as_dbl(Semantics::m, 1, 0), 30);
}

TEST(Multi_point_impl, insert_and_remove)
{
    Multi_point_impl mp(described(1 << Semantics::position | 1 << Semantics::m));
    add_with_m(mp);
    // Index -1 appends. The point has no m, so the vertex gets NaN there.
    mp.insert_point(-1, Point(7, 7));
    EXPECT_EQ(mp.get_point_count(), 4);
    EXPECT_EQ(mp.get_xy(3), Point_2D(7, 7));
    EXPECT_TRUE(std::isnan(mp.get_attribute_as_dbl(Semantics::m, 3, 0)));
    // With four vertices an insertion at 4 would still append; 5 would leave a gap.
    EXPECT_THROW(mp.insert_point(5, Point(1, 1)), Out_of_range_exception);
    EXPECT_THROW(mp.insert_point(0, Point()), Empty_geometry_exception);
    EXPECT_EQ(mp.get_point_count(), 4);

    Point with_z(-1, -1, 5);
    // The point brings z into the description. The m of 20 moves from vertex 1 to vertex 2
    // together with its coordinates, and the older vertices get z 0.
    mp.insert_point(1, with_z);
    EXPECT_EQ(mp.get_point_count(), 5);
    EXPECT_EQ(mp.get_xy(1), Point_2D(-1, -1));
    EXPECT_EQ(mp.get_xyz(1).z, 5);
    EXPECT_TRUE(std::isnan(mp.get_attribute_as_dbl(Semantics::m, 1, 0)));
    EXPECT_EQ(mp.get_attribute_as_dbl(Semantics::m, 2, 0), 20);
    EXPECT_EQ(mp.get_xyz(2).z, 0);

    const int reserved = mp.get_reserved_count();
    mp.remove_point(0);
    EXPECT_EQ(mp.get_point_count(), 4);
    // Removal takes the vertex's place out of the streams, so the room shrinks by one as well.
    EXPECT_EQ(mp.get_reserved_count(), reserved - 1);
    EXPECT_EQ(mp.get_xy(0), Point_2D(-1, -1));
    EXPECT_THROW(mp.remove_point(4), Out_of_range_exception);
    EXPECT_THROW(mp.remove_point(-1), Out_of_range_exception);

    Multi_point_impl one;
    one.add_xy(1, 1);
    one.remove_point(0);
    EXPECT_TRUE(one.is_empty());
    // The streams have to remain usable after the last vertex is gone.
    one.add_xy(2, 2);
    EXPECT_EQ(one.get_xy(0), Point_2D(2, 2));
}

TEST(Multi_point_impl, transformations)
{
    Multi_point_impl mp;
    mp.add_xy(1, 2);
    mp.add_xy(3, 4);
    // Fills the cache on purpose: if the transformation left it valid, xmin would still read 1
    // instead of 11.
    envelope_of(mp);
    Transformation_2D shift;
    shift.xd = 10;
    mp.apply_transformation(shift);
    EXPECT_EQ(mp.get_xy(1), Point_2D(13, 4));
    EXPECT_EQ(envelope_of(mp).xmin, 11);

    Transformation_3D t; // x' = x + 2z + 1, z' = 3y
    t.xz = 2;
    t.xd = 1;
    // Takes the old z out of the result, so that z' depends on y alone.
    t.zz = 0;
    t.zy = 3;
    mp.apply_transformation(t);
    EXPECT_TRUE(mp.has_attribute(Semantics::z));
    // Vertex 0 is (11, 2) with a new z of 0: x' = 11 + 2 * 0 + 1 = 12 and z' = 3 * 2 = 6.
    EXPECT_EQ(mp.get_xyz(0).x, 12);
    EXPECT_EQ(mp.get_xyz(0).z, 6);
    mp.apply_transformation(t);
    // The second run uses the z just stored: 12 + 2 * 6 + 1 = 25.
    EXPECT_EQ(mp.get_xyz(0).x, 25);

    Multi_point_impl empty;
    // Without vertices there is nothing to transform, and the description is not extended by z
    // either.
    empty.apply_transformation(t);
    empty.apply_transformation(shift);
    EXPECT_FALSE(empty.has_attribute(Semantics::z));
    EXPECT_TRUE(empty.is_empty());

    auto instance = mp.create_instance();
    EXPECT_TRUE(instance->is_empty());
    EXPECT_EQ(instance->get_description(), mp.get_description());
    EXPECT_EQ(instance->get_type(), 8710);
}

TEST(Multi_point_impl, state_flag_memory_and_set_empty)
{
    Multi_point_impl mp;
    mp.touch();
    mp.touch();
    // Two touches before the flag is read advance it by one. The two appends after this read
    // advance it by one more, to 2.
    EXPECT_EQ(mp.get_state_flag(), 1);
    mp.add_xy(1, 1);
    mp.add_xy(2, 2);
    EXPECT_EQ(mp.get_state_flag(), 2);
    const int small = mp.estimate_memory_size();
    EXPECT_GT(small, int(sizeof(Multi_point_impl)));
    envelope_of(mp);
    EXPECT_GT(mp.estimate_memory_size(), small) << "the cached envelope counts";
    // Also makes the cached envelope stale: the next query has to return an empty one, not the box
    // of the removed vertices.
    mp.set_empty();
    EXPECT_TRUE(mp.is_empty());
    EXPECT_EQ(mp.get_point_count(), 0);
    EXPECT_TRUE(envelope_of(mp).is_empty());
    // Points have neither area nor length, and they have no boundary; a null pointer stands for
    // that.
    EXPECT_EQ(mp.calculate_area_2D(), 0);
    EXPECT_EQ(mp.calculate_length_2D(), 0);
    EXPECT_EQ(mp.get_boundary(), nullptr);
    EXPECT_FALSE(mp.build_raster_accelerator(1, 0));
}

} // namespace Multi_point_impl_test
