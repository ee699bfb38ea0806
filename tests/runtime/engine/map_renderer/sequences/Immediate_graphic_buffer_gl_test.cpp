/*
 * Checks a graphic buffer that hands out vertex regions as sequences are added but writes the
 * vertices later, when changes are applied or drawn. The tests change sequences, look at the
 * pending change flags, then apply with 4 for writes in place or with 7 for everything including
 * structural changes. A region is then drawn raw and a pixel read back, which shows the vertex
 * memory itself and not what the cached runs would draw. The runs' validity and the generation
 * number tell whether an apply was structural. Regions given up by a removal or a resize stay
 * reserved until a full apply.
 */
#include "map_renderer/sequences/Immediate_graphic_buffer.h"

#include "common/errors/Common_exceptions.h"
#include "hal/resources/Device.h"
#include "hal/resources/Shader_program.h"
#include "hal/resources/Vertex_attributes.h"
#include "hal/resources/Vertex_buffer.h"
#include "map_renderer/sequences/Point_sequence.h"
#include "map_renderer/sequences/Sequence_runs.h"
#include "map_renderer/sequences/Vertex_buffer_lock.h"

#include "gl_fixture.h"
#include "probe_visitor.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <array>
#include <vector>

namespace Immediate_graphic_buffer_gl_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

using Rgba = std::array<std::uint8_t, 4>;
// The clear colour used throughout, so a pixel equal to it was not covered by any visible
// triangle.
constexpr Rgba nothing { 0, 0, 0, 0 };

// An 8 × 8 square of two triangles at (x, y) in the 64 × 64 probe frame,
// relative to an origin at (origin_x, 0).
std::shared_ptr<Point_sequence> square_at(
    double x, double y, std::uint32_t argb, Sort_key key, double origin_x = 0, int copies = 1)
{
    auto sequence = Point_sequence::create(nullptr, origin_x, 0, key, argb, 1, 6 * copies, 0);
    // Vertices are stored relative to the sequence's own origin: x = 104 with origin 100 is stored
    // as 4.
    const double lx = x - origin_x;
    for (int i = 0; i < copies; ++i)
        for (const auto& corner : { Geometry::Point_2D { lx, y }, Geometry::Point_2D { lx + 8, y },
                 Geometry::Point_2D { lx, y + 8 }, Geometry::Point_2D { lx, y + 8 }, Geometry::Point_2D { lx + 8, y },
                 Geometry::Point_2D { lx + 8, y + 8 } })
            sequence->add_vertex(corner, { 0, 0 }, { 0, 0 }, argb);
    return sequence;
}

class Immediate_graphic_buffer_gl : public testing::Test
{
protected:
    // Returns an empty buffer with no change pending, so the flags a test sees afterwards come
    // from its own edits alone.
    std::shared_ptr<Immediate_graphic_buffer> make_buffer() const
    {
        // The last argument of create selects the immediate kind; the cast gives null for another
        // kind, which the expectation reports.
        auto buffer = std::dynamic_pointer_cast<Immediate_graphic_buffer>(Graphic_buffer::create(nullptr, 0, true));
        EXPECT_TRUE(buffer);
        buffer->set_origin(0, 0);
        // Built empty: additions get their regions at once.
        EXPECT_TRUE(buffer->apply_pending_updates(device, 7));
        EXPECT_EQ(buffer->change_flags(), 0);
        return buffer;
    }

