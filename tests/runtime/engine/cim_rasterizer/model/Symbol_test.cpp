/*
 * Checks the symbol tree: a symbol holds ordered layers and geometric effects, and the layers hold
 * patterns, strokes, markers, text or further layers. Most tests build a small tree, copy it with
 * clone or copy_to, and compare pointers to see that the copy has objects of its own, then values
 * to see that they came across. The others pin list index rules, exception texts, default values
 * and the text colours derived from a symbol. Small helpers build solid layers and turn an
 * exception into its text, so that failures read as plain string comparisons.
 */
#include "cim_rasterizer/model/Alignment.h"
#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Group_layer.h"
#include "cim_rasterizer/model/Hatch_pattern.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/model/Simple_marker.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "cim_rasterizer/model/Text_placement.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace Symbol_test {

using namespace Vexa_runtimecore::Cim_rasterizer;

// Runs the call and returns the text of its exception. A call that does not throw gives a fixed
// string, so the comparison fails with a readable message. The class of the exception is lost
// here, which is why some tests add EXPECT_THROW.
template <typename Call>
std::string thrown_text(const Call& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "nothing thrown";
}

// A fill layer with a single colour, the simplest source for a derived text colour.
std::shared_ptr<Fill_layer> solid_fill(std::uint32_t color)
{
    auto fill = std::make_shared<Fill_layer>();
    fill->set_pattern(std::make_shared<Solid_pattern>(color));
    return fill;
}

// Round cap and join just complete the constructor call; the tests using this helper look at width
// or colour.
std::shared_ptr<Stroke_layer> solid_stroke(double width, std::uint32_t color)
{
    return std::make_shared<Stroke_layer>(
        std::make_shared<Stroke>(width, color, Stroke::round_cap, Stroke::round_join));
}

TEST(Symbol, keeps_its_layers_bottom_up_with_exact_index_rules)
{
    auto symbol = Symbol::create();
    // lock() gives back the symbol only if a shared_ptr owns it; for an object owned in another
    // way it would be null.
    EXPECT_EQ(symbol->weak_from_this().lock(), symbol);
    auto a = solid_fill(1);
    auto b = solid_fill(2);
    symbol->add_layer(a);
    symbol->add_layer(nullptr);
    symbol->insert_layer(0, b);
    // An index past the end appends. The list goes [a], [a, null], [b, a, null], and here, with
    // index 3 + 5 = 8, [b, a, null, a]. A null layer and a layer listed twice are both kept.
    symbol->insert_layer(symbol->get_layer_count() + 5, a);
    ASSERT_EQ(symbol->get_layer_count(), 4u);
    EXPECT_EQ(symbol->get_layer(0), b);
    EXPECT_EQ(symbol->get_layer(1), a);
    EXPECT_EQ(symbol->get_layer(2), nullptr);
    EXPECT_EQ(symbol->get_layer(3), a);
    symbol->remove_layer(0);
    EXPECT_EQ(symbol->get_layer(0), a);

    // After the removal three layers are left, so 3 is the first invalid index. Reading and
    // removing are strict where insert_layer accepts a position past the end.
    EXPECT_EQ(thrown_text([&] { symbol->get_layer(3); }), "layer index out of range");
    EXPECT_EQ(thrown_text([&] { symbol->remove_layer(3); }), "layer index out of range");
    EXPECT_EQ(thrown_text([&] { symbol->remove_geometric_effect(0); }), "geometric effect index out of range");
    EXPECT_EQ(thrown_text([&] { symbol->get_geometric_effect(0); }), "geometric effect index out of range");
    EXPECT_EQ(thrown_text([&] { a->get_geometric_effect(0); }), "geometric effect index out of range");
    EXPECT_THROW(symbol->get_layer(3), std::out_of_range);
}

