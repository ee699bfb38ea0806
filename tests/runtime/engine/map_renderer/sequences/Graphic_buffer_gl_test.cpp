/*
 * Runs the graphic buffer against a real GL device and checks where it places sequences, what it
 * draws and when it rebuilds. Sequences queue their additions, changes and removals;
 * apply_pending_updates, called directly or through draw, gives them regions in the vertex buffer
 * at 32 bytes a vertex. Drawing then goes through a probe visitor that counts calls and exposes
 * the runs. Filled polygons are compared with a Cairo image of the same rings, and the throttle is
 * driven by a clock the tests set by hand.
 */
#include "map_renderer/sequences/Graphic_buffer.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/multi_vertex/Polygon.h"
#include "hal/resources/Device.h"
#include "hal/resources/Vertex_buffer.h"
#include "map_renderer/display/Performance_counter.h"
#include "map_renderer/sequences/Area_sequence.h"
#include "map_renderer/sequences/Index_buffer_runs.h"
#include "map_renderer/sequences/Point_sequence.h"
#include "map_renderer/sequences/Sequence_tessellator.h"
#include "map_renderer/sequences/Vertex_buffer_runs.h"
#include "map_renderer/textures/Texture_glyph.h"

#include "gl_fixture.h"
#include "probe_visitor.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>
#include <cairo.h>

#include <atomic>
#include <cstring>

namespace Graphic_buffer_gl_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// A sequence of n unindexed vertices at the map point (x, y).
std::shared_ptr<Point_sequence> vertices(int n, Sort_key key = {}, double x = 0, double y = 0)
{
    // The sort key decides the place in the buffer, and n vertices take n * 32 bytes. The vertices
    // are identical, since these tests look at regions and runs and not at pixels.
    auto sequence = Point_sequence::create(nullptr, x, y, key, 0xFF000000u, 1, n, 0);
    for (int i = 0; i < n; ++i)
        sequence->add_vertex({ 0, 0 }, { 0, 0 }, { 0, 0 }, 0xFFFFFFFFu);
    return sequence;
}

// Gives a test a 64 × 64 GL frame and a device. The order of the members matters: the GL context
// must exist before the device is created and outlive it, and members are built in order and
// destroyed in reverse.
class Graphic_buffer_gl : public testing::Test
{
protected:
    // The clock source is shared by the whole process, so a test that replaced it must not leave
    // it to the next one.
    void TearDown() override { Performance_counter::reset_source(); }

    Gl_fixture gl { 64, 64 };
    std::shared_ptr<HAL::Device> device = HAL::Device::create(1, nullptr);
};

// A clock the test moves by hand, in milliseconds.
std::atomic<std::int64_t> test_clock_ms { 0 };
// A plain function can capture nothing, which is why the time it returns lives at namespace scope.
std::int64_t test_clock()
{
    return test_clock_ms.load();
}

// Both rings run counter-clockwise, so the inner one is a hole under the even-odd rule alone; a
// non-zero winding rule would fill it.
std::vector<std::vector<Geometry::Point_2D>> ring_with_hole()
{
    return { { { 8, 8 }, { 56, 8 }, { 56, 40 }, { 8, 40 } }, { { 20, 16 }, { 44, 16 }, { 44, 32 }, { 20, 32 } } };
}

// Starts at y = 44, above the ring's top edge at 40, so the two shapes do not overlap and their
// drawing order cannot change a pixel.
std::vector<std::vector<Geometry::Point_2D>> triangle_rings()
{
    return { { { 4, 44 }, { 60, 44 }, { 32, 62 } } };
}

// Rings must have at least one point. The closing point is not repeated: a path is left open at
// its last point.
std::unique_ptr<Geometry::Polygon> polygon_of(const std::vector<std::vector<Geometry::Point_2D>>& rings)
{
    auto polygon = std::make_unique<Geometry::Polygon>();
    for (const auto& ring : rings) {
        polygon->start_path(ring[0].x, ring[0].y);
        for (std::size_t i = 1; i < ring.size(); ++i)
            polygon->line_to(ring[i].x, ring[i].y);
    }
    return polygon;
}

