// Graphics of 2D maps with the real sequence factory: sequences built into
// the factory's buffer and released, display changes applied to the same
// sequence objects in place, and time extents read from the attributes.

#include "map_renderer/graphic/Graphic_2D.h"

#include "cim_rasterizer/drawing/initialize_cim_rasterizer.h"
#include "common/json/JSON_parser.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Polyline.h"
#include "map_renderer/graphic/Graphic_update.h"
#include "map_renderer/pipeline/Multi_sequence.h"
#include "map_renderer/pipeline/Sequence_factory.h"
#include "map_renderer/pipeline/Vector_pipeline.h"
#include "map_renderer/sequences/Graphic_buffer.h"
#include "map_renderer/sequences/Text_sequence.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Graphic_2D_sequences_test {

namespace Geometry = Vexa_runtimecore::Geometry;
using namespace Vexa_runtimecore::Map_renderer;

// These two values stand for the open ends of a time extent, so an offset must leave them as they
// are.
constexpr std::int64_t smallest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();

// A symbol of a code the factory does not know.
class Odd_symbol : public Symbol
{
public:
    // The tests rely on the factory refusing code 4097; a code it can build would make the failure
    // test pass no failure at all.
    Odd_symbol()
        : Symbol(4097, Color())
    { }
    void read_json(Vexa_runtimecore::Common::JSON_parser&) override { }
    std::string write_json() const override { return {}; }
    std::shared_ptr<Symbol> clone() const override { return std::make_shared<Odd_symbol>(); }
    void to_cim_symbol(int) override { }
};

// Member initializers run before the constructor's body, so the pipeline, buffer and factory
// already exist when the rasterizer is initialized. GoogleTest makes a new fixture for each test,
// so no sequences carry over from one test to the next.
struct Graphic_2D_sequences : ::testing::Test
{
    Graphic_2D_sequences() { Vexa_runtimecore::Cim_rasterizer::initialize_cim_rasterizer(); }

    // The order of these three members matters: members are initialized as declared, the buffer is
    // made from the pipeline and the factory from the buffer.
    std::shared_ptr<Vector_pipeline> pipeline = Vector_pipeline::create();
    std::shared_ptr<Graphic_buffer> buffer = Graphic_buffer::create(pipeline, 0, false);
    std::shared_ptr<Sequence_factory> factory = Sequence_factory::create(buffer, -1.0, 1.0, 1);

    std::shared_ptr<Graphic_2D> marker_graphic(double x = 3, double y = 4) const
    {
        auto graphic
            = Graphic_2D::create(create_symbol(Symbol_type::simple_marker), std::make_shared<Geometry::Point>(x, y));
        // The id comes back as owner_id in the sort keys of the generated sequences, where the
        // tests look for 5.
        graphic->set_id(5);
        return std::static_pointer_cast<Graphic_2D>(graphic);
    }
    // Wide and of three points: drawn joined, so it depends on the scale.
    std::shared_ptr<Graphic_2D> line_graphic() const
    {
        // The path spans (0, 0) to (10, 10), so its envelope's centre is (5, 5); the move test
        // computes with that. The middle point gives the line the corner at which it is joined.
        auto line = std::make_shared<Geometry::Polyline>();
        line->start_path(0, 0);
        line->line_to(10, 0);
        line->line_to(10, 10);
        auto symbol
            = std::make_shared<Simple_line_symbol>(Color(0x11, 0x22, 0x33, 0xff), 3.0f, Simple_line_symbol::solid);
        return std::static_pointer_cast<Graphic_2D>(Graphic_2D::create(symbol, line));
    }
    // Builds with the graphic's own symbol. The failed-build test calls generate_sequences itself
    // because it has to pass another one.
    void generate(Graphic_2D& graphic) const { graphic.generate_sequences(*factory, graphic.symbol(), { 0, 0 }, 0); }
    // A label's text in the graphic's list, as the label layer adds it.
    std::shared_ptr<Text_sequence> add_label(Graphic_2D& graphic) const
    {
        // The graphic must have its sequence list already, so generate comes first; a later
        // generate replaces the list. The label flag is what lets set_labels_visible tell this
        // text from the marker's sequences.
        auto label = Text_sequence::create(nullptr, 0, 0, { 0, 5, 1 }, 0xffffffffu, 5, 1, -1);
        label->set_label_text(true);
        graphic.sequences()->add(label);
        return label;
    }
};

