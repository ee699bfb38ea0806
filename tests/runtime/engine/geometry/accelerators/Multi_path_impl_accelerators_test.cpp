/*
 * Checks the life of the accelerators a multipath carries: when a raster is built, kept, replaced,
 * refused, shared by copies, counted in memory and dropped. A builder puts the raster into a
 * record that the implementation holds by shared pointer, and the tests read it back from there.
 * Two ways of losing a raster run through them: a change to a geometry detaches its own record,
 * while an explicit release empties the record in place for every geometry sharing it. Apart from
 * these, one test pins the vertex count at which a multipath counts as large.
 */
#include "geometry/accelerators/Rasterized_geometry_2D.h"
#include "geometry/accelerators/is_large_multipath.h"
#include "geometry/accelerators/release_accelerator_holder.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/multi_vertex/release_geometry_accelerators.h"
#include "geometry/segments/Cubic_bezier.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Multi_path_impl_accelerators_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Internal_error_exception;

// The cast is unchecked, so the geometry must be a polygon or polyline; passing a point here would
// be undefined behaviour.
Multi_path_impl& impl_of(Geometry& geometry)
{
    return static_cast<Multi_path_impl&>(*geometry.get_impl());
}

// Null means either no record or a record without a raster, so tests that must tell these apart
// ask get_accelerators() directly. The returned pointer shares ownership, which keeps a replaced
// raster alive while its address is compared with the new one.
std::shared_ptr<Rasterized_geometry_2D> raster_of(const Geometry& geometry)
{
    const auto accelerators = geometry.get_impl()->get_accelerators();
    return accelerators ? accelerators->get_raster() : nullptr;
}

// A clockwise ring of four vertices; the closing edge from (size, 0) back to (0, 0) is implied,
// not stored.
std::unique_ptr<Polygon> square(double size)
{
    auto polygon = std::make_unique<Polygon>();
    polygon->start_path(0, 0);
    polygon->line_to(0, size);
    polygon->line_to(size, size);
    polygon->line_to(size, 0);
    return polygon;
}

TEST(Multi_path_accelerators, a_level_asks_for_a_raster_size)
{
    const struct
    {
        int level;
        // Each level asks for sixteen times the request of the one before: 1024 * 16 = 16384, and
        // 16384 * 16 = 262144.
        int request;
    } cases[] = { { 0, 1024 }, { 1, 16384 }, { 2, 262144 } };
    for (const auto& c : cases) {
        const auto polygon = square(10);
        EXPECT_TRUE(impl_of(*polygon).build_raster_accelerator(0.1, c.level));
        ASSERT_TRUE(raster_of(*polygon)) << c.level;
        EXPECT_EQ(raster_of(*polygon)->get_raster_size_request(), c.request);
        EXPECT_EQ(raster_of(*polygon)->get_tolerance(), 0.1);
        EXPECT_EQ(raster_of(*polygon)->query_point_in_geometry(5, 5), Rasterized_geometry_2D::inside);
    }
    // A fresh square, so the final check shows that a refused level leaves no raster behind.
    const auto polygon = square(10);
    for (const int level : { -1, 3 })
        EXPECT_THROW(impl_of(*polygon).build_raster_accelerator(0.1, level), Internal_error_exception) << level;
    EXPECT_FALSE(raster_of(*polygon));
}

TEST(Multi_path_accelerators, a_raster_fine_and_tolerant_enough_is_kept)
{
    const auto polygon = square(10);
    impl_of(*polygon).build_raster_accelerator(0.1, 1);
    const auto first = raster_of(*polygon);
    const struct
    {
        double tolerance;
        int level;
        bool kept;
    } cases[] = {
        { 0.1, 1, true }, { 0.05, 0, true }, { 0.2, 1, false }, // a larger tolerance needs wider borders
        { 0.1, 2, false }, // a finer grid
    };
    for (const auto& c : cases) {
        // Ensures a raster good for tolerance 0.1 at level 1 before each case. After the 0.2 case
        // the more tolerant raster is still there and satisfies this request, so the state carries
        // over; the last case must therefore stay last for the 262144 check below.
        impl_of(*polygon).build_raster_accelerator(0.1, 1);
        const auto before = raster_of(*polygon);
        impl_of(*polygon).build_raster_accelerator(c.tolerance, c.level);
        EXPECT_EQ(raster_of(*polygon) == before, c.kept) << c.tolerance << " " << c.level;
    }
    EXPECT_EQ(raster_of(*polygon)->get_raster_size_request(), 262144);
    // Both the tolerance and the level are lower than what the raster offers, so nothing is
    // rebuilt.
    impl_of(*polygon).build_raster_accelerator(0.01, 0);
    EXPECT_EQ(raster_of(*polygon)->get_raster_size_request(), 262144) << "a coarser request keeps the finer raster";
    EXPECT_NE(first, nullptr);
}