// The reference: Cairo's even-odd fills of the rings in a 64 × 64 image,
// map y up; RGBA per pixel, rows from the bottom like the GL frame.
std::vector<std::uint8_t> cairo_reference(
    const std::vector<std::pair<std::vector<std::vector<Geometry::Point_2D>>, std::array<double, 3>>>& fills)
{
    // An ARGB32 pixel is a 32-bit word in native byte order with premultiplied colour. The fills
    // are opaque, so inside and outside the shapes the premultiplied values equal the plain ones.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    cairo_t* cr = cairo_create(surface);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    for (const auto& [rings, rgb] : fills) {
        for (const auto& ring : rings) {
            // Cairo's y axis points down, so map y = 8 becomes image y = 56.
            cairo_move_to(cr, ring[0].x, 64 - ring[0].y);
            for (std::size_t i = 1; i < ring.size(); ++i)
                cairo_line_to(cr, ring[i].x, 64 - ring[i].y);
            cairo_close_path(cr);
        }
        cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]);
        cairo_fill(cr);
    }
    // Cairo may hold back drawing; the pixels may be read directly after a flush.
    cairo_surface_flush(surface);
    std::vector<std::uint8_t> rgba(64 * 64 * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < 64; ++row)
        for (int x = 0; x < 64; ++x) {
            std::uint32_t pixel;
            // Row 0 of the result is the bottom one and comes from image row 63. The stride is in
            // bytes and is asked of Cairo, as rows may be padded.
            std::memcpy(&pixel, data + (63 - row) * stride + x * 4, 4);
            std::uint8_t* out = &rgba[static_cast<std::size_t>((row * 64 + x) * 4)];
            // Takes the channels out by shifting the word, which gives R, G, B, A whatever the
            // machine's byte order.
            out[0] = static_cast<std::uint8_t>(pixel >> 16);
            out[1] = static_cast<std::uint8_t>(pixel >> 8);
            out[2] = static_cast<std::uint8_t>(pixel);
            out[3] = static_cast<std::uint8_t>(pixel >> 24);
        }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return rgba;
}

// Pixels whose 3 × 3 neighbourhood is uniform in the reference are compared.
int interior_differences(const std::vector<std::uint8_t>& frame, const std::vector<std::uint8_t>& reference)
{
    int differences = 0;
    // The outermost pixels are left out because their neighbourhood would reach outside the image.
    for (int row = 1; row < 63; ++row)
        for (int x = 1; x < 63; ++x) {
            const auto at = [](int r, int c) { return static_cast<std::size_t>((r * 64 + c) * 4); };
            // Cairo blends the pixels along an edge, while GL may decide them differently. A pixel
            // counts when its neighbours in the reference have its exact colour, which keeps edges
            // out of the comparison.
            bool uniform = true;
            for (int dr = -1; dr <= 1 && uniform; ++dr)
                for (int dc = -1; dc <= 1 && uniform; ++dc)
                    uniform = std::equal(
                        &reference[at(row + dr, x + dc)], &reference[at(row + dr, x + dc)] + 4, &reference[at(row, x)]);
            if (uniform && !std::equal(&frame[at(row, x)], &frame[at(row, x)] + 4, &reference[at(row, x)]))
                ++differences;
        }
    return differences;
}

TEST_F(Graphic_buffer_gl, an_empty_buffer_applies_and_draws_nothing)
{
    auto buffer = Graphic_buffer::create(nullptr, 0, false);
    EXPECT_TRUE(buffer->initialize(device));
    EXPECT_TRUE(buffer->apply_pending_updates(device, 7));
    EXPECT_FALSE(buffer->vertex_buffer());
    auto visitor = std::make_shared<Probe_visitor>(device);
    buffer->draw(device, visitor, false);
    // The visitor is begun and ended even though there is nothing to visit.
    EXPECT_EQ(visitor->begins, 1);
    EXPECT_EQ(visitor->visits, 0);
    EXPECT_EQ(visitor->ends, 1);

    // Caught by hand instead of with EXPECT_THROW, because the message is checked too.
    try {
        buffer->apply_pending_updates(device, 5);
        ADD_FAILURE() << "accepted 5";
    } catch (const Common::Invalid_argument_exception& error) {
        EXPECT_EQ(error.message(), "Invalid pending updates_to_apply parameter");
    }
}