std::vector<std::shared_ptr<Sequence>> entries(const Graphic_2D& graphic)
{
    // The copied shared pointers keep the sequences alive after the graphic drops them, so a test
    // can still ask a released sequence whether it is in the buffer. A graphic without a list
    // gives an empty vector.
    std::vector<std::shared_ptr<Sequence>> list;
    if (graphic.sequences())
        graphic.sequences()->for_each([&list](const std::shared_ptr<Sequence>& s) { list.push_back(s); });
    return list;
}

TEST_F(Graphic_2D_sequences, generated_sequences_go_into_the_buffer_and_replace_the_old_ones)
{
    const auto graphic = marker_graphic();
    generate(*graphic);
    const auto first = entries(*graphic);
    ASSERT_FALSE(first.empty());
    for (const auto& sequence : first) {
        EXPECT_TRUE(sequence->in_buffer());
        EXPECT_EQ(sequence->sort_key().owner_id, 5);
    }
    EXPECT_FALSE(graphic->scale_dependent());

    // The second build must take the first sequences out of the buffer as well as drop them from
    // the list; otherwise the buffer would go on holding sequences that no graphic owns.
    generate(*graphic);
    for (const auto& sequence : first)
        EXPECT_FALSE(sequence->in_buffer());
    for (const auto& sequence : entries(*graphic))
        EXPECT_TRUE(sequence->in_buffer());

    // An empty geometry or no symbol: the sequences are released.
    const auto second = entries(*graphic);
    // A point made without coordinates is empty. Building on it leaves no list at all, so
    // sequences() is null and not an empty list.
    graphic->set_geometry(std::make_shared<Geometry::Point>());
    generate(*graphic);
    EXPECT_EQ(graphic->sequences(), nullptr);
    for (const auto& sequence : second)
        EXPECT_FALSE(sequence->in_buffer());
}

TEST_F(Graphic_2D_sequences, joined_lines_are_scale_dependent_and_keep_their_objects_on_a_refresh)
{
    const auto graphic = line_graphic();
    // Without sequences a refresh builds them.
    graphic->refresh_scale_dependent_sequences(*factory, graphic->symbol(), { 0, 0 }, 0);
    ASSERT_TRUE(graphic->scale_dependent());
    const auto before = entries(*graphic);

    // Now that sequences exist, the refresh works on them instead of making new ones. The loop
    // below compares pointers, so equal content in new objects would not pass.
    graphic->refresh_scale_dependent_sequences(*factory, graphic->symbol(), { 0, 0 }, 0);
    const auto after = entries(*graphic);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i], before[i]);
        EXPECT_TRUE(after[i]->in_buffer());
    }
    EXPECT_TRUE(graphic->scale_dependent());

    graphic->release_sequences();
    EXPECT_EQ(graphic->sequences(), nullptr);
    for (const auto& sequence : before)
        EXPECT_FALSE(sequence->in_buffer());
}

TEST_F(Graphic_2D_sequences, a_failed_build_is_reported_and_keeps_the_sequences_it_had)
{
    const auto graphic = marker_graphic();
    generate(*graphic);
    const auto old = entries(*graphic);
    ::testing::internal::CaptureStderr();
    // The error does not leave generate_sequences: it is written to stderr, which is why the
    // capture starts just before this call.
    graphic->generate_sequences(*factory, std::make_shared<Odd_symbol>(), { 0, 0 }, 0);
    EXPECT_EQ(
        ::testing::internal::GetCapturedStderr(), "Failed to generate sequences for graphic: Uknown symbol type\n");
    // Both vectors hold pointers, so this asks for the very same objects in the same order, still
    // in the buffer: the old sequences may be let go only once a new build has succeeded.
    EXPECT_EQ(entries(*graphic), old);
    EXPECT_TRUE(old.front()->in_buffer());
    EXPECT_FALSE(graphic->scale_dependent());
}