    // What the vertex buffer holds in a region, drawn alone with the probe
    // program (bypassing the runs), read at the pixel (x, y).
    Rgba drawn(const Graphic_buffer& buffer, const Region& region, int x, int y)
    {
        // Built at the first call and reused for the rest of the test, as the fixture object lives
        // for one test.
        if (!program) {
            program = HAL::Shader_program::create(device, probe_vertex_shader, probe_fragment_shader, "raw");
            // Reads just two parts of the 32-byte vertex: the map position at byte 0 and the
            // colour at byte 24.
            layout = HAL::Vertex_attributes::create(
                device, { { 0, 0, 2, "mapcoor", 0 }, { 5, 0, 4, "color", 24 } }, { { 0, 32 } });
            EXPECT_TRUE(layout->bind_to_program(device, program));
        }
        // Clears first, so that the pixel read at the end can come from this region alone and not
        // from an earlier draw.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        program->use(device);
        buffer.vertex_buffer()->use(device, 32);
        layout->enable_attributes(device, 0);
        // Regions count bytes while GL counts vertices: { 192, 192 } becomes first vertex 6 and 6
        // vertices, which is one square.
        glDrawArrays(GL_TRIANGLES, region.offset / 32, region.size / 32);
        layout->disable_attributes(device);
        buffer.vertex_buffer()->unbind(device);
        program->deactivate(device);
        return gl.read_pixel(x, y);
    }

    // Members are built in this order and destroyed in reverse, so the GL fixture is there before
    // the device and outlives the device, program and layout.
    Gl_fixture gl { 64, 64 };
    std::shared_ptr<HAL::Device> device = HAL::Device::create(1, nullptr);
    std::shared_ptr<HAL::Shader_program> program;
    std::shared_ptr<HAL::Vertex_attributes> layout;
};

constexpr Rgba red { 255, 0, 0, 255 };
constexpr Rgba green { 0, 255, 0, 255 };
constexpr Rgba blue { 0, 0, 255, 255 };

TEST_F(Immediate_graphic_buffer_gl, places_at_once_and_draws_through_the_runs)
{
    auto buffer = make_buffer();
    auto a = square_at(4, 4, 0xFFFF0000u, { 1, 0, 0 });
    auto b = square_at(20, 4, 0xFF00FF00u, { 2, 0, 0 });
    a->add_to_buffer(buffer);
    b->add_to_buffer(buffer);
    // Placed without an apply; nothing written yet.
    EXPECT_EQ(buffer->change_flags(), Immediate_graphic_buffer::changed_added);
    EXPECT_EQ(a->region(), (Region { 0, 192 }));
    EXPECT_EQ(drawn(*buffer, a->region(), 8, 8), nothing);

    auto visitor = std::make_shared<Probe_visitor>(device);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    buffer->draw(device, visitor, false);
    EXPECT_EQ(buffer->change_flags(), 0);
    EXPECT_EQ(a->region(), (Region { 0, 192 }));
    // The second square follows directly on the first: 6 vertices of 32 bytes make 192.
    EXPECT_EQ(b->region(), (Region { 192, 192 }));
    EXPECT_EQ(buffer->capacity(), 196608);
    // The square covers 4 to 12 in both directions, so pixel (8, 8) lies in its middle, well away
    // from the edges.
    EXPECT_EQ(gl.read_pixel(8, 8), red);
    EXPECT_EQ(gl.read_pixel(24, 8), green);
    EXPECT_EQ(gl.read_pixel(40, 8), nothing);

    // Added after the first build: a region from the free list at once.
    auto c = square_at(36, 4, 0xFF0000FFu, { 3, 0, 0 });
    c->add_to_buffer(buffer);
    EXPECT_EQ(c->region(), (Region { 384, 192 }));
}