TEST_F(Graphic_buffer_gl, places_sequences_back_to_back_in_draw_order)
{
    auto buffer = Graphic_buffer::create(nullptr, 0, false);
    // A sequence without vertices still makes the apply create the vertex buffer. It gets an empty
    // region at 0 and takes no bytes, so the whole capacity remains one free region.
    auto empty = vertices(0);
    empty->add_to_buffer(buffer);
    ASSERT_TRUE(buffer->apply_pending_updates(device, 7));
    EXPECT_EQ(empty->region(), (Region { 0, 0 }));
    EXPECT_EQ(buffer->capacity(), 196608);
    EXPECT_EQ(buffer->free_region_count(), 1);
    EXPECT_EQ(buffer->free_bytes(), 196608);
    const int generation = buffer->generation();

    // Queued in reverse, placed in sort-key order from the one free region.
    auto third = vertices(3, { 3, 0, 0 });
    auto second = vertices(2, { 2, 0, 0 });
    auto first = vertices(1, { 1, 0, 0 });
    // One, two and three vertices take 32, 64 and 96 bytes, so the offsets in key order are 0, 32
    // and 96, and 192 bytes are used together.
    for (const auto& sequence : { third, second, first })
        sequence->add_to_buffer(buffer);
    ASSERT_TRUE(buffer->apply_pending_updates(device, 7));
    // Three additions in one apply raise the generation once.
    EXPECT_EQ(buffer->generation(), generation + 1);
    EXPECT_EQ(first->region(), (Region { 0, 32 }));
    EXPECT_EQ(second->region(), (Region { 32, 64 }));
    EXPECT_EQ(third->region(), (Region { 96, 96 }));
    EXPECT_EQ(buffer->free_bytes(), 196608 - 192);

    // Removed at the next apply; its bytes are free again.
    second->remove_from_buffer();
    // Removal is queued at first; the region and the owner are given up when the updates are
    // applied.
    EXPECT_EQ(buffer->pending_kind(second), Graphic_buffer::pending_remove);
    ASSERT_TRUE(buffer->apply_pending_updates(device, 7));
    EXPECT_EQ(second->region(), Region {});
    EXPECT_FALSE(second->owner());
    EXPECT_EQ(buffer->free_bytes(), 196608 - 128);
    // The empty sequence still counts, next to first and third.
    EXPECT_EQ(buffer->sequence_count(), 3);
}

TEST_F(Graphic_buffer_gl, the_vertex_buffer_shows_the_filled_polygons)
{
    auto buffer = Graphic_buffer::create(nullptr, 0, false);
    // The areas below store positions relative to (30, 30). With the buffer's origin at (0, 0)
    // they must be shifted by that much to land on the reference, which uses map coordinates
    // directly.
    buffer->set_origin(0, 0);
    Texture_glyph tile({});
    tile.width = tile.height = 8;
    const std::vector<std::pair<std::vector<std::vector<Geometry::Point_2D>>, std::uint32_t>> shapes {
        { ring_with_hole(), 0xFFFF0000u }, { triangle_rings(), 0xFF00FF00u }
    };
    int order = 0;
    for (const auto& [rings, argb] : shapes) {
        // Each sequence relative to its own origin; the buffer moves them.
        auto area = Area_sequence::create(nullptr, 30, 30, { order++, 0, 0 }, argb, 1, 0, 0);
        area->fill(*buffer->tessellator(), *polygon_of(rings), tile, argb, 1, 1);
        area->add_to_buffer(buffer);
    }
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    auto visitor = std::make_shared<Probe_visitor>(device);
    buffer->draw(device, visitor, false);
    // Two sequences of different colours share one run, since the colour is stored with the
    // vertices.
    EXPECT_EQ(visitor->runs()->run_count(), 1);
    const auto reference = cairo_reference({ { ring_with_hole(), { 1, 0, 0 } }, { triangle_rings(), { 0, 1, 0 } } });
    // Read before any other drawing, so the frame holds just the two areas over the cleared
    // background.
    EXPECT_EQ(interior_differences(gl.read_frame(), reference), 0);
    // Inside the hole nothing, on the ring red.
    EXPECT_EQ(gl.read_pixel(32, 24)[3], 0);
    // (12, 12) lies between the outer edge at 8 and the hole, which starts at x = 20 and y = 16.
    EXPECT_EQ(gl.read_pixel(12, 12), (std::array<std::uint8_t, 4> { 255, 0, 0, 255 }));
}