TEST(Symbol, clone_is_deep_keeps_nulls_and_gets_a_self_reference_in_a_shared_pointer)
{
    auto symbol = Symbol::create();
    symbol->name = "road";
    symbol->kind = Symbol::line_symbol;
    symbol->is_reference = true;
    // This flag travels with the clone, unlike the prepared substitute of a fill layer, which a
    // copy has to build for itself.
    symbol->prepared = true;
    auto dashes = Geometric_effect::create();
    dashes->type = Geometric_effect::dashes;
    dashes->set_vector(0, { 4, 2 });
    symbol->add_geometric_effect(dashes);
    symbol->add_geometric_effect(nullptr);
    auto stroke = solid_stroke(2, 0xff0000ff);
    symbol->add_layer(stroke);
    symbol->add_layer(nullptr);

    // The type is spelled out instead of auto because the self reference checked next exists once
    // a shared_ptr owns the clone.
    std::shared_ptr<Symbol> copy = symbol->clone();
    EXPECT_EQ(copy->weak_from_this().lock(), copy);
    EXPECT_EQ(copy->name, "road");
    EXPECT_EQ(copy->kind, Symbol::line_symbol);
    EXPECT_TRUE(copy->is_reference);
    EXPECT_TRUE(copy->prepared);
    ASSERT_EQ(copy->get_geometric_effect_count(), 2u);
    EXPECT_NE(copy->get_geometric_effect(0), dashes);
    EXPECT_EQ(copy->get_geometric_effect(0)->get_vector(0), (std::vector<double> { 4, 2 }));
    EXPECT_EQ(copy->get_geometric_effect(1), nullptr);
    ASSERT_EQ(copy->get_layer_count(), 2u);
    EXPECT_EQ(copy->get_layer(1), nullptr);
    // The cast is unchecked; it holds because the clone keeps layer order and kind, and layer 0
    // was a stroke layer.
    auto& copied_stroke = static_cast<Stroke_layer&>(*copy->get_layer(0));
    EXPECT_NE(&copied_stroke, stroke.get());
    // One level further down: the stroke inside the layer is cloned too, not shared between two
    // layers.
    EXPECT_NE(copied_stroke.get_stroke(), stroke->get_stroke());
    EXPECT_EQ(copied_stroke.get_stroke()->width, 2);
}

TEST(Symbol, a_shared_clone_keeps_every_layer_kind_the_nulls_and_its_self_reference)
{
    auto symbol = Symbol::create();
    // The order matters: each layer sits at the index equal to its layer_type, so the loop below
    // can use the kind as index into both the array and the copy.
    const std::shared_ptr<Symbol_layer> layers[] = { std::make_shared<Fill_layer>(), std::make_shared<Stroke_layer>(),
        std::make_shared<Marker_layer>(), std::make_shared<Text_layer>(), std::make_shared<Group_layer>() };
    for (const auto& layer : layers)
        symbol->add_layer(layer);
    symbol->add_layer(nullptr);
    const auto copy = symbol->clone_shared();
    EXPECT_EQ(copy->weak_from_this().lock(), copy);
    ASSERT_EQ(copy->get_layer_count(), 6u);
    for (int kind = Symbol_layer::fill; kind <= Symbol_layer::group; ++kind) {
        EXPECT_NE(copy->get_layer(kind), layers[kind]);
        EXPECT_EQ(copy->get_layer(kind)->layer_type(), kind);
    }
    EXPECT_EQ(copy->get_layer(5), nullptr);
}

TEST(Symbol_layer, copy_to_another_kind_throws_the_kind_text_and_leaves_the_target)
{
    // Ordered by layer_type, 0 for fill to 4 for group, so that a kind also selects its text
    // below.
    const std::shared_ptr<Symbol_layer> layers[] = { std::make_shared<Fill_layer>(), std::make_shared<Stroke_layer>(),
        std::make_shared<Marker_layer>(), std::make_shared<Text_layer>(), std::make_shared<Group_layer>() };
    const char* texts[]
        = { "not a fill layer", "not a stroke layer", "not a marker layer", "not a text layer", "not a group layer" };
    for (int kind = 0; kind < 5; ++kind) {
        EXPECT_EQ(layers[kind]->layer_type(), kind);
        EXPECT_EQ(layers[kind]->new_instance()->layer_type(), kind);
        layers[kind]->name = "source";
        // The next kind in the circle is always a different one: fill goes into stroke, and group,
        // 4, wraps round to fill, 0. The text names the source's kind, so fill into stroke gives
        // "not a fill layer".
        const auto& target = layers[(kind + 1) % 5];
        target->name = "target";
        target->draw_id = 7;
        EXPECT_EQ(thrown_text([&] { layers[kind]->copy_to(*target); }), texts[kind]);
        // Name and draw_id are unchanged after the exception, so the kind has to be checked before
        // the first field is written.
        EXPECT_EQ(target->name, "target");
        EXPECT_EQ(target->draw_id, 7);
        EXPECT_THROW(layers[kind]->copy_to(*target), std::invalid_argument);
    }
}