TEST_F(Immediate_graphic_buffer_gl, an_in_place_apply_writes_every_placed_sequence_and_keeps_the_runs)
{
    auto buffer = make_buffer();
    auto a = square_at(4, 4, 0xFFFF0000u, { 1, 0, 0 });
    a->add_to_buffer(buffer);
    auto visitor = std::make_shared<Probe_visitor>(device, false);
    buffer->draw(device, visitor, false);
    // Held across the whole test: the same object is expected to turn invalid and later valid
    // again, so it is refreshed and not replaced.
    const auto runs = buffer->runs_for("draw");
    ASSERT_TRUE(runs->is_valid());
    const int generation = buffer->generation();

    auto b = square_at(20, 4, 0xFF00FF00u, { 2, 0, 0 });
    b->add_to_buffer(buffer);
    a->set_alpha(128);
    // The addition contributes 1 and the alpha change 4.
    EXPECT_EQ(buffer->change_flags(), 5);
    // The alpha change makes this apply write every placed sequence, so b's vertices arrive too.
    // It still returns false and leaves the addition pending, since 4 does not settle additions.
    EXPECT_FALSE(buffer->apply_pending_updates(device, 4));
    EXPECT_EQ(buffer->change_flags(), Immediate_graphic_buffer::changed_added);
    EXPECT_EQ(drawn(*buffer, a->region(), 8, 8), (Rgba { 255, 0, 0, 128 }));
    EXPECT_EQ(drawn(*buffer, b->region(), 24, 8), green);
    EXPECT_TRUE(runs->is_valid());
    EXPECT_EQ(buffer->generation(), generation);

    // The apply with 7 counts as structural.
    EXPECT_TRUE(buffer->apply_pending_updates(device, 7));
    EXPECT_FALSE(runs->is_valid());
    EXPECT_EQ(buffer->generation(), generation + 1);
    EXPECT_EQ(buffer->change_flags(), 0);

    // Only bits 1 or 2 and an apply with 4: false, nothing written.
    auto c = square_at(36, 4, 0xFF0000FFu, { 3, 0, 0 });
    c->add_to_buffer(buffer);
    EXPECT_FALSE(buffer->apply_pending_updates(device, 4));
    // Without a pending rewrite an apply with 4 has nothing to do, so c's region exists but does
    // not show its colour yet.
    EXPECT_NE(drawn(*buffer, c->region(), 40, 8), blue);
    EXPECT_EQ(buffer->change_flags(), Immediate_graphic_buffer::changed_added);
    EXPECT_TRUE(buffer->apply_pending_updates(device, 7));
    EXPECT_EQ(drawn(*buffer, c->region(), 40, 8), blue);

    // Only bit 4 and an apply with 7: written, not structural.
    buffer->draw(device, visitor, false);
    ASSERT_TRUE(runs->is_valid());
    const int before = buffer->generation();
    c->set_alpha(64);
    EXPECT_TRUE(buffer->apply_pending_updates(device, 7));
    EXPECT_EQ(buffer->generation(), before);
    EXPECT_TRUE(runs->is_valid());
    EXPECT_EQ(drawn(*buffer, c->region(), 40, 8), (Rgba { 0, 0, 255, 64 }));
}

TEST_F(Immediate_graphic_buffer_gl, a_removed_region_keeps_its_last_vertices_until_a_full_apply)
{
    auto buffer = make_buffer();
    auto a = square_at(4, 4, 0xFFFF0000u, { 1, 0, 0 });
    auto b = square_at(20, 4, 0xFF00FF00u, { 2, 0, 0 });
    a->add_to_buffer(buffer);
    b->add_to_buffer(buffer);
    ASSERT_TRUE(buffer->apply_pending_updates(device, 7));
    // Copied before the removal, because the sequence loses its region then and the test still has
    // to look at those bytes.
    const Region b_region = b->region();
    const int free_before = buffer->free_bytes();

    b->remove_from_buffer();
    EXPECT_EQ(b->region(), Region {});
    EXPECT_EQ(buffer->retained_region_count(), 1);
    // The removed bytes are not free yet: they are held as a retained region, so the free count
    // does not move.
    EXPECT_EQ(buffer->free_bytes(), free_before);
    // Every in-place write refills it.
    for (int alpha : { 200, 100 }) {
        // Two different alphas show that each pass really wrote a, while the removed square kept
        // its full green both times.
        a->set_alpha(static_cast<std::uint8_t>(alpha));
        EXPECT_FALSE(buffer->apply_pending_updates(device, 4));
        EXPECT_EQ(drawn(*buffer, b_region, 24, 8), green) << alpha;
        EXPECT_EQ(drawn(*buffer, a->region(), 8, 8)[3], alpha) << alpha;
    }
    // A new sequence cannot take the reserved bytes.
    auto c = square_at(36, 4, 0xFF0000FFu, { 3, 0, 0 });
    c->add_to_buffer(buffer);
    EXPECT_NE(c->region().offset, b_region.offset);

    EXPECT_TRUE(buffer->apply_pending_updates(device, 7));
    EXPECT_EQ(buffer->retained_region_count(), 0);
    // b's 192 bytes come back and c's 192 are taken, so the total ends where it began.
    EXPECT_EQ(buffer->free_bytes(), free_before + b_region.size - c->region().size);
}