TEST_F(Graphic_2D_sequences, visibility_reaches_the_label_texts_and_labels_only_them)
{
    const auto graphic = marker_graphic();
    generate(*graphic);
    const auto marker = entries(*graphic).front();
    const auto label = add_label(*graphic);

    // Only the label reacts here. The marker's sequence has no label flag and must stay visible.
    graphic->set_labels_visible(false);
    EXPECT_TRUE(marker->visible());
    EXPECT_FALSE(label->visible());
    graphic->set_labels_visible(true);
    EXPECT_TRUE(label->visible());

    // Hiding the graphic itself reaches both kinds, and showing it again brings back the label
    // too, since labels were switched on again before.
    graphic->set_visible(false);
    EXPECT_FALSE(marker->visible());
    EXPECT_FALSE(label->visible());
    graphic->set_visible(true);
    EXPECT_TRUE(marker->visible());
    EXPECT_TRUE(label->visible());
}

TEST_F(Graphic_2D_sequences, alpha_draw_order_and_selection_style_change_the_same_sequences)
{
    const auto graphic = marker_graphic();
    // Selected before the build, so the new sequences must start out with the selected flag.
    graphic->set_selected(true);
    generate(*graphic);
    const auto before = entries(*graphic);
    EXPECT_TRUE(before.front()->selected());

    // Only the order part of the sort key is rewritten; the owner id keeps the value it was built
    // with.
    graphic->set_draw_order(9);
    EXPECT_EQ(before.front()->sort_key().order, 9);
    EXPECT_EQ(before.front()->sort_key().owner_id, 5);
    // Once a selection symbol is in use, the sequences lose the selected flag although
    // set_selected(false) is never called.
    graphic->set_selection_symbol_in_use(1);
    EXPECT_FALSE(before.front()->selected());
    EXPECT_TRUE(graphic->update_alpha(100));
    EXPECT_EQ(graphic->alpha(), 100);
    // The same pointers as before the three changes: none of them rebuilt the sequences.
    EXPECT_EQ(entries(*graphic), before);
}

TEST_F(Graphic_2D_sequences, moves_rotations_and_scales_without_sequences_answer_false)
{
    const auto graphic = marker_graphic();
    // False says that no sequence was changed, yet the angle is stored, brought into one turn: 540
    // - 360 = 180. The scale and alpha setters below keep their values in the same way.
    EXPECT_FALSE(graphic->rotate_to(540, { 0, 0 }));
    EXPECT_FLOAT_EQ(graphic->angle(), 180);
    EXPECT_FALSE(graphic->scale_to(2, { 0, 0 }));
    EXPECT_FLOAT_EQ(graphic->scale(), 2);
    EXPECT_FALSE(graphic->update_alpha(7));

    Graphic_update update;
    update.changed = Graphic_update::angle_changed | Graphic_update::alpha_changed;
    update.angle = 30;
    update.alpha = 1;
    // Unlike the single setters, an update on a graphic without sequences stores nothing: the
    // angle stays 180 and not 30, the alpha 7 and not 1.
    EXPECT_FALSE(graphic->apply_update(update, { 0, 0 }));
    EXPECT_FLOAT_EQ(graphic->angle(), 180);
    EXPECT_EQ(graphic->alpha(), 7);

    // A move needs only the geometry.
    EXPECT_TRUE(graphic->move_to({ 1, 1 }));
    const auto& point = static_cast<const Geometry::Point&>(*graphic->geometry());
    EXPECT_EQ(point.get_x(), 1);
    EXPECT_EQ(point.get_y(), 1);
}