TEST_F(Graphic_buffer_gl, vertex_runs_merge_touching_regions_into_one_piece)
{
    auto buffer = Graphic_buffer::create(nullptr, 0, false);
    auto a = vertices(100, { 1, 0, 0 });
    auto b = vertices(100, { 2, 0, 0 });
    auto c = vertices(100, { 3, 0, 0 });
    for (const auto& sequence : { a, b, c })
        sequence->add_to_buffer(buffer);
    auto visitor = std::make_shared<Probe_visitor>(device, false);
    buffer->draw(device, visitor, false);
    // The buffer keeps the runs under the pass name. The same object is brought up to date by the
    // second draw, so it is fetched once and read again below.
    auto runs = std::dynamic_pointer_cast<Vertex_buffer_runs>(buffer->runs_for("draw"));
    ASSERT_TRUE(runs);
    ASSERT_EQ(runs->run_count(), 1);
    EXPECT_EQ(runs->firsts(), (std::vector<int> { 0 }));
    // Pieces are measured in vertices, not bytes: three touching regions of 100 make one piece of
    // 300.
    EXPECT_EQ(runs->counts(), (std::vector<int> { 300 }));

    // b hidden: one run, two pieces around the gap.
    b->set_visible(false);
    a->translate_offsets({ 1, 0 });
    buffer->draw(device, visitor, false);
    EXPECT_EQ(runs->run_count(), 1);
    // A hidden sequence keeps its region. Its vertices 100 to 199 are skipped, and c still starts
    // at 200.
    EXPECT_EQ(runs->firsts(), (std::vector<int> { 0, 200 }));
    EXPECT_EQ(runs->counts(), (std::vector<int> { 100, 100 }));
}

TEST_F(Graphic_buffer_gl, the_throttle_holds_additions_but_not_rewrites)
{
    test_clock_ms = 0;
    // The second argument is the clock's ticks per second, so one tick is a millisecond.
    Performance_counter::set_source(&test_clock, 1000);
    auto buffer = Graphic_buffer::create(nullptr, 0, false);
    buffer->set_throttle_interval(100);
    auto placed = vertices(3, { 1, 0, 0 });
    placed->add_to_buffer(buffer);
    auto visitor = std::make_shared<Probe_visitor>(device, false);
    // The first draw places its sequence at time 0 without waiting for the interval to pass.
    buffer->draw(device, visitor, false);
    ASSERT_EQ(placed->region().size, 96);

    // 50 ms later: the addition waits, the rewrite goes up at once.
    test_clock_ms = 50;
    // Adding changes the buffer's layout and falls under the throttle, while moving placed
    // rewrites bytes in a region it already has.
    auto added = vertices(3, { 2, 0, 0 });
    added->add_to_buffer(buffer);
    placed->translate_offsets({ 1, 0 });
    buffer->draw(device, visitor, false);
    EXPECT_EQ(added->region(), Region {});
    // Nothing is pending for placed any more, although the same draw left the addition in the
    // queue.
    EXPECT_FALSE(buffer->pending_kind(placed));
    EXPECT_EQ(buffer->pending_kind(added), Graphic_buffer::pending_add);

    // One millisecond short of the interval, counted from the draw at 0; the draw at 50 did not
    // start it afresh.
    test_clock_ms = 99;
    buffer->draw(device, visitor, false);
    EXPECT_EQ(added->region(), Region {});
    // The interval is over at exactly 100, not just past it. The sequence then goes right behind
    // the 96 bytes of placed.
    test_clock_ms = 100;
    buffer->draw(device, visitor, false);
    EXPECT_EQ(added->region(), (Region { 96, 96 }));
}