TEST_F(Immediate_graphic_buffer_gl, a_resized_sequence_moves_and_its_old_region_stays_reserved)
{
    auto buffer = make_buffer();
    auto a = square_at(4, 4, 0xFFFF0000u, { 1, 0, 0 });
    a->add_to_buffer(buffer);
    ASSERT_TRUE(buffer->apply_pending_updates(device, 7));
    const Region old_region = a->region();
    // Two copies of the square make 12 vertices, or 384 bytes, which cannot fit in the old region
    // of 192.
    const auto bigger = square_at(4, 20, 0xFF00FF00u, { 1, 0, 0 }, 0, 2);
    a->replace_geometry(*bigger);
    EXPECT_EQ(a->region().size, 384);
    EXPECT_NE(a->region().offset, old_region.offset);
    EXPECT_EQ(buffer->retained_region_count(), 1);
    // The total counts the current region only; the 192 retained bytes are not part of it.
    EXPECT_EQ(buffer->total_vertex_bytes(), 384);
    EXPECT_TRUE(buffer->apply_pending_updates(device, 7));
    EXPECT_EQ(drawn(*buffer, a->region(), 8, 24), green);
    EXPECT_EQ(buffer->retained_region_count(), 0);
}

TEST_F(Immediate_graphic_buffer_gl, a_new_origin_rewrites_every_sequence_against_it)
{
    auto buffer = make_buffer();
    // Origins of their own, 100 map units to the right.
    auto a = square_at(104, 4, 0xFFFF0000u, { 1, 0, 0 }, 100);
    a->add_to_buffer(buffer);
    ASSERT_TRUE(buffer->apply_pending_updates(device, 7));
    // The square is stored at x = 4 from its own origin 100. Against the buffer origin 0 it lands
    // at 104, outside the frame of 64 pixels.
    EXPECT_EQ(drawn(*buffer, a->region(), 8, 8), nothing);

    // Now both origins are 100, so the square is written at 4 to 12 and covers pixel 8. This takes
    // new vertices but no new region, which is why an apply with 4 is enough.
    buffer->set_origin(100, 0);
    EXPECT_EQ(buffer->change_flags(), Immediate_graphic_buffer::changed_rewritten);
    EXPECT_TRUE(buffer->apply_pending_updates(device, 4));
    EXPECT_EQ(drawn(*buffer, a->region(), 8, 8), red);
}

