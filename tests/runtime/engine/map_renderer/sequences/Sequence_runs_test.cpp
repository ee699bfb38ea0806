/*
 * Checks how two run builders, one for indexed and one for unindexed drawing, group sequences into
 * runs and when a change to a sequence makes those runs invalid. The tests hand change kinds
 * straight to a builder, with no graphic buffer or device in between. An invalid builder is
 * brought back by mark_valid or clear, so tests that try several kinds take fresh builders or
 * reset them.
 */
#include "map_renderer/sequences/Index_buffer_runs.h"
#include "map_renderer/sequences/Vertex_buffer_runs.h"

#include "map_renderer/sequences/Point_sequence.h"

#include <gtest/gtest.h>

namespace Sequence_runs_test {

using namespace Vexa_runtimecore::Map_renderer;

// Indexing is chosen while the sequence is still empty, as a filled one refuses the change. The
// quad then holds 4 vertices and 6 indices.
std::shared_ptr<Point_sequence> indexed_quad()
{
    auto sequence = Point_sequence::create(nullptr, 0, 0, {}, 0xFF000000u, 1, 1, 0);
    sequence->set_indexed(true);
    sequence->add_quad(
        { { 0, 0 }, {}, {}, 0 }, { { 1, 0 }, {}, {}, 0 }, { { 0, 1 }, {}, {}, 0 }, { { 1, 1 }, {}, {}, 0 });
    return sequence;
}

TEST(Sequence_runs, empty_runs_have_no_heads_and_make_no_index_buffer)
{
    Index_buffer_runs<unsigned short> indexed;
    Vertex_buffer_runs plain;
    // With no runs even position 0 is out of range, and asking for it gives an empty head instead
    // of failing.
    for (Sequence_runs* runs : std::initializer_list<Sequence_runs*> { &indexed, &plain }) {
        EXPECT_FALSE(runs->last_run_head());
        EXPECT_FALSE(runs->run_head(-1));
        EXPECT_FALSE(runs->run_head(0));
        EXPECT_EQ(runs->generation(), -1);
        EXPECT_TRUE(runs->is_valid());
    }
    // No device is needed: nothing is uploaded.
    indexed.finish(nullptr);
    EXPECT_FALSE(indexed.index_buffer());
}

TEST(Sequence_runs, changes_invalidate_only_what_they_move)
{
    struct Case
    {
        int kind;
        bool indexed_valid;
        bool plain_valid;
    };
    auto sequence = indexed_quad();
    // The kinds are bit sets. New vertex contents (4) disturb neither builder, a new index count
    // (6 = 4 + 2) or new index values (8) only the indexed one, and 15 disturbs both.
    for (const Case c :
        { Case { 4, true, true }, Case { 6, false, true }, Case { 8, false, true }, Case { 15, false, false } }) {
        Index_buffer_runs<unsigned int> indexed;
        Vertex_buffer_runs plain;
        indexed.on_geometry_change(sequence.get(), c.kind);
        plain.on_geometry_change(sequence.get(), c.kind);
        EXPECT_EQ(indexed.is_valid(), c.indexed_valid) << c.kind;
        EXPECT_EQ(plain.is_valid(), c.plain_valid) << c.kind;
    }
    // An invisible sequence moves nothing that is drawn.
    sequence->set_visible(false);
    Index_buffer_runs<unsigned int> indexed;
    indexed.on_geometry_change(sequence.get(), 15);
    EXPECT_TRUE(indexed.is_valid());
}

TEST(Sequence_runs, a_pixel_alignment_change_alone_in_its_run_keeps_indexed_runs)
{
    auto alone = indexed_quad();
    auto first = indexed_quad();
    auto joined = indexed_quad();
    Index_buffer_runs<unsigned int> runs;
    runs.start_run(alone);
    runs.start_run(first);
    runs.extend_run(joined);
    // Runs are measured in indices: the first covers 0 to 5, the second joins two quads, so it
    // starts at 6 and counts 12.
    EXPECT_EQ(runs.counts(), (std::vector<int> { 6, 12 }));
    EXPECT_EQ(runs.starts(), (std::vector<int> { 0, 6 }));
    EXPECT_TRUE(runs.run_alone(alone.get()));
    EXPECT_FALSE(runs.run_alone(first.get()));
    EXPECT_FALSE(runs.run_alone(joined.get()));

    runs.on_property_change(alone.get(), 16);
    EXPECT_TRUE(runs.is_valid());
    // A rotation change (128) invalidates even a run of one sequence.
    runs.on_property_change(alone.get(), 128);
    EXPECT_FALSE(runs.is_valid());
    runs.mark_valid();
    // mark_valid leaves the runs as they were, so first still shares one with joined and 16
    // invalidates here.
    runs.on_property_change(first.get(), 16);
    EXPECT_FALSE(runs.is_valid());

    Vertex_buffer_runs plain;
    plain.on_property_change(alone.get(), 16);
    EXPECT_FALSE(plain.is_valid());
    runs.clear();
    EXPECT_TRUE(runs.is_valid());
    EXPECT_EQ(runs.run_count(), 0);
    EXPECT_TRUE(runs.indices().empty());
}

} // namespace Sequence_runs_test