TEST(Symbol_layer, copies_never_carry_the_prepared_substitute)
{
    auto hatch = std::make_shared<Hatch_pattern>();
    hatch->separation = 4;
    auto fill = std::make_shared<Fill_layer>();
    fill->set_pattern(hatch);
    const auto prepared = fill->get_prepared(0);
    ASSERT_NE(prepared, nullptr);
    // The substitute is kept once made: the second call returns the same object although its
    // argument differs.
    EXPECT_EQ(fill->get_prepared(5), prepared);

    auto target = std::make_shared<Fill_layer>();
    fill->copy_to(*target);
    EXPECT_NE(target->get_pattern(), hatch);
    // The target prepares a substitute from its own cloned pattern; sharing the source's would tie
    // the two layers together.
    const auto own = target->get_prepared(0);
    EXPECT_NE(own, prepared);
    // A source without a pattern leaves the target's pattern.
    auto plain = std::make_shared<Fill_layer>();
    plain->copy_to(*target);
    EXPECT_NE(target->get_pattern(), nullptr);
}

TEST(Stroke_layer, copy_replaces_the_effects_and_clones_the_stroke_with_its_pattern_and_marker)
{
    auto stroke = std::make_shared<Stroke>(std::make_shared<Simple_marker>());
    stroke->width = 3;
    stroke->joinStyle = Stroke::bevel;
    stroke->patternFollowsStroke = false;
    stroke->set_pattern(std::make_shared<Solid_pattern>(0xff00ff00));
    Stroke_layer source(stroke);
    source.name = "edge";
    source.draw_id = 4;
    auto effect = Geometric_effect::create();
    effect->type = Geometric_effect::offset;
    source.add_geometric_effect(effect);
    Stroke_layer target;
    // Two effects that must disappear: one is left after the copy, so the list is replaced.
    // Property_set::copy_to differs, as it keeps the target's other ids.
    target.add_geometric_effect(Geometric_effect::create());
    target.add_geometric_effect(Geometric_effect::create());
    source.copy_to(target);
    EXPECT_EQ(target.name, "edge");
    EXPECT_EQ(target.draw_id, 4);
    ASSERT_EQ(target.get_geometric_effect_count(), 1u);
    EXPECT_NE(target.get_geometric_effect(0), effect);
    EXPECT_EQ(target.get_geometric_effect(0)->type, Geometric_effect::offset);
    const auto& copy = *target.get_stroke();
    EXPECT_NE(&copy, stroke.get());
    EXPECT_EQ(copy.width, 3);
    EXPECT_EQ(copy.joinStyle, Stroke::bevel);
    EXPECT_FALSE(copy.patternFollowsStroke);
    // Nobody set the colour directly; set_pattern took 0xff00ff00 from the solid pattern, and the
    // copy carries it on.
    EXPECT_EQ(copy.color, 0xff00ff00u);
    ASSERT_NE(copy.get_marker(), nullptr);
    EXPECT_NE(copy.get_marker(), stroke->get_marker());
    EXPECT_NE(target.get_stroke()->get_pattern(), stroke->get_pattern());
}

TEST(Stroke, defaults_and_a_default_solid_pattern_made_once)
{
    Stroke stroke;
    EXPECT_EQ(stroke.capStyle, 1);
    EXPECT_EQ(stroke.joinStyle, 1);
    EXPECT_EQ(stroke.miterLimit, 10);
    EXPECT_EQ(stroke.alignment, 2);
    EXPECT_EQ(Stroke::light, 1);
    EXPECT_TRUE(stroke.patternFollowsStroke);
    stroke.color = 0xff123456;
    // With no pattern set, the first call makes a solid one from the colour of that moment.
    const auto pattern = stroke.get_pattern();
    std::uint32_t color = 0;
    ASSERT_TRUE(pattern->get_solid_color(color));
    EXPECT_EQ(color, 0xff123456u);
    // A later colour does not lead to a new pattern object; the one made above is returned again.
    stroke.color = 0xff000000;
    EXPECT_EQ(stroke.get_pattern(), pattern);

    stroke.set_pattern(std::make_shared<Solid_pattern>(0x80ff0000));
    EXPECT_EQ(stroke.color, 0x80ff0000u);
    // A hatch has no single colour to hand over, so the stroke keeps the 0x80ff0000 taken from the
    // solid pattern before it.
    stroke.set_pattern(std::make_shared<Hatch_pattern>());
    EXPECT_EQ(stroke.color, 0x80ff0000u);
    // Null removes the assigned pattern and brings back the default made earlier, the same object
    // as before.
    stroke.set_pattern(nullptr);
    EXPECT_EQ(stroke.get_pattern(), pattern);
}