TEST_F(Immediate_graphic_buffer_gl, a_failed_allocation_rebuilds_at_the_next_apply)
{
    auto buffer = make_buffer();
    auto a = square_at(4, 4, 0xFFFF0000u, { 1, 0, 0 });
    a->add_to_buffer(buffer);
    ASSERT_TRUE(buffer->apply_pending_updates(device, 7));
    ASSERT_EQ(buffer->capacity(), 196608);
    const int generation = buffer->generation();

    // 1100 squares: 211,200 bytes, more than the free list has.
    auto big = square_at(20, 4, 0xFF00FF00u, { 2, 0, 0 }, 0, 1100);
    auto after = square_at(36, 4, 0xFF0000FFu, { 3, 0, 0 });
    big->add_to_buffer(buffer);
    after->add_to_buffer(buffer);
    EXPECT_EQ(big->region(), Region {});
    // Allocations wait for the rebuild.
    EXPECT_EQ(after->region(), Region {});

    EXPECT_TRUE(buffer->apply_pending_updates(device, 7));
    EXPECT_EQ(buffer->generation(), generation + 1);
    // The rebuild packs the regions without gaps: 192 bytes for a, then 211200 for big, so the
    // last one starts at 211392.
    EXPECT_EQ(a->region(), (Region { 0, 192 }));
    EXPECT_EQ(big->region(), (Region { 192, 211200 }));
    EXPECT_EQ(after->region(), (Region { 211392, 192 }));
    // 211584 is the sum of the three regions, 192 + 211200 + 192. With the 65536 added, n is
    // 277120, and half as much again gives a capacity of 415680.
    const int n = 211584 + 65536;
    EXPECT_EQ(buffer->capacity(), n + n / 2);
    EXPECT_EQ(drawn(*buffer, after->region(), 40, 8), blue);
    EXPECT_EQ(drawn(*buffer, big->region(), 24, 8), green);

    // An empty sequence is placed at {0, 0} and skipped by in-place writes.
    auto empty = square_at(0, 0, 0xFFFFFFFFu, { 4, 0, 0 }, 0, 0);
    empty->add_to_buffer(buffer);
    EXPECT_EQ(empty->region(), (Region { 0, 0 }));
    // Gives the apply a rewrite to do while the empty sequence is in the buffer, so the write has
    // to pass over it.
    a->set_alpha(10);
    EXPECT_TRUE(buffer->apply_pending_updates(device, 7));
    EXPECT_EQ(drawn(*buffer, a->region(), 8, 8)[3], 10);
}

TEST_F(Immediate_graphic_buffer_gl, an_oversized_buffer_shrinks_after_sixty_underused_applies)
{
    auto buffer = make_buffer();
    auto a = square_at(4, 4, 0xFFFF0000u, { 1, 0, 0 });
    auto big = square_at(20, 4, 0xFF00FF00u, { 2, 0, 0 }, 0, 2000);
    a->add_to_buffer(buffer);
    big->add_to_buffer(buffer);
    // Enough neighbours that the free list never looks scattered: only the
    // size of the buffer is wrong, which compaction does not see.
    std::vector<std::shared_ptr<Point_sequence>> others;
    for (int i = 0; i < 4; ++i) {
        others.push_back(square_at(36, 4, 0xFF0000FFu, { 3 + i, 0, 0 }));
        others.back()->add_to_buffer(buffer);
    }
    ASSERT_TRUE(buffer->apply_pending_updates(device, 7));
    const int grown = buffer->capacity();
    // Makes sure the buffer grew well past the size it is to return to: the bound is 393216 bytes,
    // twice 196608.
    ASSERT_GT(grown, 4 * 196608 / 2);
    big->remove_from_buffer();
    // Releases the big region but keeps the buffer's size, since a single underused apply is not
    // enough to shrink it.
    ASSERT_TRUE(buffer->apply_pending_updates(device, 7));
    EXPECT_EQ(buffer->capacity(), grown);

    // That apply was the first of the underused ones.
    for (int i = 2; i < Immediate_graphic_buffer::shrink_after_applies; ++i) {
        a->set_alpha(static_cast<std::uint8_t>(i));
        buffer->apply_pending_updates(device, 4);
    }
    EXPECT_EQ(buffer->capacity(), grown);
    a->set_alpha(255);
    // The sixtieth underused apply shrinks the buffer, although it only asks for in-place writes;
    // the square must survive the move.
    EXPECT_TRUE(buffer->apply_pending_updates(device, 4));
    EXPECT_EQ(buffer->capacity(), 196608);
    EXPECT_EQ(drawn(*buffer, a->region(), 8, 8), red);
}