TEST_F(Graphic_2D_sequences, a_move_translates_the_sequences_and_the_anchor_unless_already_there)
{
    const auto graphic = marker_graphic(3, 4);
    generate(*graphic);
    const auto sequence = entries(*graphic).front();
    const auto origin = sequence->vertex_store().origin;
    // The marker already stands at (3, 4), so nothing moves and the answer is false.
    EXPECT_FALSE(graphic->move_to({ 3, 4 }));
    EXPECT_EQ(sequence->vertex_store().origin.x, origin.x);

    // From (3, 4) to (13, 2) is a shift of (10, -2), applied to the store's origin; the test
    // expects the old origin plus that shift.
    EXPECT_TRUE(graphic->move_to({ 13, 2 }));
    EXPECT_DOUBLE_EQ(sequence->vertex_store().origin.x, origin.x + 10);
    EXPECT_DOUBLE_EQ(sequence->vertex_store().origin.y, origin.y - 2);

    // A polyline's anchor is its envelope's centre, (5, 5) here.
    const auto line = line_graphic();
    // Moving the centre from (5, 5) to (0, 0) shifts the path by -5 on both axes, so the box 0..10
    // becomes -5..5. This line has no sequences; its geometry moves all the same.
    EXPECT_TRUE(line->move_to({ 0, 0 }));
    const auto box = Geometry::envelope_2D_of(*line->geometry());
    EXPECT_DOUBLE_EQ(box.xmin, -5);
    EXPECT_DOUBLE_EQ(box.ymax, 5);
}

TEST_F(Graphic_2D_sequences, rotations_scales_and_updates_rewrite_the_vertices_in_place)
{
    const auto graphic = marker_graphic();
    generate(*graphic);
    const auto sequence = entries(*graphic).front();
    // A copy, not a reference: the comparisons below need the words as they were before each
    // change, so the copy is taken anew after the rotation.
    auto words = sequence->vertex_store().words;

    EXPECT_TRUE(graphic->rotate_to(90, { 0, 0 }));
    EXPECT_NE(sequence->vertex_store().words, words);
    words = sequence->vertex_store().words;
    EXPECT_TRUE(graphic->scale_to(2, { 0, 0 }));
    EXPECT_NE(sequence->vertex_store().words, words);

    Graphic_update update;
    // The mask names the fields that the update carries; the four set below match its four flags.
    update.changed = Graphic_update::position_changed | Graphic_update::angle_changed | Graphic_update::scale_changed
        | Graphic_update::alpha_changed;
    update.x = 4;
    update.y = 4;
    update.angle = -90;
    update.scale = 4;
    update.alpha = 0x180; // the low byte
    const auto origin = sequence->vertex_store().origin;
    EXPECT_TRUE(graphic->apply_update(update, { 0, 0 }));
    // The marker stood at x = 3 and the update puts it at 4, so the origin moves by 1. Rotation
    // and scale leave the origin alone here.
    EXPECT_DOUBLE_EQ(sequence->vertex_store().origin.x, origin.x + 1);
    // A negative angle within one turn is kept as given and not turned into 270.
    EXPECT_FLOAT_EQ(graphic->angle(), -90);
    EXPECT_FLOAT_EQ(graphic->scale(), 4);
    EXPECT_EQ(graphic->alpha(), 0x80);
    EXPECT_EQ(entries(*graphic).front(), sequence);

    // Reset clears the mask and also puts the alpha back to opaque, 255, so a reused update
    // carries no old value.
    update.reset();
    EXPECT_EQ(update.changed, 0u);
    EXPECT_EQ(update.alpha, 255);
}

TEST_F(Graphic_2D_sequences, marker_offsets_change_only_on_markers_and_only_when_they_differ)
{
    const auto graphic = marker_graphic();
    generate(*graphic);
    // A difference of 5e-7 from the present offset of zero counts as no change.
    EXPECT_FALSE(graphic->set_marker_offset(0, 5e-7));
    EXPECT_TRUE(graphic->set_marker_offset(2, 3));
    const auto& marker = static_cast<const Marker_symbol&>(*graphic->symbol());
    EXPECT_FLOAT_EQ(marker.xoffset(), 2);
    EXPECT_FLOAT_EQ(marker.yoffset(), 3);
    // The second identical call finds the offset already there and answers false.
    EXPECT_FALSE(graphic->set_marker_offset(2, 3));

    // The line's symbol is no marker symbol, so there is no offset to set.
    EXPECT_FALSE(line_graphic()->set_marker_offset(2, 3));
}

// Start and end attribute values, the offset, and the extent expected.
struct Time_case
{
    const char* name;
    Variant start;
    Variant end;
    std::int64_t offset;
    Time_extent expected;
};