TEST_F(Graphic_buffer_gl, sixteen_bit_buffers_stop_at_65536_vertices)
{
    auto buffer = Graphic_buffer::create(nullptr, 1, false);
    auto indexed = [](int n) {
        auto sequence = Point_sequence::create(nullptr, 0, 0, {}, 0xFF000000u, 1, n, 0);
        sequence->set_indexed(true);
        for (int i = 0; i < n; ++i)
            sequence->add_vertex({ 0, 0 }, { 0, 0 }, { 0, 0 }, 0);
        return sequence;
    };
    // 65,535 vertices are still accepted; the next one makes 65,536 and sets the flag. This
    // happens on adding, before anything is applied or drawn.
    indexed(65535)->add_to_buffer(buffer);
    EXPECT_FALSE(buffer->index_overflow());
    auto last = indexed(1);
    last->add_to_buffer(buffer);
    EXPECT_TRUE(buffer->index_overflow());
    auto visitor = std::make_shared<Probe_visitor>(device, false);
    buffer->draw(device, visitor, false);
    // An overflowed buffer does not even begin the visitor.
    EXPECT_EQ(visitor->begins, 0);
    // Removing does not clear the flag.
    last->remove_from_buffer();
    EXPECT_TRUE(buffer->index_overflow());
}

TEST_F(Graphic_buffer_gl, a_device_with_32_bit_indices_never_overflows)
{
    auto buffer = Graphic_buffer::create(nullptr, 1, false);
    // Must come before the sequence is added: initializing raises the index usage from 1 to 2, and
    // the overflow is decided on adding.
    EXPECT_TRUE(buffer->initialize(device));
    // llvmpipe lists GL_OES_element_index_uint.
    EXPECT_EQ(buffer->index_usage(), 2);
    // 70,000 vertices would overflow a buffer with 16-bit indices.
    auto big = Point_sequence::create(nullptr, 0, 0, {}, 0xFF000000u, 1, 70000, 0);
    big->set_indexed(true);
    for (int i = 0; i < 70000; ++i)
        big->add_vertex({ 0, 0 }, { 0, 0 }, { 0, 0 }, 0);
    big->add_to_buffer(buffer);
    EXPECT_FALSE(buffer->index_overflow());
    auto visitor = std::make_shared<Probe_visitor>(device);
    buffer->draw(device, visitor, false);
    EXPECT_EQ(visitor->begins, 1);
    EXPECT_EQ(visitor->runs()->run_count(), 1);
}

TEST_F(Graphic_buffer_gl, refuses_indices_past_the_vertices)
{
    auto buffer = Graphic_buffer::create(nullptr, 2, false);
    auto sequence = Point_sequence::create(nullptr, 0, 0, {}, 0xFF000000u, 1, 1, 0);
    sequence->set_indexed(true);
    sequence->add_vertex({ 0, 0 }, { 0, 0 }, { 0, 0 }, 0);
    // Refers to vertex 5 while the sequence holds just vertex 0.
    sequence->repeat_vertex(5);
    EXPECT_THROW(sequence->add_to_buffer(buffer), Common::Invalid_argument_exception);
    // A refused sequence leaves no trace: it is not in the buffer, and its bytes are not counted.
    EXPECT_FALSE(sequence->in_buffer());
    EXPECT_EQ(buffer->total_vertex_bytes(), 0);
}

TEST_F(Graphic_buffer_gl, compacts_when_scattered_free_regions_leave_it_oversized)
{
    auto buffer = Graphic_buffer::create(nullptr, 0, false);
    std::vector<std::shared_ptr<Point_sequence>> sequences;
    // Twenty sequences of 1560 * 32 = 49,920 bytes each, 998,400 together. The ascending keys put
    // them in the buffer in index order.
    for (int i = 0; i < 20; ++i) {
        sequences.push_back(vertices(1560, { i, 0, 0 }));
        sequences.back()->add_to_buffer(buffer);
    }
    ASSERT_TRUE(buffer->apply_pending_updates(device, 7));
    const int capacity = buffer->capacity();
    // The bytes in use plus 65,536, and half as much again: 1,063,936 * 3 / 2 = 1,595,904.
    EXPECT_EQ(capacity, (20 * 1560 * 32 + 65536) * 3 / 2);
    EXPECT_FALSE(buffer->needs_compaction());
    // Four kept, far apart: the freed runs between them stay apart.
    for (int i = 0; i < 20; ++i)
        if (i % 5 != 0)
            sequences[static_cast<std::size_t>(i)]->remove_from_buffer();
    // Sequences 0, 5, 10 and 15 remain with 199,680 bytes. The apply that frees the others does
    // not move them, it just leaves the buffer in need of compaction.
    ASSERT_TRUE(buffer->apply_pending_updates(device, 7));
    ASSERT_GE(buffer->free_region_count(), 3);
    EXPECT_TRUE(buffer->needs_compaction());
    // The next apply rebuilds at the planned size, back to back.
    sequences[0]->translate_offsets({ 1, 0 });
    // The small move above gives this apply something to do. It plans the size anew from the four
    // kept sequences: 265,216 plus half is 397,824 bytes.
    ASSERT_TRUE(buffer->apply_pending_updates(device, 7));
    const int n = 4 * 1560 * 32 + 65536;
    EXPECT_EQ(buffer->capacity(), n + n / 2);
    EXPECT_LT(buffer->capacity(), capacity);
    // Sequence 5 now directly follows sequence 0, where it used to start at five times this
    // offset.
    EXPECT_EQ(sequences[5]->region().offset, 1560 * 32);
    EXPECT_EQ(buffer->free_region_count(), 1);
    EXPECT_FALSE(buffer->needs_compaction());
}