TEST(Multi_path_accelerators, every_change_releases_them)
{
    // One entry for each kind of change: moving, adding and removing a vertex, reversing, emptying
    // and switching the fill rule. The last moves no vertex but still counts, because a raster
    // only describes the even-odd rule.
    const std::function<void(Polygon&)> changes[] = {
        [](Polygon& p) { p.get_impl()->set_xy(1, 0, 11); },
        [](Polygon& p) { p.line_to(20, 20); },
        [](Polygon& p) { impl_of(p).remove_point(0, 1); },
        [](Polygon& p) { impl_of(p).reverse_all_paths(); },
        [](Polygon& p) { p.set_empty(); },
        [](Polygon& p) { impl_of(p).set_fill_rule(1); },
    };
    for (const auto& change : changes) {
        const auto polygon = square(10);
        impl_of(*polygon).build_raster_accelerator(0.0, 0);
        ASSERT_TRUE(raster_of(*polygon));
        change(*polygon);
        // Asks for the record itself, not just the raster: a change must detach it, since clearing
        // it in place would strip unchanged copies too.
        EXPECT_FALSE(polygon->get_impl()->get_accelerators());
    }
}

TEST(Multi_path_accelerators, copies_share_the_record_until_released_in_place)
{
    const auto polygon = square(10);
    impl_of(*polygon).build_raster_accelerator(0.0, 0);
    Polygon copy;
    polygon->copy_to(copy);
    ASSERT_EQ(copy.get_impl()->get_accelerators(), polygon->get_impl()->get_accelerators());

    // Changing the copy drops only the copy's pointer to the record, so the record and its raster
    // live on through the original.
    copy.get_impl()->set_xy(0, -1, -1);
    EXPECT_FALSE(copy.get_impl()->get_accelerators()) << "the changed copy lets go";
    EXPECT_TRUE(raster_of(*polygon)) << "the original keeps its raster";

    Polygon sharing;
    polygon->copy_to(sharing);
    // Unlike a change, this clears the contents of the record and leaves both geometries pointing
    // at it.
    release_geometry_accelerators(sharing);
    ASSERT_TRUE(polygon->get_impl()->get_accelerators()) << "the emptied record stays attached";
    EXPECT_FALSE(raster_of(*polygon)) << "and every geometry sharing it lost the raster";
    EXPECT_FALSE(raster_of(sharing));
    impl_of(*polygon).build_raster_accelerator(0.0, 0);
    EXPECT_TRUE(raster_of(sharing)) << "the builders refill the shared record";

    // Neither geometry has a record to empty: the calls must do nothing, and must not attach one
    // to the polyline.
    Point point(1, 2);
    release_geometry_accelerators(point);
    Polyline bare;
    release_geometry_accelerators(bare);
    EXPECT_FALSE(bare.get_impl()->get_accelerators());
}

TEST(Multi_path_accelerators, a_winding_or_curved_multipath_gets_no_raster)
{
    // Two overlapping rings running the same way: under the winding rule
    // their overlap is inside, which an even-odd raster would call outside.
    Polygon overlapping;
    overlapping.start_path(0, 0);
    overlapping.line_to(0, 10);
    overlapping.line_to(10, 10);
    overlapping.line_to(10, 0);
    overlapping.start_path(5, 5);
    overlapping.line_to(5, 15);
    overlapping.line_to(15, 15);
    overlapping.line_to(15, 5);
    impl_of(overlapping).set_fill_rule(1);
    EXPECT_FALSE(impl_of(overlapping).build_raster_accelerator(0.0, 1));
    EXPECT_FALSE(raster_of(overlapping));
    // The same rings under the even-odd rule: (7.5, 7.5) lies in both squares, two rings deep, so
    // it counts as outside.
    impl_of(overlapping).set_fill_rule(0);
    EXPECT_TRUE(impl_of(overlapping).build_raster_accelerator(0.0, 1));
    EXPECT_EQ(raster_of(overlapping)->query_point_in_geometry(7.5, 7.5), Rasterized_geometry_2D::outside);

    // A bulge far from its chord: a stroke along the chord would call the
    // curve's own points outside.
    Polyline arch;
    Cubic_bezier bulge;
    bulge.set_start_xy(0, 0);
    bulge.set_end_xy(10, 0);
    // With both control points at y = 20 the curve peaks at 0.75 * 20 = 15, while its chord lies
    // on y = 0.
    bulge.set_control_points({ 0, 20 }, { 10, 20 });
    impl_of(arch).add_segment(bulge, true);
    EXPECT_FALSE(impl_of(arch).build_raster_accelerator(0.0, 0));
    EXPECT_FALSE(raster_of(arch));
}

