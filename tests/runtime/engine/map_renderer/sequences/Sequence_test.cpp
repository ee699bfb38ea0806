/*
 * Tests what a sequence stores for its vertices and what it tells the graphic buffer that holds
 * it. Geometry is added first, then the sequence joins a buffer, which closes it to further
 * adding; from then on property setters and replace_geometry report the kind of change, and
 * Recording_buffer keeps those kinds for comparison. Several tests read the raw 32-bit words of
 * the vertex store, so they depend on the 32-byte layout that Vertex_layout checks. The rest cover
 * wrapping into the world, choosing an origin, turning envelopes into rings, and the placeholder
 * sequence.
 */
#include "map_renderer/sequences/Point_sequence.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Polygon.h"
#include "map_renderer/sequences/Area_sequence.h"
#include "map_renderer/sequences/Placeholder_sequence.h"
#include "map_renderer/sequences/sequence_geometry.h"
#include "map_renderer/sequences/vertex_layout.h"

#include "recording_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

namespace Sequence_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

// Origin 0, 0 and world width 0 mean that map coordinates are stored as given, neither shifted nor
// wrapped.
std::shared_ptr<Point_sequence> point_sequence(int pick_id = 7, std::uint32_t argb = 0xFF000000u)
{
    return Point_sequence::create(nullptr, 0, 0, Sort_key { 1, 2, 3 }, argb, pick_id, 1, 0);
}

// A vertex takes 8 words and its colour is word 6, at byte 24. The bytes come out in memory order:
// red, green, blue, alpha.
std::array<std::uint8_t, 4> colour_bytes(const Sequence& sequence, int vertex)
{
    std::array<std::uint8_t, 4> bytes;
    std::memcpy(bytes.data(), &sequence.vertex_store().words[static_cast<std::size_t>(vertex) * 8 + 6], 4);
    return bytes;
}

// Words 2 and 3 hold the bits of two floats, so they are copied bytewise; converting the integer
// values would give other numbers.
Geometry::Point_2D offset_of(const Sequence& sequence, int vertex)
{
    float xy[2];
    std::memcpy(xy, &sequence.vertex_store().words[static_cast<std::size_t>(vertex) * 8 + 2], sizeof xy);
    return { xy[0], xy[1] };
}

Sequence::Quad_corner corner(double x, double y)
{
    return { { x, y }, { 0, 0 }, { 0, 0 }, 0xFFFFFFFFu };
}

// Code, facility and message must all match exactly. An exception of another type is not caught
// here and fails the test through GoogleTest.
template <typename Exception>
void expect_thrown(const std::function<void()>& action, int code, const std::string& message)
{
    try {
        action();
        ADD_FAILURE() << "nothing thrown; expected " << message;
    } catch (const Exception& error) {
        EXPECT_EQ(error.code(), code);
        EXPECT_EQ(error.facility(), Common::facility_map_rendering);
        EXPECT_EQ(error.message(), message);
    }
}

TEST(Vertex_layout, is_the_32_byte_table)
{
    // Each entry reads name, key, byte offset and component count. Three pairs of floats and two
    // groups of four bytes make 3 * 8 + 2 * 4 = 32 bytes, with no padding.
    const std::string expected = "mapcoor 0 0 2, vertex 2 8 2, tex_coord 1 16 2, color 5 24 4, id 6 28 4, ";
    std::ostringstream table;
    for (const auto& element : vertex_layout) {
        table << element.name << ' ' << element.key << ' ' << element.offset << ' ' << element.components << ", ";
        EXPECT_FALSE(element.normalised);
    }
    EXPECT_EQ(table.str(), expected);
    EXPECT_EQ(sequence_vertex_stride, 32);
}

TEST(Sequence, stores_vertices_with_red_and_blue_exchanged_and_the_pick_id)
{
    auto sequence = point_sequence(0x030201);
    EXPECT_EQ(sequence->add_vertex({ 1.5, -2 }, { 3, 4 }, { 0.25, 0.5 }, 0x80FF0000u), 0);
    const auto& words = sequence->vertex_store().words;
    ASSERT_EQ(words.size(), 8u);
    float floats[6];
    std::memcpy(floats, words.data(), sizeof floats);
    EXPECT_EQ((std::vector<float>(floats, floats + 6)), (std::vector<float> { 1.5f, -2, 3, 4, 0.25f, 0.5f }));
    // 0x80FF0000 is alpha 0x80 and red 0xFF. With red and blue exchanged the word is 0x800000FF,
    // which lies in little-endian memory as 255, 0, 0, 128.
    EXPECT_EQ(colour_bytes(*sequence, 0), (std::array<std::uint8_t, 4> { 255, 0, 0, 128 }));
    EXPECT_EQ(words[7], 0x030201u);
}

