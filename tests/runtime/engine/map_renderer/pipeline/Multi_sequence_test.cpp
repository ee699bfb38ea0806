/*
 * Exercises an ordered list of drawing sequences: filling and emptying it, moving it in and out of
 * a graphic buffer, changing its resolution and merging a rebuilt list into an old one. Lines with
 * `flag2` set count as joined and get special treatment, as they are extruded anew on a new
 * resolution and are retired or refilled on a rebuild. Lists are compared by pointer, so the tests
 * see which objects survived. The font ordering and the degenerate segment check at the end stand
 * on their own.
 */
#include "map_renderer/pipeline/Font_description_less.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/degenerate_segment.h"

#include "cim_rasterizer/drawing/Font_description.h"
#include "common/errors/Common_exceptions.h"
#include "geometry/multi_vertex/Polyline.h"
#include "map_renderer/sequences/Area_sequence.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Line_sequence.h"
#include "map_renderer/sequences/Placeholder_sequence.h"
#include "map_renderer/sequences/Point_sequence.h"

#include "../sequences/test_line_glyph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Multi_sequence_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;

std::shared_ptr<Sequence> point(std::uint32_t argb = 0xff0000ffu)
{
    return Point_sequence::create(nullptr, 0, 0, {}, argb, 0, 0, -1);
}

std::shared_ptr<Sequence> area(std::uint32_t argb = 0xff0000ffu)
{
    return Area_sequence::create(nullptr, 0, 0, {}, argb, 0, 0, -1);
}

// A joined line holding `vertices` vertices, so that taking over its data
// shows.
std::shared_ptr<Sequence> joined_line(int vertices)
{
    // No real joins are made here: the flag set below is what marks the line as joined, and the
    // vertex count tells one such line from another.
    auto line = Line_sequence::create(nullptr, 0, 0, {}, 0xff0000ffu, 0, 0, -1);
    for (int i = 0; i < vertices; ++i)
        line->add_vertex({ double(i), 0 }, { 0, 0 }, { 0, 0 }, 0xff0000ffu);
    line->set_flag2(true);
    return line;
}

// Copies the list out in order, so that one comparison checks its length, its order and the
// identity of its sequences.
std::vector<std::shared_ptr<Sequence>> entries(const Multi_sequence& list)
{
    std::vector<std::shared_ptr<Sequence>> out;
    list.for_each([&](const auto& sequence) { out.push_back(sequence); });
    return out;
}

TEST(Multi_sequence_test, making_adding_and_removing)
{
    // A null sequence makes an empty list, not a list with a null entry, and adding that list to a
    // buffer does nothing.
    EXPECT_EQ(Multi_sequence(std::shared_ptr<Sequence>()).size(), 0u);
    const auto buffer = Graphic_buffer::create(nullptr, 0, false);
    Multi_sequence(std::shared_ptr<Sequence>()).add_to_buffer(buffer);

    const auto a = point();
    const auto b = area();
    Multi_sequence list(a);
    list.add(b);
    // The list takes the same sequence twice.
    list.add(a);
    // The 2 creates no entries: after the add below `other` holds one line, which brings `list` to
    // a, b, a and that line.
    Multi_sequence other(2);
    other.add(joined_line(2));
    list.append(other);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.find_by_kind(3), b);
    EXPECT_EQ(list.find_by_kind(2), other.at(0));
    // A kind that is not in the list gives null.
    EXPECT_FALSE(list.find_by_kind(4));
    EXPECT_TRUE(list.has_joined_lines());

    list.remove(a); // both entries
    EXPECT_EQ(entries(list), (std::vector<std::shared_ptr<Sequence>> { b, other.at(0) }));
    EXPECT_FALSE(Multi_sequence(b).has_joined_lines());

    // Visibility is set on the shared sequence itself, so it shows through `b` as well.
    list.set_visible_where(false, [](const Sequence& sequence) { return sequence.type() == 3; });
    EXPECT_FALSE(b->visible());
    EXPECT_TRUE(other.at(0)->visible());
}