TEST(Multi_path_accelerators, large_multipaths_have_twenty_vertices)
{
    // Fills any of the three geometry types. The cast gives null for a multi-point, which takes
    // bare points; a multipath needs its path started before the first line_to. The i % 3 makes
    // the vertices zigzag instead of lying on one line.
    const auto with_points = [](Multi_vertex_geometry& geometry, int count) {
        auto* multipath = dynamic_cast<Multi_path*>(&geometry);
        for (int i = 0; i < count; ++i) {
            if (!multipath)
                static_cast<Multi_point&>(geometry).add(Point(i, i % 3));
            else if (i == 0)
                multipath->start_path(i, i % 3);
            else
                multipath->line_to(i, i % 3);
        }
    };
    Polygon polygon_19;
    with_points(polygon_19, 19);
    Polygon polygon_20;
    with_points(polygon_20, 20);
    Polyline polyline_25;
    with_points(polyline_25, 25);
    Multi_point multi_point_30;
    with_points(multi_point_30, 30);
    // Counts of 19 and 20 straddle the threshold. The multi-point exceeds it with 30 points but is
    // no multipath, so its size does not matter.
    EXPECT_FALSE(is_large_multipath(polygon_19));
    EXPECT_TRUE(is_large_multipath(polygon_20));
    EXPECT_TRUE(is_large_multipath(polyline_25));
    EXPECT_FALSE(is_large_multipath(multi_point_30));
    EXPECT_FALSE(is_large_multipath(Polygon()));
    EXPECT_FALSE(is_large_multipath(Point(1, 1)));
}

TEST(Multi_path_accelerators, the_memory_estimate_counts_them)
{
    const auto polygon = square(10);
    auto& impl = impl_of(*polygon);
    // Taken before any accelerator exists, so the later differences come from the accelerators
    // alone.
    const int bare = impl.estimate_memory_size();
    impl.build_raster_accelerator(0.0, 2);
    const int with_raster = impl.estimate_memory_size();
    EXPECT_GE(with_raster - bare, raster_of(*polygon)->estimate_memory_size());
    // The cells alone take 87384 * 4 = 349536 bytes; the comparison is strict because the raster
    // object itself is counted as well.
    EXPECT_GT(raster_of(*polygon)->estimate_memory_size(), 87384 * 4) << "the cells of a degree-2 raster";
    impl.build_segment_quad_tree();
    EXPECT_GT(impl.estimate_memory_size(), with_raster);
    // Clearing keeps the record attached, so the estimate need not fall back to the bare figure;
    // the 1024 bytes leave room for the empty record.
    impl.get_accelerators()->clear();
    EXPECT_LT(impl.estimate_memory_size(), bare + 1024) << "an emptied record is small";
}

TEST(Multi_path_accelerators, releasing_a_holder_leaves_the_record_to_the_others)
{
    const auto polygon = square(10);
    impl_of(*polygon).build_raster_accelerator(0.0, 0);
    // A second owner of the record. Releasing it resets this pointer only and leaves the contents
    // alone, unlike release_geometry_accelerators.
    auto holder = polygon->get_impl()->get_accelerators();
    release_accelerator_holder(holder);
    EXPECT_FALSE(holder);
    EXPECT_TRUE(raster_of(*polygon));
    release_accelerator_holder(holder);
    EXPECT_FALSE(holder) << "a null holder is skipped";
}

} // namespace Multi_path_impl_accelerators_test