TEST(Sequence, a_quad_is_two_triangles_sharing_an_edge)
{
    auto plain = point_sequence();
    plain->add_quad(corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1));
    ASSERT_EQ(plain->vertex_store().vertex_count(), 6);
    // A, B, C, C, B, D by their map x, y.
    std::vector<std::pair<float, float>> order;
    for (int v = 0; v < 6; ++v) {
        float xy[2];
        std::memcpy(xy, &plain->vertex_store().words[static_cast<std::size_t>(v) * 8], sizeof xy);
        order.emplace_back(xy[0], xy[1]);
    }
    EXPECT_EQ(
        order, (std::vector<std::pair<float, float>> { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 0, 1 }, { 1, 0 }, { 1, 1 } }));

    auto indexed = point_sequence();
    indexed->set_indexed(true);
    indexed->add_quad(corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1));
    // The shared corners B and C are stored once and named twice by the indices, so 4 vertices do
    // the work of 6.
    EXPECT_EQ(indexed->vertex_store().vertex_count(), 4);
    EXPECT_EQ(indexed->vertex_store().indices, (std::vector<std::uint32_t> { 0, 1, 2, 2, 1, 3 }));
    // What is stored already follows the chosen mode, so the mode is fixed once anything has been
    // added.
    expect_thrown<Common::Internal_error_exception>(
        [&] { indexed->set_indexed(false); }, 19, "Index buffer usage cannot be changed on non-empty sequence");
}

TEST(Sequence, in_a_buffer_it_is_closed_and_added_once)
{
    auto buffer = std::make_shared<Recording_buffer>();
    auto sequence = point_sequence();
    sequence->add_quad(corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1));
    sequence->add_to_buffer(buffer);
    EXPECT_TRUE(sequence->in_buffer());
    EXPECT_EQ(buffer->pending_kind(sequence), Graphic_buffer::pending_add);
    // The bytes count as soon as the add is queued: 6 unindexed vertices of 32 bytes are 192.
    EXPECT_EQ(buffer->total_vertex_bytes(), 6 * 32);
    expect_thrown<Common::Internal_error_exception>(
        [&] { sequence->add_quad(corner(0, 0), corner(1, 0), corner(0, 1), corner(1, 1)); }, 19,
        "Sequence is closed for incremental update");

    testing::internal::CaptureStderr();
    // A second add is no error to the caller: it prints a line, changes nothing and leaves the
    // total at 192.
    sequence->add_to_buffer(buffer);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Already in buffer\n");
    EXPECT_EQ(buffer->total_vertex_bytes(), 6 * 32);

    auto indexed = point_sequence();
    indexed->set_indexed(true);
    // The refusal leaves the sequence unattached, so it could still be added to a buffer that uses
    // indices.
    expect_thrown<Common::Invalid_argument_exception>(
        [&] { indexed->add_to_buffer(buffer); }, 3, "Sequence index buffer usage does not match Graphic buffer usage");
    EXPECT_FALSE(indexed->in_buffer());

    // Removing what was only queued leaves nothing behind.
    sequence->remove_from_buffer();
    EXPECT_FALSE(buffer->pending_kind(sequence));
    EXPECT_EQ(buffer->total_vertex_bytes(), 0);
    EXPECT_FALSE(sequence->in_buffer());
}

TEST(Sequence, properties_notify_only_when_they_change)
{
    auto buffer = std::make_shared<Recording_buffer>();
    auto sequence = point_sequence();
    sequence->add_to_buffer(buffer);

    sequence->set_visible(true);
    sequence->set_rotation(1, 30);
    // Floats near 30 lie about 0.000002 apart, so this literal rounds to exactly 30 and counts as
    // no change.
    sequence->set_rotation(1, 30.0000001f);
    sequence->set_selection(1);
    sequence->set_selection(2);
    sequence->set_flag2(true);
    sequence->set_factor(2);
    sequence->set_visible(false);
    // In call order: rotation 128, selection 2 twice, flag 64, factor 4, visibility 1. The first
    // set_visible and the second set_rotation repeat the current value and send nothing.
    EXPECT_EQ(buffer->property_kinds, (std::vector<int> { 128, 2, 2, 64, 4, 1 }));
    // Selection value 2 is a change worth reporting, yet it does not count as selected.
    EXPECT_FALSE(sequence->selected());
    EXPECT_FALSE(sequence->visible());

    buffer->forget();
    // This equals the key that point_sequence gave at creation, so only the next call is reported,
    // as kind 8.
    sequence->set_sort_key({ 1, 2, 3 });
    sequence->set_sort_key({ 0, 2, 3 });
    EXPECT_EQ(buffer->property_kinds, (std::vector<int> { 8 }));
    EXPECT_EQ(sequence->sort_key(), (Sort_key { 0, 2, 3 }));
}