TEST_F(Immediate_graphic_buffer_gl, a_failed_write_leaves_its_changes_for_the_next_apply)
{
    auto buffer = make_buffer();
    auto a = square_at(4, 4, 0xFFFF0000u, { 1, 0, 0 });
    a->add_to_buffer(buffer);
    ASSERT_TRUE(buffer->apply_pending_updates(device, 7));
    a->set_alpha(128);

    // Someone else holds the buffer's lock: ours gets no memory.
    void* held = nullptr;
    // Taken on the vertex buffer directly, and the test never unlocks it: after the failed apply
    // the buffer is expected to be unlocked.
    ASSERT_TRUE(buffer->vertex_buffer()->lock(device, &held, 0, 0, false, false));
    try {
        buffer->apply_pending_updates(device, 4);
        ADD_FAILURE() << "no error";
    } catch (const Common::Internal_error_exception& error) {
        EXPECT_EQ(error.code(), 19);
        EXPECT_EQ(error.facility(), Common::facility_map_rendering);
        EXPECT_EQ(error.message(), "Failed to lock vertex buffer");
    }
    // The flag must outlive the failure, or the next apply would find nothing to do and the new
    // alpha would never reach the buffer.
    EXPECT_EQ(buffer->change_flags(), Immediate_graphic_buffer::changed_rewritten);
    EXPECT_FALSE(buffer->vertex_buffer()->locked());
    EXPECT_TRUE(buffer->apply_pending_updates(device, 4));
    EXPECT_EQ(drawn(*buffer, a->region(), 8, 8), (Rgba { 255, 0, 0, 128 }));
}

TEST_F(Immediate_graphic_buffer_gl, vertex_buffer_locks_refuse_a_second_lock_and_a_lone_unlock)
{
    auto vertex_buffer = HAL::Vertex_buffer::create(device, 1024, 4);
    ASSERT_TRUE(vertex_buffer);
    // The first case locks twice through one lock object, the second unlocks one that was never
    // locked.
    const struct
    {
        bool lock_first;
        const char* message;
    } cases[] = { { true, "Buffer is already locked" }, { false, "Buffer is not locked" } };
    for (const auto& c : cases) {
        // Declared inside the loop so that its destructor runs before the next case and before the
        // final check.
        Vertex_buffer_lock lock(device, vertex_buffer);
        void* pointer = nullptr;
        try {
            if (c.lock_first) {
                ASSERT_TRUE(lock.lock(pointer));
                EXPECT_TRUE(pointer);
                lock.lock(pointer);
            } else {
                lock.unlock();
            }
            ADD_FAILURE() << "no error";
        } catch (const Common::Internal_error_exception& error) {
            EXPECT_EQ(error.code(), 19);
            // The lock class reports under the graphics facility, while a failed apply reports
            // under map rendering; the code is 19 for both.
            EXPECT_EQ(error.facility(), Common::facility_graphics);
            EXPECT_EQ(error.message(), c.message);
        }
    }
    // The first lock object ended still locked and gave the buffer back.
    EXPECT_FALSE(vertex_buffer->locked());
}

TEST_F(Immediate_graphic_buffer_gl, refuses_bad_apply_kinds_and_sequences_that_do_not_suit_it)
{
    auto buffer = make_buffer();
    try {
        // The argument is not a free mix of flag bits: 4 and 7 are accepted, but 5 is refused even
        // though the change flags can hold that value.
        buffer->apply_pending_updates(device, 5);
        ADD_FAILURE() << "accepted 5";
    } catch (const Common::Invalid_argument_exception& error) {
        EXPECT_EQ(error.message(), "Invalid pending updates_to_apply parameter");
    }
    auto indexed = Point_sequence::create(nullptr, 0, 0, {}, 0xFF000000u, 1, 0, 0);
    indexed->set_indexed(true);
    EXPECT_THROW(indexed->add_to_buffer(buffer), Common::Invalid_argument_exception);
    // The refusal comes before anything is recorded, so neither the count nor the flags have
    // moved.
    EXPECT_EQ(buffer->sequence_count(), 0);
    EXPECT_EQ(buffer->change_flags(), 0);
}

} // namespace Immediate_graphic_buffer_gl_test