TEST(Graphic_2D_time, extents_come_from_the_two_attributes)
{
    // The offset is added to both ends: 10 and 20 with -10 give 0 to 10. A lone start or end
    // serves as both, so 100 with 5 gives 105 to 105. Saturation matters at the top, where largest
    // - 1 + 10 would overflow.
    const std::vector<Time_case> cases {
        { "both missing", Variant(), Variant(), 7, { smallest, largest } },
        { "start only", Variant(std::int64_t(100)), Variant(), 5, { 105, 105 } },
        { "end only", Variant(), Variant(std::int32_t(40)), 0, { 40, 40 } },
        { "both", Variant(std::int32_t(10)), Variant(std::int32_t(20)), -10, { 0, 10 } },
        { "dates", Variant(Variant::Date_wrapper { 1500.0 }), Variant(Variant::Date_wrapper { 2500.0 }), 0,
            { 1500, 2500 } },
        // The open ends stay open; an offset stops at the range's end.
        { "open ends", Variant(smallest), Variant(largest), 3, { smallest, largest } },
        { "saturated", Variant(std::int64_t(largest - 1)), Variant(std::int64_t(largest - 1)), 10,
            { largest, largest } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto graphic = std::static_pointer_cast<Graphic_2D>(Graphic_2D::create());
        // An empty value is not stored at all, so these cases test an attribute that is absent,
        // not one that is present and empty.
        if (c.start.type() != Variant::type_empty)
            graphic->set_attribute("from", c.start);
        if (c.end.type() != Variant::type_empty)
            graphic->set_attribute("to", c.end);
        EXPECT_EQ(graphic->time_extent("from", "to", c.offset), c.expected);
        // An empty name reads no attribute.
        graphic->set_attribute("", Variant(std::int32_t(1)));
        // An attribute named "" does exist by now, yet the result equals a default extent: the
        // empty name means that no attribute was chosen.
        EXPECT_EQ(graphic->time_extent("", "", 0), Time_extent());
    }
}

TEST(Graphic_2D_time, closed_intervals_intersect_at_their_ends)
{
    const Time_extent ten_to_twenty { 10, 20 };
    // Touching at one value is enough: 20 belongs to both extents here and 10 to both in the next
    // line, while 21 and 9 below just miss.
    EXPECT_TRUE(ten_to_twenty.intersects({ 20, 30 }));
    EXPECT_TRUE(ten_to_twenty.intersects({ 0, 10 }));
    EXPECT_TRUE(ten_to_twenty.intersects({ 12, 13 }));
    EXPECT_TRUE(ten_to_twenty.intersects({ 0, 100 }));
    EXPECT_FALSE(ten_to_twenty.intersects({ 21, 30 }));
    EXPECT_FALSE(ten_to_twenty.intersects({ 0, 9 }));
}

TEST_F(Graphic_2D_sequences, a_graphic_outside_the_layer_time_hides_its_sequences)
{
    const auto graphic = marker_graphic();
    graphic->set_attribute("t", Variant(std::int64_t(50)));
    generate(*graphic);
    const auto marker = entries(*graphic).front();
    const auto label = add_label(*graphic);

    // With no end name the extent is the single time 50, which lies beyond 40. The call answers
    // whether the graphic is in the extent, and hides the marker and the label alike.
    EXPECT_FALSE(graphic->update_time_visibility({ 0, 40 }, "t", "", 0));
    EXPECT_FALSE(graphic->in_time_extent());
    EXPECT_FALSE(marker->visible());
    EXPECT_FALSE(label->visible());
    // Sequences built meanwhile start hidden too.
    generate(*graphic);
    EXPECT_FALSE(entries(*graphic).front()->visible());

    // The offset brings the time to 50 - 10 = 40, the closed end of the layer's extent, so the
    // graphic shows again. The entries are read afresh because the build above replaced the list.
    EXPECT_TRUE(graphic->update_time_visibility({ 0, 40 }, "t", "", -10));
    EXPECT_TRUE(entries(*graphic).front()->visible());
    // Without time attributes a graphic is in every extent.
    EXPECT_TRUE(graphic->in_time_extent({ 0, 1 }, "none", "none", 0));
}

} // namespace Graphic_2D_sequences_test
