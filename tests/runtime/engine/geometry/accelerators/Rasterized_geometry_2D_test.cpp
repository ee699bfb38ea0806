/*
 * Tests the raster on its own, as a grid of cells that answers inside, outside or border for
 * points and envelopes. A raster is created over an extent, takes geometries, and is closed by
 * finish before the queries here read it. Inside and outside are definite answers, while border
 * also covers whatever the cells cannot decide, so the cases place their points and envelopes well
 * clear of edges when they expect a definite one. Degenerate extents, strokes without area and
 * refused calls follow the ordinary shapes.
 */
#include "geometry/accelerators/Rasterized_geometry_2D.h"

#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Line.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace Rasterized_geometry_2D_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Internal_error_exception;

constexpr int outside = Rasterized_geometry_2D::outside;
constexpr int inside = Rasterized_geometry_2D::inside;
constexpr int border = Rasterized_geometry_2D::border;

// A 100 x 100 square with a 20 x 20 hole in its middle.
std::unique_ptr<Polygon> square_with_hole()
{
    auto polygon = std::make_unique<Polygon>();
    polygon->start_path(0, 0);
    polygon->line_to(0, 100);
    polygon->line_to(100, 100);
    polygon->line_to(100, 0);
    // The hole runs counter-clockwise, against the clockwise outer ring.
    polygon->start_path(40, 40);
    polygon->line_to(60, 40);
    polygon->line_to(60, 60);
    polygon->line_to(40, 60);
    return polygon;
}

// Fits the grid to the geometry's own envelope, then adds and finishes. The order matters: once
// finished, a raster accepts no further geometry.
std::shared_ptr<Rasterized_geometry_2D> raster_of(const Geometry& geometry, double tolerance, int request)
{
    Envelope_2D envelope;
    geometry.query_envelope_2D(envelope);
    auto raster = Rasterized_geometry_2D::create(envelope, tolerance, request);
    raster->add_geometry(geometry);
    raster->finish();
    return raster;
}

TEST(Rasterized_geometry_2D, a_request_gives_the_grid_and_its_pyramid)
{
    // In the first three cases a side has twice the square root of the request: 16384 is 128
    // squared and gives 256 cells. The word counts cover the coarser levels too, not just the
    // finest grid.
    const struct
    {
        int request;
        int size;
        std::size_t words;
    } cases[] = {
        { 1024, 64, 344 }, { 16384, 256, 5464 }, { 262144, 1024, 87384 },
        { 10, 64, 344 }, // never below 64 cells a side
    };
    for (const auto& c : cases) {
        const auto raster = Rasterized_geometry_2D::create(Envelope_2D(0, 0, 1, 1), 0.0, c.request);
        EXPECT_EQ(raster->get_raster_size(), c.size) << c.request;
        // The estimate is the object plus four bytes a word, so 344 words add 1376 bytes.
        EXPECT_EQ(raster->estimate_memory_size(), int(sizeof(Rasterized_geometry_2D) + 4 * c.words)) << c.request;
        // The number asked for is reported unchanged, even where the grid was raised to the
        // minimum, as for 10.
        EXPECT_EQ(raster->get_raster_size_request(), c.request);
    }
}

TEST(Rasterized_geometry_2D, points_are_outside_inside_or_on_the_border)
{
    const auto polygon = square_with_hole();
    // The expected answers must not depend on the grid. At the coarsest, 64 cells span about 100
    // units, roughly 1.6 each, so the points expected inside or outside lie many cells from any
    // edge.
    for (const int request : { 1024, 16384, 262144 }) {
        const auto raster = raster_of(*polygon, 0.01, request);
        const struct
        {
            // With tolerance 0.01, (-0.005, 50) is 0.005 beyond the left edge and (50, 60.001) is
            // 0.001 past the hole's top edge; both are close enough to be border.
            double x, y;
            int expected;
        } cases[] = {
            { 20, 20, inside },
            { 80, 50, inside },
            { 50, 50, outside }, // the middle of the hole
            { 0, 50, border },
            { 100, 100, border },
            { 40, 47, border },
            { 50, 60.001, border },
            { -0.005, 50, border }, // outside, within the tolerance
            { 150, 50, outside }, // beyond the grid
            { 50, -1e300, outside },
        };
        for (const auto& c : cases)
            EXPECT_EQ(raster->query_point_in_geometry(c.x, c.y), c.expected) << request << ": " << c.x << " " << c.y;
    }
}