TEST(Multi_sequence_test, a_new_resolution_extrudes_joined_lines_only)
{
    auto polyline = std::make_shared<Geometry::Polyline>();
    polyline->start_path(0, 0);
    polyline->line_to(10, 0);
    polyline->line_to(10, 10);
    const auto glyph = test_line_glyph::line_glyph();
    // Makes the same path either with joins or as separate segments and sets the flag to match.
    const auto make = [&](bool joined) {
        auto line = Line_sequence::create(nullptr, 0, 0, {}, 0xff0000ffu, 0, 0, -1);
        if (joined)
            line->add_path_with_joins(*polyline, glyph, 0xff0000ffu, 1);
        else
            line->add_path_segments(*polyline, glyph, 0xff0000ffu, 1);
        line->set_flag2(joined);
        return line;
    };
    const auto joined = make(true);
    const auto segments = make(false);
    // Copies, not references: these must keep the old words while `set_resolution` changes the
    // stores.
    const auto joined_before = joined->vertex_store().words;
    const auto segments_before = segments->vertex_store().words;
    Multi_sequence list(joined);
    list.add(segments);
    list.set_resolution(4);
    EXPECT_NE(joined->vertex_store().words, joined_before);
    EXPECT_EQ(segments->vertex_store().words, segments_before);
}

TEST(Multi_sequence_test, buffers_never_hold_placeholders)
{
    const auto buffer = Graphic_buffer::create(nullptr, 0, false);
    Placeholder_sequence::Key key {};
    const auto placeholder = Placeholder_sequence::create(key, 0);
    const auto a = point();
    Multi_sequence list(a);
    list.add(placeholder);
    // The placeholder is passed over without an error and without stopping the walk.
    list.add_to_buffer(buffer);
    EXPECT_TRUE(a->in_buffer());
    EXPECT_FALSE(placeholder->in_buffer());
    list.remove_from_buffer();
    EXPECT_FALSE(a->in_buffer());

    // A sequence of other index usage stops the walk; what came before is in.
    const auto indexed_buffer = Graphic_buffer::create(nullptr, 1, false);
    auto indexed = point();
    indexed->set_indexed(true);
    const auto plain = point();
    // The first sequence matches the buffer and goes in, the second throws, and the third is not
    // reached. Nothing is rolled back.
    Multi_sequence mixed(indexed);
    mixed.add(plain);
    mixed.add(point());
    // Caught by hand because the message is compared too.
    try {
        mixed.add_to_buffer(indexed_buffer);
        FAIL() << "no error";
    } catch (const Common::Invalid_argument_exception& e) {
        EXPECT_EQ(e.message(), "Sequence index buffer usage does not match Graphic buffer usage");
    }
    EXPECT_TRUE(indexed->in_buffer());
    EXPECT_FALSE(mixed.at(2)->in_buffer());
}

TEST(Multi_sequence_test, placeholders_are_found_by_all_sixteen_bytes)
{
    Placeholder_sequence::Key key;
    // Bytes 1 to 16 all differ. Flipping the lowest bit then turns the last from 16 to 17 and the
    // first from 1 to 0, so a comparison that misses either end is caught.
    for (std::size_t i = 0; i < key.size(); ++i)
        key[i] = static_cast<std::uint8_t>(i + 1);
    Multi_sequence list(point());
    list.add(Placeholder_sequence::create(key, 0));
    EXPECT_TRUE(list.has_placeholder_for(key));
    auto last = key;
    last[15] ^= 1;
    EXPECT_FALSE(list.has_placeholder_for(last));
    auto first = key;
    first[0] ^= 1;
    EXPECT_FALSE(list.has_placeholder_for(first));
}

