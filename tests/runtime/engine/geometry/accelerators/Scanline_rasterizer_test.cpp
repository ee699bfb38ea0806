/*
 * Rasterizes shapes onto small integer grids and compares the covered cells with sets worked out
 * by hand. A recorder passed to init expands the reported spans into (column, row) pairs and also
 * keeps the batch sizes. Shapes are added after init, render scans them, and flush hands over the
 * spans still buffered, so the cell set is complete only after flush. A separate table pins down
 * the conversion of doubles to 64-bit fixed point.
 */
#include "geometry/accelerators/Scanline_rasterizer.h"

#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/segments/Cubic_bezier.h"

#include "common/errors/Common_exceptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace Scanline_rasterizer_test {

using namespace Vexa_runtimecore::Geometry;
using Cell = std::pair<int, int>; // column, row

// Records every cell the spans cover, and each batch's size.
class Recorder final : public Scanline_rasterizer::Scan_callback
{
public:
    // Each span is three ints: first column, one past the last column, and row. The count is in
    // spans, not ints, so the pointer moves by 3. For example { 2, 6, 0 } inserts columns 2 to 5
    // of row 0.
    void on_spans(const int* spans, int count) override
    {
        batches.push_back(count);
        for (int s = 0; s < count; ++s, spans += 3) {
            EXPECT_LT(spans[0], spans[1]);
            EXPECT_GE(spans[0], 0);
            EXPECT_LE(spans[1], width);
            for (int c = spans[0]; c < spans[1]; ++c)
                cells.insert({ c, spans[2] });
        }
    }

    // Must be set to the grid's column count before render; with the default 0 every non-empty
    // span would fail the upper bound check.
    int width = 0;
    std::set<Cell> cells;
    std::vector<int> batches;
};

// Both bounds are inclusive, unlike the end column of a span: block(2, 5, 0, 2) is 4 columns by 3
// rows, 12 cells.
std::set<Cell> block(int c0, int c1, int r0, int r1)
{
    std::set<Cell> cells;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            cells.insert({ c, r });
    return cells;
}

struct Quad_case
{
    const char* what;
    Point_2D corners[4];
    std::set<Cell> expected;
};

TEST(Scanline_rasterizer, fills_the_cells_whose_centres_lie_inside)
{
    const Quad_case cases[] = {
        { "a rectangle within the grid", { { 2.3, 0.2 }, { 2.3, 2.7 }, { 5.7, 2.7 }, { 5.7, 0.2 } },
            block(2, 5, 0, 2) },
        { "corners given the other way round", { { 5.7, 0.2 }, { 5.7, 2.7 }, { 2.3, 2.7 }, { 2.3, 0.2 } },
            block(2, 5, 0, 2) },
        { "a thin band inside one row", { { 1, 3.1 }, { 1, 3.4 }, { 8, 3.4 }, { 8, 3.1 } }, {} },
        { "wholly left of the grid", { { -9, 1 }, { -9, 6 }, { -2, 6 }, { -2, 1 } }, {} },
        { "wholly right of the grid", { { 12, 1 }, { 12, 6 }, { 30, 6 }, { 30, 1 } }, {} },
        { "above and below the grid", { { 1, -20 }, { 1, -3 }, { 5, -3 }, { 5, -20 } }, {} },
        { "larger than the grid, clamped to it", { { -50, -50 }, { -50, 50 }, { 50, 50 }, { 50, -50 } },
            block(0, 9, 0, 7) },
        { "reaching out on the left", { { -30, 1 }, { -30, 2 }, { 3.2, 2 }, { 3.2, 1 } }, block(0, 2, 1, 1) },
    };
    for (const Quad_case& c : cases) {
        // A fresh recorder and rasterizer for each case, because the recorder only ever adds
        // cells.
        Recorder recorder;
        recorder.width = 10;
        Scanline_rasterizer rasterizer;
        rasterizer.init(10, 8, recorder);
        rasterizer.add_quad(c.corners);
        rasterizer.render();
        rasterizer.flush();
        EXPECT_EQ(recorder.cells, c.expected) << c.what;
    }
}