TEST(Text_layer, defaults_flags_and_alignment_codes)
{
    Text_layer text;
    EXPECT_EQ(text.get_height(), 10);
    EXPECT_EQ(text.font_size, 15);
    EXPECT_EQ(text.text_flags, 16u);
    EXPECT_EQ(text.style.text_color, 0xff000000u);
    EXPECT_EQ(text.style.outline_color, 0xffffffffu);
    // Height and font size start apart, at 10 and 15; setting the height brings the font size to
    // the same value.
    text.set_height(12);
    EXPECT_EQ(text.font_size, 12);

    text.set_font_style_name("Bold");
    // Style names add their bits: bold is 1 and italic 2, on top of the initial 16, which makes
    // 19.
    text.set_font_style_name("Italic");
    EXPECT_EQ(text.text_flags, 16u | 1u | 2u);
    text.set_font_style_name("Regular");
    text.set_font_style_name("bold italic");
    EXPECT_EQ(text.text_flags, 16u | 1u | 2u);
    text.set_underline(true);
    text.set_strikethrough(true);
    // 19 plus 4 for underline and 8 for strikethrough is 31; taking underline away leaves 27.
    EXPECT_EQ(text.text_flags, 31u);
    text.set_underline(false);
    EXPECT_EQ(text.text_flags, 27u);

    // Indexed by the code passed in: the style numbers vertical alignment differently, so 0
    // becomes 2, 1 stays 1, 2 becomes 3 and 3 becomes 0.
    const int expected[] = { 2, 1, 3, 0 };
    for (int code = 0; code < 4; ++code) {
        text.set_vertical_alignment(code);
        EXPECT_EQ(text.style.vertical_alignment, expected[code]) << code;
    }
    text.set_vertical_alignment(4);
    EXPECT_EQ(text.style.vertical_alignment, 0);
    text.set_horizontal_alignment(3);
    // Horizontal codes are stored as they come, and a negative one leaves the earlier 3 in place.
    text.set_horizontal_alignment(-1);
    EXPECT_EQ(text.style.horizontal_alignment, 3);
}

TEST(Text_layer, set_symbol_derives_the_colours)
{
    struct Case
    {
        const char* what;
        // A function and not a finished symbol, so that a case builds its layers when its turn
        // comes.
        std::function<std::shared_ptr<Symbol>()> symbol;
        std::uint32_t text_color;
        std::uint32_t outline_color;
        float outline_width;
    };
    const Case cases[] = {
        { "no symbol", [] { return nullptr; }, 0xff000000, 0, 0 },
        { "hatch-only fill",
            [] {
                auto s = Symbol::create();
                auto fill = std::make_shared<Fill_layer>();
                fill->set_pattern(std::make_shared<Hatch_pattern>());
                s->add_layer(fill);
                return s;
            },
            0xff000000, 0, 0 },
        { "stroke only",
            [] {
                // Without a fill layer the text colour is 0, not the opaque black that a missing
                // symbol or a fill without a solid colour gives.
                auto s = Symbol::create();
                s->add_layer(solid_stroke(1.5, 0xff00ff00));
                return s;
            },
            0, 0xff00ff00, 1.5f },
        { "solid fill under two strokes, the last without a stroke",
            [] {
                auto s = Symbol::create();
                s->add_layer(solid_fill(0xff0000ff));
                s->add_layer(solid_stroke(3, 0xff00ff00));
                // The last stroke layer decides, even when it holds no stroke: the outline ends as
                // colour 0 and width 0, not as the 3 wide 0xff00ff00 below it.
                s->add_layer(std::make_shared<Stroke_layer>());
                return s;
            },
            0xff0000ff, 0, 0 },
    };
    for (const auto& c : cases) {
        // A new layer starts with outline colour 0xffffffff, so an expected 0 shows that
        // set_symbol overwrote it.
        Text_layer text;
        text.set_symbol(c.symbol());
        EXPECT_EQ(text.style.text_color, c.text_color) << c.what;
        EXPECT_EQ(text.style.outline_color, c.outline_color) << c.what;
        EXPECT_EQ(text.style.outline_width, c.outline_width) << c.what;
    }
}