TEST(Multi_sequence_test, a_rebuild_without_keeping_retires_every_joined_line)
{
    const auto a = area();
    const auto line = joined_line(3);
    const auto a2 = area();
    const auto line2 = joined_line(5);
    Multi_sequence list(a);
    list.add(line);
    Multi_sequence fresh(a2);
    fresh.add(line2);
    // The old area `a` stays in the list beside the new one, as a rebuild retires joined lines and
    // leaves other sequences alone.
    const auto retired = list.update_from(fresh, false);
    EXPECT_EQ(entries(retired), (std::vector<std::shared_ptr<Sequence>> { line }));
    EXPECT_EQ(entries(list), (std::vector<std::shared_ptr<Sequence>> { a, a2, line2 }));
}

TEST(Multi_sequence_test, a_rebuild_keeping_joined_lines_gives_them_the_new_data)
{
    const auto a = area();
    const auto line = joined_line(3);
    const auto a2 = area();
    const auto line2 = joined_line(5);
    const auto buffer = Graphic_buffer::create(nullptr, 0, false);
    Multi_sequence list(a);
    list.add(line);
    list.add_to_buffer(buffer);
    Multi_sequence fresh(a2);
    fresh.add(line2);
    // The old line keeps its identity and its place in the list but takes over the 5 vertices of
    // `line2`, which is not added itself.
    const auto retired = list.update_from(fresh, true);
    EXPECT_EQ(retired.size(), 0u);
    EXPECT_EQ(entries(list), (std::vector<std::shared_ptr<Sequence>> { a, line, a2 }));
    EXPECT_EQ(line->vertex_store().vertex_count(), 5);
    EXPECT_TRUE(line->in_buffer()); // keeps its place

    // Without a new line of the kind, the joined one retires all the same.
    Multi_sequence no_line(area());
    const auto gone = list.update_from(no_line, true);
    EXPECT_EQ(entries(gone), (std::vector<std::shared_ptr<Sequence>> { line }));
    // The line has gone and the new area has come, so the list holds a, a2 and that area.
    EXPECT_EQ(list.size(), 3u);
}

TEST(Multi_sequence_test, font_descriptions_closer_than_half_a_point_are_one_font)
{
    using Font = Cim_rasterizer::Font_description;
    // Compares by style, then by size if the two are at least half a point apart, then by name.
    // Sizes 10.0 and 10.4 fall through to the name, while 10.0 and 10.5 are already different.
    const Font_description_less less;
    struct Case
    {
        Font a;
        Font b;
        bool a_first;
        bool b_first;
    };
    const Case cases[] = {
        { { "Beta", 10.0f, 0 }, { "Alpha", 10.4f, 0 }, false, true }, // by name only
        { { "Beta", 10.0f, 0 }, { "Alpha", 10.5f, 0 }, true, false }, // by size
        { { "Beta", 12.0f, 1 }, { "Alpha", 10.0f, 2 }, true, false }, // style first
        { { "Sans", 10.0f, 0 }, { "Sans Bold", 10.0f, 0 }, true, false }, // a prefix first
        { { "Sans", 10.2f, 0 }, { "Sans", 10.0f, 0 }, false, false }, // the same font
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.family + " " + c.b.family);
        // Both directions are checked, because two fonts count as one just when neither comes
        // before the other, as in the last case.
        EXPECT_EQ(less(c.a, c.b), c.a_first);
        EXPECT_EQ(less(c.b, c.a), c.b_first);
    }
}

TEST(Multi_sequence_test, degenerate_segments_compare_exactly)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(is_degenerate_segment({ 1, 2 }, { 1, 2 }));
    // NaN is unequal even to itself, so such a segment is not degenerate.
    EXPECT_FALSE(is_degenerate_segment({ nan, 2 }, { nan, 2 }));
    // The smallest possible step above 2 already makes a real segment; there is no tolerance.
    EXPECT_FALSE(is_degenerate_segment({ 1, 2 }, { 1, std::nextafter(2.0, 3.0) }));
}

} // namespace Multi_sequence_test