TEST(Sequence, alpha_is_a_share_of_the_base_alpha)
{
    for (const auto& [argb, expected] : { std::pair<std::uint32_t, int> { 0xFF102030u, 128 }, { 0x64102030u, 50 } }) {
        auto sequence = point_sequence(1, argb);
        sequence->add_vertex({ 0, 0 }, { 0, 0 }, { 0, 0 }, argb);
        sequence->add_vertex({ 0, 0 }, { 0, 0 }, { 0, 0 }, argb);
        // The new alpha is the base alpha times 128 / 255: 255 gives 128, and 0x64 = 100 gives
        // 50.2, stored as 50. Red stays 0x10 in every vertex.
        sequence->set_alpha(128);
        for (int v = 0; v < 2; ++v) {
            EXPECT_EQ(colour_bytes(*sequence, v)[3], expected);
            EXPECT_EQ(colour_bytes(*sequence, v)[0], 0x10);
        }
    }
}

TEST(Sequence, offsets_scale_rotate_translate_and_bake)
{
    auto sequence = point_sequence();
    sequence->add_vertex({ 10, 20 }, { 2, 0 }, { 0, 0 }, 0);
    // Zero and negative factors are ignored; zero would collapse all offsets onto the centre with
    // no way back.
    for (const float factor : { 0.0f, -1.0f }) {
        sequence->scale_offsets(factor, { 0, 0 });
        EXPECT_EQ(offset_of(*sequence, 0).x, 2) << factor;
    }
    // Scaling is about the given point: 1 + (2 - 1) * 3 = 4.
    sequence->scale_offsets(3, { 1, 0 });
    EXPECT_FLOAT_EQ(offset_of(*sequence, 0).x, 4);
    // Clockwise on screen: (4, 0) about the origin by 90 degrees.
    sequence->rotate_offsets(90, { 0, 0 });
    EXPECT_NEAR(offset_of(*sequence, 0).x, 0, 1e-6);
    EXPECT_NEAR(offset_of(*sequence, 0).y, -4, 1e-6);
    sequence->translate_offsets({ 1, 1 });
    // The offset is now (1, -3). Baking adds it to the map position at 0.5 map units per offset
    // unit, giving 10 + 0.5 and 20 - 1.5, and then clears it so that it is not applied twice.
    sequence->bake_offsets(0.5);
    EXPECT_EQ(offset_of(*sequence, 0).x, 0);
    float map[2];
    std::memcpy(map, sequence->vertex_store().words.data(), sizeof map);
    EXPECT_FLOAT_EQ(map[0], 10.5f);
    EXPECT_FLOAT_EQ(map[1], 18.5f);

    // Areas have no screen offsets to scale.
    auto area = Area_sequence::create(nullptr, 0, 0, {}, 0xFF000000u, 1, 1, 0);
    area->add_vertex({ 0, 0 }, { 2, 0 }, { 0, 0 }, 0);
    area->scale_offsets(2, { 0, 0 });
    EXPECT_EQ(offset_of(*area, 0).x, 2);
}

TEST(Sequence, replacing_geometry_names_what_changed)
{
    // In indexed mode add_vertex also appends an index to the new vertex, while repeat_vertex
    // appends only an index. So 3 vertices and 2 extras make 5 indices.
    const auto filled = [](int vertices, std::vector<std::uint32_t> extra_indices) {
        auto sequence = point_sequence();
        sequence->set_indexed(true);
        for (int v = 0; v < vertices; ++v)
            sequence->add_vertex({ 0, 0 }, { 0, 0 }, { 0, 0 }, 0);
        for (const auto i : extra_indices)
            sequence->repeat_vertex(static_cast<int>(i));
        return sequence;
    };
    struct Case
    {
        int vertices;
        std::vector<std::uint32_t> extra;
        int expected_kind;
    };
    // Each case replaces 3 vertices with indices 0, 1, 2, 0, 1. Bit 4 is set every time; a
    // different index count adds 2 (6), the same count with other values adds 8 (12), and a
    // different vertex count gives all bits (15).
    for (const Case& c :
        { Case { 4, { 0, 1 }, 15 }, Case { 3, { 0 }, 6 }, Case { 3, { 0, 1 }, 4 }, Case { 3, { 0, 2 }, 12 } }) {
        auto buffer = std::make_shared<Recording_buffer>(2);
        auto sequence = filled(3, { 0, 1 });
        sequence->add_to_buffer(buffer);
        sequence->replace_geometry(*filled(c.vertices, c.extra));
        EXPECT_EQ(buffer->geometry_kinds, std::vector<int> { c.expected_kind });
        // The buffer's totals must follow the replacement: 4 vertices and 6 indices take 128 and
        // 24 bytes.
        EXPECT_EQ(buffer->total_vertex_bytes(), c.vertices * 32);
        EXPECT_EQ(buffer->total_index_bytes(), static_cast<int>(c.vertices + c.extra.size()) * 4);
    }
}