TEST_F(Graphic_buffer_gl, a_sequence_added_back_before_its_removal_is_applied_stays)
{
    auto buffer = Graphic_buffer::create(nullptr, 0, false);
    auto sequence = vertices(3);
    sequence->add_to_buffer(buffer);
    ASSERT_TRUE(buffer->apply_pending_updates(device, 7));
    const Region placed = sequence->region();
    sequence->remove_from_buffer();
    // The byte total drops as soon as the removal is queued, before the region is freed.
    EXPECT_EQ(buffer->total_vertex_bytes(), 0);
    sequence->add_to_buffer(buffer);
    EXPECT_EQ(buffer->total_vertex_bytes(), 96);
    ASSERT_TRUE(buffer->apply_pending_updates(device, 7));
    // Adding it back cancels the queued removal, so the sequence keeps its region and is not
    // counted twice.
    EXPECT_EQ(sequence->region(), placed);
    EXPECT_TRUE(sequence->in_buffer());
    EXPECT_EQ(sequence->owner(), buffer);
    EXPECT_EQ(buffer->sequence_count(), 1);
    // And it still goes when removed for good.
    sequence->remove_from_buffer();
    ASSERT_TRUE(buffer->apply_pending_updates(device, 7));
    EXPECT_EQ(buffer->sequence_count(), 0);
    EXPECT_FALSE(sequence->owner());
}

// Past 65,535 vertices 16-bit runs wrap around: why such a buffer stops
// drawing once it overflows.
TEST_F(Graphic_buffer_gl, sixteen_bit_runs_truncate_indices)
{
    auto buffer = Graphic_buffer::create(nullptr, 1, false);
    auto indexed = [](int n, Sort_key key) {
        auto sequence = Point_sequence::create(nullptr, 0, 0, key, 0xFF000000u, 1, n, 0);
        sequence->set_indexed(true);
        for (int i = 0; i < n; ++i)
            sequence->add_vertex({ 0, 0 }, { 0, 0 }, { 0, 0 }, 0);
        return sequence;
    };
    // Fills the whole 16-bit range, indices 0 to 65,535, so the second sequence starts at vertex
    // 65,536.
    auto first = indexed(65536, { 1, 0, 0 });
    auto second = indexed(3, { 2, 0, 0 });
    first->add_to_buffer(buffer);
    second->add_to_buffer(buffer);
    // Overflow stops drawing, not placing: the updates are still applied and the second sequence
    // gets its region.
    ASSERT_TRUE(buffer->apply_pending_updates(device, 7));
    ASSERT_EQ(second->region().offset, 65536 * 32);
    auto runs = std::dynamic_pointer_cast<Index_buffer_runs<unsigned short>>(buffer->runs_for("draw"));
    ASSERT_TRUE(runs);
    // Called directly, because draw would stop at the overflow before building a run. Vertices
    // 65,536 to 65,538 lose their upper bits and come out as 0, 1 and 2, which are vertices of the
    // first sequence.
    runs->start_run(second);
    EXPECT_EQ(runs->indices(), (std::vector<unsigned short> { 0, 1, 2 }));
    EXPECT_TRUE(buffer->index_overflow());
}

} // namespace Graphic_buffer_gl_test