TEST(Scanline_rasterizer, maps_the_end_points_and_fills_rings_by_the_even_odd_rule)
{
    // A 10 x 10 square with a 4 x 4 hole running the same way, drawn at half
    // size: the hole stays empty whatever its direction.
    Multi_path_impl polygon(true);
    polygon.start_path(0, 0);
    polygon.line_to(0, 10);
    polygon.line_to(10, 10);
    polygon.line_to(10, 0);
    polygon.start_path(3, 3);
    polygon.line_to(3, 7);
    polygon.line_to(7, 7);
    polygon.line_to(7, 3);
    Transformation_2D half;
    half.xx = half.yy = 0.5;
    Recorder recorder;
    recorder.width = 8;
    Scanline_rasterizer rasterizer;
    rasterizer.init(8, 8, recorder);
    rasterizer.set_transformation(half);
    rasterizer.add_multi_path(polygon);
    rasterizer.render();
    rasterizer.flush();
    // At half size the square spans 0 to 5, columns and rows 0 to 4. The hole spans 1.5 to 3.5, so
    // its edges run exactly through centres: cell 1 stays filled while cell 3 is empty, which
    // makes the hole cells 2 and 3 on both axes.
    std::set<Cell> expected = block(0, 4, 0, 4);
    for (const Cell& c : block(2, 3, 2, 3))
        expected.erase(c);
    EXPECT_EQ(recorder.cells, expected);
}

TEST(Scanline_rasterizer, the_owner_flushes_the_last_spans)
{
    // One span a row: 300 rows give one full batch during render and 44
    // spans that wait for flush.
    Recorder recorder;
    recorder.width = 4;
    Scanline_rasterizer rasterizer;
    rasterizer.init(4, 300, recorder);
    // Columns 1 and 2 have their centres 1.5 and 2.5 between 0.7 and 2.7. The quad overshoots the
    // grid above and below, so all 300 rows get one span.
    const Point_2D tall[4] = { { 0.7, -1 }, { 0.7, 400 }, { 2.7, 400 }, { 2.7, -1 } };
    rasterizer.add_quad(tall);
    rasterizer.render();
    // Checked before flush on purpose: render alone passes on only full batches of 256 spans.
    EXPECT_EQ(recorder.batches, std::vector<int>({ 256 }));
    rasterizer.flush();
    EXPECT_EQ(recorder.batches, std::vector<int>({ 256, 44 }));
    EXPECT_EQ(recorder.cells, block(1, 2, 0, 299));
    rasterizer.flush();
    EXPECT_EQ(recorder.batches.size(), 2u) << "an empty buffer passes nothing";
}

TEST(Scanline_rasterizer, refuses_curves)
{
    Multi_path_impl polygon(true);
    Cubic_bezier arch;
    arch.set_start_xy(0, 0);
    arch.set_end_xy(4, 0);
    arch.set_control_points({ 1, 3 }, { 3, 3 });
    polygon.add_segment(arch, true);
    // The width can stay 0 here because the exception comes from adding the path, before any span
    // is produced.
    Recorder recorder;
    Scanline_rasterizer rasterizer;
    rasterizer.init(8, 8, recorder);
    EXPECT_THROW(rasterizer.add_multi_path(polygon), Vexa_runtimecore::Common::Internal_error_exception);
}

TEST(Scanline_rasterizer, fixed_point_values_outside_64_bits_become_the_smallest)
{
    constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();
    // The result is x times 2^31 without its fraction: 1.5 gives 3 * 2^30, and 0.3 gives 644245094
    // from 644245094.4. The smallest 64-bit value doubles as the answer for whatever does not fit,
    // NaN included, so a caller can't tell it from a true -2^32.
    const struct
    {
        double x;
        std::int64_t expected;
    } cases[] = {
        { 1.5, std::int64_t(3) << 30 },
        { -2.0, -(std::int64_t(1) << 32) },
        { 0.3, std::int64_t(644245094) },
        { -4294967296.0, smallest }, // -2^32 * 2^31 is the smallest exactly
        { 4294967296.0, smallest }, // 2^63 does not fit
        { 1e300, smallest },
        { -1e300, smallest },
        { std::numeric_limits<double>::infinity(), smallest },
        { std::numeric_limits<double>::quiet_NaN(), smallest },
    };
    for (const auto& c : cases)
        EXPECT_EQ(to_fixed_point(c.x), c.expected) << c.x;
}

} // namespace Scanline_rasterizer_test