TEST(Rasterized_geometry_2D, envelopes_read_every_cell_they_cover)
{
    const auto polygon = square_with_hole();
    for (const int request : { 1024, 16384, 262144 }) {
        const auto raster = raster_of(*polygon, 0.01, request);
        // A definite answer must hold for the whole envelope: 45 to 55 fits in the hole's 40 to 60
        // with room to spare, while 5 to 50 takes in both polygon and hole and can only be border.
        // The last, default envelope is treated like one that misses the grid.
        const struct
        {
            Envelope_2D envelope;
            int expected;
        } cases[] = {
            { { 20, 20, 35, 35 }, inside },
            { { 15, 15, 35, 85 }, inside }, // read on the coarsest level
            // Coarse cells reach the edge: undecided, though inside.
            { { 5, 5, 95, 30 }, border },
            { { 45, 45, 55, 55 }, outside }, // within the hole
            { { 200, 0, 300, 10 }, outside },
            { { -5, -5, 105, 105 }, border }, // the whole extent
            { { 5, 5, 50, 50 }, border }, // across the hole's corner
            { {}, outside },
        };
        for (const auto& c : cases)
            EXPECT_EQ(raster->query_envelope_in_geometry(c.envelope), c.expected)
                << request << ": " << c.envelope.xmin << " " << c.envelope.ymin << " " << c.envelope.xmax << " "
                << c.envelope.ymax;
    }
}

TEST(Rasterized_geometry_2D, a_ring_smaller_than_a_cell_is_all_border)
{
    Polygon tiny;
    tiny.start_path(0, 0);
    tiny.line_to(0, 1e-9);
    tiny.line_to(1e-9, 1e-9);
    // With a tolerance cells are at least that big, so the grid is not
    // stretched over the tiny extent.
    const auto raster = raster_of(tiny, 1e-6, 16384);
    // The tolerance is a thousand times the ring's size, so every point of the ring is within it
    // of an edge and no cell can be inside.
    EXPECT_EQ(raster->query_point_in_geometry(5e-10, 5e-10), border);
    EXPECT_EQ(raster->query_envelope_in_geometry(Envelope_2D(0, 0, 1e-9, 1e-9)), border);
    // A thousand tolerances away, far enough to be outside again.
    EXPECT_EQ(raster->query_point_in_geometry(1e-3, 0), outside);
}

TEST(Rasterized_geometry_2D, a_zero_width_extent_maps_everything_to_one_cell)
{
    // A vertical line with no tolerance: every point lands in cell (0, 0),
    // which the stroke marked, so the raster never claims outside.
    Polyline vertical;
    vertical.start_path(5, 0);
    vertical.line_to(5, 10);
    const auto raster = raster_of(vertical, 0.0, 1024);
    // The far points cost precision, not correctness: border leaves the question open, whereas
    // outside would be a claim.
    for (const Point_2D& p : { Point_2D(5, 5), Point_2D(-100, 3), Point_2D(1e6, 1e6) })
        EXPECT_EQ(raster->query_point_in_geometry(p.x, p.y), border) << p.x << " " << p.y;
    EXPECT_EQ(raster->query_envelope_in_geometry(Envelope_2D(0, 0, 10, 10)), border);
}

TEST(Rasterized_geometry_2D, a_polyline_has_border_cells_only)
{
    Polyline zigzag;
    zigzag.start_path(0, 0);
    zigzag.line_to(50, 100);
    zigzag.line_to(100, 0);
    const auto raster = raster_of(zigzag, 0.0, 16384);
    // The midpoints of the two strokes. The points after them lie within the extent but off the
    // strokes; (50, 30) is under the apex, where filling the shape would have marked it inside.
    EXPECT_EQ(raster->query_point_in_geometry(25, 50), border);
    EXPECT_EQ(raster->query_point_in_geometry(75, 50), border);
    EXPECT_EQ(raster->query_point_in_geometry(50, 30), outside) << "the closed shape would hold it";
    EXPECT_EQ(raster->query_point_in_geometry(0, 100), outside);
}