TEST(Text_layer, copy_takes_every_field_and_clones_the_glyph_symbol)
{
    Text_layer source;
    source.text = "Main St";
    source.set_font_style_name("Bold");
    auto glyphs = Symbol::create();
    glyphs->add_layer(solid_fill(0xff0000ff));
    source.set_symbol(glyphs);
    source.textDirection = Text_layer::rtl;
    source.set_height(20);
    source.angle = 30;
    source.set_text_placement(Text_placement::create());
    Text_layer target;
    source.copy_to(target);
    EXPECT_EQ(target.text, "Main St");
    EXPECT_EQ(target.get_font_style_name(), "Bold");
    // The initial 16 plus 1 for bold.
    EXPECT_EQ(target.text_flags, 17u);
    EXPECT_NE(target.get_symbol(), glyphs);
    EXPECT_EQ(target.style.text_color, 0xff0000ffu);
    EXPECT_EQ(target.textDirection, Text_layer::rtl);
    EXPECT_EQ(target.get_height(), 20);
    EXPECT_EQ(target.font_size, 20);
    EXPECT_EQ(target.angle, 30);
    // Checked first because a null pointer would also differ from the source's and let the next
    // line pass.
    ASSERT_NE(target.get_text_placement(), nullptr);
    EXPECT_NE(target.get_text_placement(), source.get_text_placement());
}

TEST(Group_layer, accepts_only_marker_text_and_group_layers)
{
    Group_layer group;
    // Null is dropped without an exception, whereas a symbol keeps it as a layer.
    group.add_layer(nullptr);
    EXPECT_EQ(group.get_layer_count(), 0u);
    EXPECT_EQ(
        thrown_text([&] { group.add_layer(std::make_shared<Fill_layer>()); }), "not a valid layer for a group layer");
    EXPECT_EQ(thrown_text([&] { group.insert_layer(0, std::make_shared<Stroke_layer>()); }),
        "not a valid layer for a group layer");
    // Both refused layers left the list as it was.
    EXPECT_EQ(group.get_layer_count(), 0u);
    auto text = std::make_shared<Text_layer>();
    auto marker = std::make_shared<Marker_layer>();
    group.add_layer(text);
    group.insert_layer(0, marker);
    // Index 9 is past the end and appends, as in a symbol. The list is now [marker, text, group],
    // which makes 3 the first invalid index.
    group.insert_layer(9, std::make_shared<Group_layer>());
    EXPECT_EQ(group.get_layer(0), marker);
    EXPECT_EQ(group.get_layer(1), text);
    EXPECT_EQ(thrown_text([&] { group.get_layer(3); }), "layer index out of range");
}

TEST(Group_layer, a_clone_names_its_children_after_the_group)
{
    auto marker_layer = std::make_shared<Marker_layer>(std::make_shared<Simple_marker>());
    marker_layer->set_marker_placement(std::make_shared<Marker_placement>());
    auto nested = std::make_shared<Group_layer>();
    nested->add_layer(std::make_shared<Text_layer>());
    Group_layer group;
    group.add_layer(marker_layer);
    group.add_layer(nested);
    group.set_primitive_name("G");
    group.set_alignment(Alignment::create());

    // Cloning passes names down: a child gets the group's name, a dot and its index. "G" gives
    // "G.0" to the marker layer and "G.1" to the nested group, whose own child becomes "G.1.0".
    const auto copy = group.clone();
    const auto& clone = static_cast<const Group_layer&>(*copy);
    EXPECT_EQ(clone.get_primitive_name(), "G");
    const auto& cloned_marker = static_cast<const Marker_layer&>(*clone.get_layer(0));
    EXPECT_NE(&cloned_marker, marker_layer.get());
    EXPECT_EQ(cloned_marker.primitive_name, "G.0");
    // The marker inside the layer takes the layer's name, with no further index.
    EXPECT_EQ(cloned_marker.get_marker()->primitive_name, "G.0");
    EXPECT_NE(cloned_marker.get_marker(), marker_layer->get_marker());
    EXPECT_NE(cloned_marker.get_marker_placement(), marker_layer->get_marker_placement());
    const auto& cloned_nested = static_cast<const Group_layer&>(*clone.get_layer(1));
    EXPECT_EQ(cloned_nested.get_primitive_name(), "G.1");
    EXPECT_EQ(static_cast<const Text_layer&>(*cloned_nested.get_layer(0)).primitive_name, "G.1.0");
    EXPECT_NE(clone.get_alignment(), group.get_alignment());
}

} // namespace Symbol_test
