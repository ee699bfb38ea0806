/*
 * Checks the fill patterns through their shared Pattern interface: default values, copying,
 * cloning and the solid colour query. The hatch tests follow the line symbol that a Hatch_pattern
 * builds on demand and keeps, and compare shared pointers to tell a kept symbol from a rebuilt
 * one. Copies and clones are judged in the same way: equal values, but separate objects behind the
 * pointers.
 */
#include "cim_rasterizer/model/Gradient_pattern.h"
#include "cim_rasterizer/model/Hatch_pattern.h"
#include "cim_rasterizer/model/Marker_pattern.h"
#include "cim_rasterizer/model/Marker_placement.h"
#include "cim_rasterizer/model/Simple_marker.h"
#include "cim_rasterizer/model/Solid_pattern.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Texture_pattern.h"
#include "cim_rasterizer/model/Tiled_pattern.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace Pattern_test {

using namespace Vexa_runtimecore::Cim_rasterizer;

// The cast is unchecked, so layer 0 must exist and be a stroke layer; callers with a freshly built
// symbol assert the layer count first. The result refers into the symbol, which has to stay alive
// while it is used.
const Stroke& stroke_of(const std::shared_ptr<Symbol>& symbol)
{
    return *static_cast<const Stroke_layer&>(*symbol->get_layer(0)).get_stroke();
}

TEST(Pattern, defaults_of_gradient_and_tiled_patterns)
{
    const Gradient_pattern gradient;
    EXPECT_EQ(gradient.angle, 90);
    EXPECT_EQ(gradient.gradientMethod, Gradient_pattern::linear);
    EXPECT_EQ(gradient.gradientSize, 75);
    EXPECT_EQ(gradient.gradientSizeUnits, Gradient_pattern::relative);
    EXPECT_EQ(gradient.gradientType, Gradient_pattern::discrete);
    EXPECT_EQ(gradient.interval, 5);
    const Tiled_pattern tiled;
    EXPECT_EQ(tiled.scaleX, 1);
    EXPECT_EQ(tiled.height, 10);
    // One comparison covers all five fields, and a NaN in any of them would fail it as well.
    EXPECT_EQ(tiled.offsetX + tiled.offsetY + tiled.rotation + tiled.shearX + tiled.shearY, 0);
    EXPECT_EQ(tiled.wrapX, Tiled_pattern::repeat);
    EXPECT_EQ(tiled.wrapY, Tiled_pattern::repeat);
}

TEST(Pattern, copies_only_into_its_own_kind)
{
    // The index in this array doubles as the expected pattern_type() and selects the error text,
    // so the two arrays must keep the same order.
    const std::shared_ptr<Pattern> patterns[] = { std::make_shared<Solid_pattern>(), std::make_shared<Hatch_pattern>(),
        std::make_shared<Marker_pattern>(), std::make_shared<Gradient_pattern>(), std::make_shared<Tiled_pattern>(),
        std::make_shared<Texture_pattern>() };
    const char* texts[] = { "not a solid pattern", "not a hatch pattern", "not a marker pattern",
        "not a gradient pattern", "not a tiled pattern", "not a texture pattern" };
    for (int kind = 0; kind < 6; ++kind) {
        EXPECT_EQ(patterns[kind]->pattern_type(), kind);
        EXPECT_EQ(patterns[kind]->clone()->pattern_type(), kind);
        try {
            // The target is the next kind in the array, with the last wrapping round to the first,
            // so the kinds never match.
            patterns[kind]->copy_to(*patterns[(kind + 1) % 6]);
            ADD_FAILURE() << texts[kind];
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), texts[kind]);
        }
    }
    // A tiled pattern has a rotation of its own, so a copy that wrote before rejecting the target
    // would overwrite the 12.
    auto tiled = std::make_shared<Tiled_pattern>();
    Texture_pattern texture;
    texture.rotation = 12;
    EXPECT_THROW(tiled->copy_to(texture), std::invalid_argument);
    EXPECT_EQ(texture.rotation, 12);
}

TEST(Pattern, solid_colour_only_for_solid_patterns)
{
    // A marker value: when the query returns false, the output must be left as it was.
    std::uint32_t color = 0x11;
    EXPECT_FALSE(Hatch_pattern().get_solid_color(color));
    EXPECT_EQ(color, 0x11u);
    EXPECT_TRUE(Solid_pattern(0x80ff0000).get_solid_color(color));
    EXPECT_EQ(color, 0x80ff0000u);
}