TEST(Sequence, points_wrap_into_the_world)
{
    auto wrapping = Point_sequence::create(nullptr, 10, 5, {}, 0, 0, 1, 360);
    struct Case
    {
        double x;
        double expected;
    };
    // The world runs from -180 to 180. A point exactly on 180 stays there, but 540 is two worlds
    // away and lands on 540 - 720 = -180.
    for (const Case c :
        { Case { 190, -170 }, Case { -190, 170 }, Case { 540, -180 }, Case { 180, 180 }, Case { 45, 45 } })
        EXPECT_DOUBLE_EQ(wrapping->wrap_point({ c.x, 1 }).x, c.expected) << c.x;
    // Wrapping comes before the origin is subtracted: 190 becomes -170, then -170 - 10 = -180. For
    // y it is 1 - 5 = -4.
    EXPECT_DOUBLE_EQ(wrapping->to_local({ 190, 1 }).x, -180);
    EXPECT_DOUBLE_EQ(wrapping->to_local({ 190, 1 }).y, -4);
    auto flat = Point_sequence::create(nullptr, 0, 0, {}, 0, 0, 1, 0);
    // A world width of 0 turns wrapping off.
    EXPECT_DOUBLE_EQ(flat->wrap_point({ 540, 1 }).x, 540);
}

TEST(Sequence_geometry, origins_and_multipaths)
{
    auto envelope = std::make_shared<Geometry::Envelope>(Geometry::Envelope_2D(170, 0, 210, 10));
    // The origin is the envelope's centre, wrapped: (170 + 210) / 2 = 190, which becomes -170 in a
    // world of 360 and stays 190 without one.
    const Geometry::Point_2D origin = sequence_origin_for(envelope.get(), 360);
    EXPECT_DOUBLE_EQ(origin.x, -170);
    EXPECT_DOUBLE_EQ(origin.y, 5);
    EXPECT_DOUBLE_EQ(sequence_origin_for(envelope.get(), 0).x, 190);
    // Without a geometry there is no centre, and NaN says so; callers have to test for it before
    // using the origin.
    EXPECT_TRUE(std::isnan(sequence_origin_for(nullptr, 360).x));

    auto ring = to_multi_path(envelope);
    ASSERT_TRUE(ring);
    // The ring runs counterclockwise from the lower left corner and does not repeat its first
    // point.
    ASSERT_EQ(ring->get_point_count(), 4);
    const std::vector<std::pair<double, double>> expected { { 170, 0 }, { 210, 0 }, { 210, 10 }, { 170, 10 } };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::make_pair(ring->get_xy(i).x, ring->get_xy(i).y), expected[static_cast<std::size_t>(i)]);
    auto polygon = std::make_shared<Geometry::Polygon>();
    // A geometry that already has paths comes back as the same object, not a copy, so changes to
    // the result reach the original.
    EXPECT_EQ(to_multi_path(polygon), polygon);
    EXPECT_FALSE(to_multi_path(nullptr));
}

TEST(Placeholder_sequence, holds_its_creators_key_and_is_never_drawn)
{
    Placeholder_sequence::Key key {};
    key[0] = 9;
    // The creator's key and value come back unchanged; everything else keeps neutral defaults,
    // with a world width of -1 and no wrapping flag.
    auto placeholder = Placeholder_sequence::create(key, 1);
    EXPECT_EQ(placeholder->type(), 5);
    EXPECT_EQ(placeholder->shader_family(), 0);
    EXPECT_EQ(placeholder->key(), key);
    EXPECT_EQ(placeholder->value(), 1);
    EXPECT_FALSE(placeholder->texture_source());
    EXPECT_EQ(placeholder->pick_id(), 0);
    EXPECT_EQ(placeholder->sort_key(), Sort_key {});
    EXPECT_DOUBLE_EQ(placeholder->world_width(), -1);
    EXPECT_FALSE(placeholder->flags() & Sequence::flag_world_wrapping);
    EXPECT_TRUE(placeholder->vertex_store().words.empty());
}

} // namespace Sequence_test