TEST(Rasterized_geometry_2D, a_run_of_short_segments_leaves_no_gap)
{
    // A thousand steps each a tenth of a cell: every cell along the run is
    // border, none between the steps is missed.
    Polyline run;
    run.start_path(0, 0);
    for (int i = 1; i <= 1000; ++i)
        run.line_to(i * 0.00161, 0.0);
    // Gives the extent a height, since a flat run without tolerance would have a zero-sized axis.
    // The segment leaves the run at its far end, so it cannot cover gaps along it.
    run.line_to(0, 10);
    const auto raster = raster_of(run, 0.0, 1024);
    // Samples every tenth vertex of the run, from 0 to 100 * 0.0161 = 1.61, where its thousandth
    // step ends.
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(raster->query_point_in_geometry(i * 0.0161, 0.0), border) << i;
}

TEST(Rasterized_geometry_2D, segments_and_envelopes_are_drawn_as_their_shapes)
{
    // The same extent drawn two ways: an envelope is filled, so its centre is inside, while a
    // segment is only stroked, so (5, 5) is border and (8, 2), about 4.2 away from the diagonal,
    // is outside.
    Envelope rectangle(0, 0, 10, 10);
    const auto box = raster_of(rectangle, 0.0, 1024);
    EXPECT_EQ(box->query_point_in_geometry(5, 5), inside);
    EXPECT_EQ(box->query_point_in_geometry(0, 5), border);

    Line diagonal(0, 0, 10, 10);
    const auto line = raster_of(diagonal, 0.0, 1024);
    EXPECT_EQ(line->query_point_in_geometry(5, 5), border);
    EXPECT_EQ(line->query_point_in_geometry(8, 2), outside);
}

TEST(Rasterized_geometry_2D, refuses_points_curved_polygons_and_late_or_repeated_calls)
{
    // One raster serves all the refusals and stays unfinished until they are done, so each is due
    // to the geometry passed and not to a late call.
    const auto raster = Rasterized_geometry_2D::create(Envelope_2D(0, 0, 10, 10), 0.0, 1024);
    Multi_point points;
    points.add(Point(5, 5));
    // Points are refused when they meet the grid; those at (50, 50) below miss it and are passed
    // over without an error.
    EXPECT_THROW(raster->add_geometry(points), Internal_error_exception);
    EXPECT_THROW(raster->add_geometry(Point(5, 5)), Internal_error_exception);
    Multi_point far_away;
    far_away.add(Point(50, 50));
    EXPECT_NO_THROW(raster->add_geometry(far_away)) << "nothing of it meets the grid";
    EXPECT_NO_THROW(raster->add_geometry(Multi_point())) << "empty geometries add nothing";

    Polygon curved;
    Cubic_bezier arch;
    arch.set_start_xy(0, 0);
    arch.set_end_xy(4, 0);
    // The arch stays within the 10 by 10 grid, rising to 0.75 * 3 = 2.25, so the polygon cannot be
    // passed over as lying elsewhere.
    arch.set_control_points({ 1, 3 }, { 3, 3 });
    static_cast<Multi_path_impl&>(*curved.get_impl()).add_segment(arch, true);
    EXPECT_THROW(raster->add_geometry(curved), Internal_error_exception);

    raster->finish();
    // Returns the text of a logic_error, or a text that matches neither expectation if nothing is
    // thrown. An exception of another type is not caught and fails the test.
    const auto message = [](const auto& call) {
        try {
            call();
        } catch (const std::logic_error& e) {
            return std::string(e.what());
        }
        return std::string("no logic_error");
    };
    // An ordinary polygon that would be accepted before finish, so only the timing of the call can
    // be at fault.
    const auto polygon = square_with_hole();
    EXPECT_EQ(message([&] { raster->add_geometry(*polygon); }), "calling add_geometry after finish");
    EXPECT_EQ(message([&] { raster->finish(); }), "duplicate call");
}

} // namespace Rasterized_geometry_2D_test