TEST(Hatch_pattern, default_line_symbol_is_kept_until_width_or_colour_change)
{
    Hatch_pattern hatch;
    hatch.set_line_width(1);
    hatch.set_line_color(0xff0000ff);
    // The first request builds the symbol and later ones return the same object. Holding it here
    // also keeps its address from being reused, so the pointer comparisons below are reliable.
    const auto first = hatch.get_line_symbol();
    EXPECT_EQ(hatch.get_line_symbol(), first);
    EXPECT_EQ(first->kind, Symbol::not_set);
    ASSERT_EQ(first->get_layer_count(), 1u);
    EXPECT_EQ(stroke_of(first).capStyle, Stroke::butt);
    EXPECT_EQ(stroke_of(first).joinStyle, Stroke::miter);
    EXPECT_EQ(stroke_of(first).color, 0xff0000ffu);
    EXPECT_EQ(stroke_of(first).miterLimit, 10);

    // Setting a value that is already in place must not discard the kept symbol; only a real
    // change of width or colour does.
    hatch.set_line_color(0xff0000ff);
    hatch.set_line_width(1);
    EXPECT_EQ(hatch.get_line_symbol(), first);
    hatch.set_line_width(2);
    const auto second = hatch.get_line_symbol();
    EXPECT_NE(second, first);
    EXPECT_EQ(stroke_of(second).width, 2);
    hatch.set_line_width(2);
    EXPECT_EQ(hatch.get_line_symbol(), second);
    hatch.set_line_color(0xff00ff00);
    EXPECT_NE(hatch.get_line_symbol(), second);

    // A symbol set by the caller is returned as it is, even without layers, and replaces the built
    // default.
    auto given = Symbol::create();
    hatch.set_line_symbol(given);
    EXPECT_EQ(hatch.get_line_symbol(), given);
}

TEST(Hatch_pattern, copy_clones_or_clears_the_line_symbols)
{
    Hatch_pattern source;
    source.separation = 5;
    source.rotation = 45;
    Hatch_pattern target;
    // This symbol has no layers. The single butt-capped stroke found after the copy therefore
    // can't come from it and must be the target's newly built default.
    target.set_line_symbol(Symbol::create());
    source.copy_to(target);
    EXPECT_EQ(target.separation, 5);
    EXPECT_EQ(target.rotation, 45);
    // No line symbol in the source: the target has none, and builds its own
    // default line.
    const auto line = target.get_line_symbol();
    ASSERT_EQ(line->get_layer_count(), 1u);
    EXPECT_EQ(stroke_of(line).capStyle, Stroke::butt);

    source.set_line_width(3);
    // Asking for the symbol makes the source build one before the copy. The target must then end
    // up with a separate object that still has the width of 3.
    const auto source_default = source.get_line_symbol();
    Hatch_pattern other;
    source.copy_to(other);
    EXPECT_NE(other.get_line_symbol(), source_default);
    EXPECT_EQ(stroke_of(other.get_line_symbol()).width, 3);
}

TEST(Pattern, clones_of_marker_and_texture_patterns_are_deep)
{
    Marker_pattern markers;
    markers.set_symbol(Symbol::create());
    markers.set_marker_placement(std::make_shared<Marker_placement>());
    const auto copy = markers.clone();
    // The reference points into the object that copy owns, so copy has to live as long as it is
    // used.
    const auto& marker_copy = static_cast<const Marker_pattern&>(*copy);
    EXPECT_NE(marker_copy.get_symbol(), markers.get_symbol());
    EXPECT_NE(marker_copy.get_marker_placement(), markers.get_marker_placement());
    // A null pointer would also differ from the original, so the inequality above proves a real
    // clone only together with this check.
    ASSERT_NE(marker_copy.get_symbol(), nullptr);

    Texture_pattern texture(std::make_shared<Simple_marker>(), 30);
    const auto texture_copy = texture.clone();
    const auto& t = static_cast<const Texture_pattern&>(*texture_copy);
    EXPECT_EQ(t.rotation, 30);
    EXPECT_NE(t.get_marker(), texture.get_marker());
    // The cloned marker keeps its concrete kind although the pattern hands it out through a
    // general marker pointer.
    EXPECT_EQ(t.get_marker()->marker_type(), Marker::simple);
}

} // namespace Pattern_test
