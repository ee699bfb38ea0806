/*
 * Calls the functions that turn simple marker, line, fill, text and picture settings into
 * rasterizer symbols, and inspects the layers they build. Nothing is drawn: the tests walk from
 * symbol to layer to marker, stroke or pattern by downcasts and compare the numbers found there.
 * Most tests run a table of cases that pairs inputs with the expected layers. A setting that would
 * leave no ink, such as a transparent colour or a line of zero width, is expected to give no
 * layer. Extreme sizes and numbers are covered too, because they decide vertex counts and integer
 * conversions.
 */
#include "cim_rasterizer/model/Fill_layer.h"
#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Marker_layer.h"
#include "cim_rasterizer/model/Picture_marker.h"
#include "cim_rasterizer/model/Simple_marker.h"
#include "cim_rasterizer/model/Stroke.h"
#include "cim_rasterizer/model/Stroke_layer.h"
#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "cim_rasterizer/model/Text_placement.h"
#include "cim_rasterizer/model/Texture_pattern.h"
#include "cim_rasterizer/model/Vector_marker.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Polygon.h"
#include "hal/image/Image_ARGB_32.h"
#include "map_renderer/symbols/simple_cim_builders.h"
#include "map_renderer/symbols/text_cim_builders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace simple_cim_builders_test {

namespace Mr = Vexa_runtimecore::Map_renderer;
namespace Cim = Vexa_runtimecore::Cim_rasterizer;
namespace Geo = Vexa_runtimecore::Geometry;

const Mr::Color red(255, 0, 0, 255);
const Mr::Color blue(0, 0, 255, 255);
// The channels are nonzero on purpose: alpha 0 alone has to make a colour count as transparent.
const Mr::Color clear(9, 9, 9, 0);

// The pieces of a one-shape vector marker. All three are null when the symbol holds another kind
// of marker.
struct Marker_parts
{
    std::shared_ptr<Cim::Vector_marker> marker;
    std::shared_ptr<Geo::Polygon> shape;
    std::shared_ptr<Cim::Symbol> shape_symbol;
};

// Expects a symbol whose single layer is a marker layer, since the layer is dereferenced without a
// check. A marker that is not a vector marker gives empty parts, which the tests of unusable sizes
// use to recognise the default marker.
Marker_parts marker_parts(const std::shared_ptr<Cim::Symbol>& symbol)
{
    EXPECT_EQ(symbol->get_layer_count(), 1u);
    const auto layer = std::dynamic_pointer_cast<Cim::Marker_layer>(symbol->get_layer(0));
    auto marker = std::dynamic_pointer_cast<Cim::Vector_marker>(layer->get_marker());
    if (!marker)
        return {};
    return { marker, std::dynamic_pointer_cast<Geo::Polygon>(marker->get_geometry(0)), marker->get_symbol(0) };
}

// The width of the cross's vertical arm: twice the first vertex's x.
double cross_arm_width(double size)
{
    // The arm is centred on x = 0, so the first vertex lies half an arm width from the axis.
    const auto parts = marker_parts(Mr::simple_marker_to_cim(1, size, red, 4, red, 0, 0, 0, 0));
    return 2 * parts.shape->get_xy(0).x;
}

TEST(Simple_cim_builders_test, marker_shapes)
{
    struct Case
    {
        int style;
        double size;
        int vertices;
    };
    // Style 0 is the circle, whose vertex count depends on its size but does not go below 4. For
    // the other styles the count belongs to the shape, such as 12 for the cross and 3 for the
    // triangle.
    const Case cases[] = { { 0, 1, 4 }, { 0, 0.5, 4 }, { 0, 10, 10 }, { 1, 5, 12 }, { 2, 6, 4 }, { 3, 6, 4 },
        { 4, 6, 12 }, { 5, 6, 3 } };
    for (const Case& c : cases) {
        const auto parts = marker_parts(Mr::simple_marker_to_cim(c.style, c.size, red, 5, blue, 1, 30, 2, -3));
        ASSERT_NE(parts.shape, nullptr) << c.style;
        EXPECT_EQ(parts.shape->get_point_count(), c.vertices) << c.style << " " << c.size;
        // Size, rotation and offsets reach the marker unchanged, the negative y offset with its
        // sign.
        EXPECT_EQ(parts.marker->size, c.size);
        EXPECT_EQ(parts.marker->rotation, 30);
        EXPECT_EQ(parts.marker->offsetX, 2);
        EXPECT_EQ(parts.marker->offsetY, -3);
        // Vertex ids 0 then 1 on the straight-edged shapes.
        const bool has_ids = parts.shape->has_attribute(Geo::Semantics::id);
        // Circles carry no vertex ids.
        EXPECT_EQ(has_ids, c.style != 0) << c.style;
        if (has_ids) {
            EXPECT_EQ(parts.shape->get_attribute_as_int(Geo::Semantics::id, 0, 0), 0);
            EXPECT_EQ(parts.shape->get_attribute_as_int(Geo::Semantics::id, c.vertices - 1, 0), 1);
        }
    }
    // Size 10: θ = 2·arccos(0.95), the second vertex turned clockwise from (5, 0).
    const auto circle = marker_parts(Mr::simple_marker_to_cim(0, 10, red, 4, red, 0, 0, 0, 0)).shape;
    // 0.95 is 1 - 0.25 / 5: with radius 5, a chord over the angle θ strays 0.25 from the arc. A
    // full turn is 2π / 0.6351 ≈ 9.89 steps, hence the 10 vertices in the table above.
    const double theta = 2 * std::acos(0.95);
    EXPECT_NEAR(circle->get_xy(1).x, 5 * std::cos(theta), 1e-12);
    // Negative, because the vertices run clockwise with y pointing up.
    EXPECT_NEAR(circle->get_xy(1).y, -5 * std::sin(theta), 1e-12);
    EXPECT_NEAR(theta, 0.6351, 1e-4);
    // The triangle's frame is given, not derived.
    const auto triangle = marker_parts(Mr::simple_marker_to_cim(5, 6, red, 4, red, 0, 0, 0, 0)).marker;
    // These are the measures of an equilateral triangle of height 6 around its centroid: the apex
    // is 2/3 × 6 = 4 above it, and half the side is 6 / √3 ≈ 3.46.
    EXPECT_NEAR(triangle->frame.ymax, 4, 1e-12);
    EXPECT_NEAR(triangle->frame.xmax, 6 / std::sqrt(3.0), 1e-12);

    // The arm is not a fixed share of the size: 1.5 of 5 is 30 percent, 4 of 20 is 20 percent.
    EXPECT_DOUBLE_EQ(cross_arm_width(5), 1.5);
    EXPECT_DOUBLE_EQ(cross_arm_width(20), 4);

    // No size: a default simple marker.
    const auto empty = Mr::simple_marker_to_cim(0, 0, red, 5, blue, 1, 0, 0, 0);
    // A size of 0 still yields one layer, so callers don't get an empty symbol.
    ASSERT_EQ(empty->get_layer_count(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<Cim::Simple_marker>(
                  std::dynamic_pointer_cast<Cim::Marker_layer>(empty->get_layer(0))->get_marker()),
        nullptr);
}

TEST(Simple_cim_builders_test, marker_outline)
{
    struct Case
    {
        Mr::Color fill;
        int outline_style;
        double outline_width;
        std::vector<int> layers;
        // 0 marks the cases without a stroke, and the stroke checks are skipped for them.
        double drawn_width;
    };
    // The outline is dropped for style 4 and for width 0. Its width is limited by the marker:
    // min(7, 9 / 3) = 3.
    const Case cases[] = {
        { red, 5, 1, { Cim::Symbol_layer::fill, Cim::Symbol_layer::stroke }, 1 },
        // Clamped to a third of the 9-point size.
        { red, 5, 7, { Cim::Symbol_layer::fill, Cim::Symbol_layer::stroke }, 3 },
        // A transparent marker keeps its outline.
        { clear, 5, 1, { Cim::Symbol_layer::stroke }, 1 },
        { red, 4, 1, { Cim::Symbol_layer::fill }, 0 },
        { red, 5, 0, { Cim::Symbol_layer::fill }, 0 },
    };
    for (const Case& c : cases) {
        const auto shape_symbol
            = marker_parts(Mr::simple_marker_to_cim(3, 9, c.fill, c.outline_style, blue, c.outline_width, 0, 0, 0))
                  .shape_symbol;
        // The sizes must match before the loop below may index both lists.
        ASSERT_EQ(shape_symbol->get_layer_count(), c.layers.size()) << c.outline_width;
        for (std::size_t i = 0; i < c.layers.size(); ++i)
            EXPECT_EQ(shape_symbol->get_layer(i)->layer_type(), c.layers[i]);
        if (c.drawn_width > 0) {
            // The stroke is the last layer, after the fill if there is one, so its index is 1 or
            // 0.
            const auto stroke
                = std::dynamic_pointer_cast<Cim::Stroke_layer>(shape_symbol->get_layer(c.layers.size() - 1));
            EXPECT_DOUBLE_EQ(stroke->get_stroke()->width, c.drawn_width);
            EXPECT_EQ(stroke->get_stroke()->color, blue.value);
        }
    }
}

TEST(Simple_cim_builders_test, line_layers_and_dash_templates)
{
    struct Case
    {
        Mr::Color color;
        int style;
        double width;
        std::size_t layers;
        std::vector<double> dashes;
    };
    // Dash lengths grow with the line width: style 0 at width 2 gives 4 on and 4 off. A dot is a
    // dash of 0.01 with a gap of 1.99, so dot and gap together take up 2 at width 1. Style 4, a
    // transparent colour and widths of 0 or less add no layer.
    const Case cases[] = {
        { red, 5, 1, 1, {} },
        { red, 0, 2, 1, { 4, 4 } },
        { red, 1, 1, 1, { 2, 2, 0.01, 1.99 } },
        { red, 2, 1, 1, { 2, 2, 0.01, 1.99, 0.01, 1.99 } },
        { red, 3, 1, 1, { 0.01, 1.99 } },
        { red, 4, 1, 0, {} },
        { clear, 5, 1, 0, {} },
        { red, 5, 0, 0, {} },
        { red, 5, -1, 0, {} },
    };
    for (const Case& c : cases) {
        auto symbol = Cim::Symbol::create();
        Mr::add_line_layer(c.color, *symbol, c.style, c.width);
        ASSERT_EQ(symbol->get_layer_count(), c.layers) << c.style << " " << c.width;
        // Without a layer there is nothing to look up, and the empty symbol is the whole
        // expectation.
        if (c.layers == 0)
            continue;
        const auto layer = std::dynamic_pointer_cast<Cim::Stroke_layer>(symbol->get_layer(0));
        EXPECT_EQ(layer->get_stroke()->width, c.width);
        EXPECT_EQ(layer->get_stroke()->capStyle, 1);
        EXPECT_EQ(layer->get_stroke()->joinStyle, 1);
        // A solid line has no dash effect at all, rather than one with an empty template.
        ASSERT_EQ(layer->get_geometric_effect_count(), c.dashes.empty() ? 0u : 1u);
        if (c.dashes.empty())
            continue;
        const auto effect = layer->get_geometric_effect(0);
        EXPECT_EQ(effect->type, Cim::Geometric_effect::dashes);
        // The effect keeps its parameters by index: the template is at 0 and an integer at 1.
        const auto dashes = effect->get_vector(0);
        ASSERT_EQ(dashes.size(), c.dashes.size());
        // Compared with a tolerance, as lengths such as 1.99 may come out of floating-point
        // arithmetic.
        for (std::size_t i = 0; i < dashes.size(); ++i)
            EXPECT_NEAR(dashes[i], c.dashes[i], 1e-12) << c.style << " " << i;
        EXPECT_EQ(effect->get_int(1), 1);
    }
}

TEST(Simple_cim_builders_test, fill_layers)
{
    for (int style = 0; style < 8; ++style) {
        auto symbol = Cim::Symbol::create();
        Mr::add_fill_layer(red, *symbol, style);
        // Style 5 means no fill, so the symbol stays empty.
        ASSERT_EQ(symbol->get_layer_count(), style == 5 ? 0u : 1u) << style;
        // Style 6 has a layer but is left out of the texture checks below, which are for the
        // hatched styles.
        if (style == 5 || style == 6)
            continue;
        const auto fill = std::dynamic_pointer_cast<Cim::Fill_layer>(symbol->get_layer(0));
        const auto pattern = std::dynamic_pointer_cast<Cim::Texture_pattern>(fill->get_pattern());
        ASSERT_NE(pattern, nullptr);
        const auto cell = std::dynamic_pointer_cast<Cim::Vector_marker>(pattern->get_marker());
        // The texture repeats a square-cut cell 7.5 wide. With a scale factor of 1, that width and
        // the stroke width of 1 hold as they are.
        EXPECT_DOUBLE_EQ(cell->frame.xmax - cell->frame.xmin, 7.5);
        EXPECT_DOUBLE_EQ(cell->get_scale_factor(), 1.0);
        const auto stroke
            = std::dynamic_pointer_cast<Cim::Stroke_layer>(cell->get_symbol(0)->get_layer(0))->get_stroke();
        EXPECT_EQ(stroke->width, 1.0);
        EXPECT_EQ(stroke->color, red.value);
    }
    // Style 6 gave a layer for red above; with a transparent colour it gives none.
    auto symbol = Cim::Symbol::create();
    Mr::add_fill_layer(clear, *symbol, 6);
    EXPECT_EQ(symbol->get_layer_count(), 0u);
}

TEST(Simple_cim_builders_test, round_half_away_from_zero_within_int)
{
    // Converting a double outside int's range is undefined in C++, so values beyond the limits
    // have to be clamped before the cast, and NaN needs an answer of its own, here 0.
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // Halves move away from zero on both sides: 2.5 gives 3 and -2.5 gives -3. At the edge,
    // 2147483646.5 rounds to exactly the largest int, while 2147483647.5 would be one more and is
    // clamped. Below zero, -2147483647.5 rounds to exactly the smallest int and -2147483648.5 is
    // clamped.
    const std::pair<double, int> cases[] = {
        { 2.5, 3 },
        { -2.5, -3 },
        { 2.49, 2 },
        { -0.4, 0 },
        // The largest that fits, the first that does not, infinity, NaN,
        // and the same below zero.
        { 2147483646.49, 2147483646 },
        { 2147483646.5, most },
        { 2147483647.5, most },
        { infinity, most },
        { std::nan(""), 0 },
        { -2147483647.5, least },
        { -2147483648.5, least },
        { -infinity, least },
    };
    for (const auto& [x, rounded] : cases)
        EXPECT_EQ(Mr::round_half_away(x), rounded) << x;
}

// A circle's vertex count grows with the root of its size: a service's size
// of 1.7e21 made the step 0 and the count infinite.
TEST(Simple_cim_builders_test, circle_markers_have_at_most_65536_vertices)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // For large sizes the count is close to π × √size. 4.35e8 gives about 65523.1, still under the
    // cap; 4.36e8 gives about 65598 and is cut to 65536. At 1.7e21 the step angle is lost in
    // double precision, so the cap has to cover that case as well.
    const std::pair<double, int> cases[] = {
        { 4.35e8, 65523 },
        { 4.36e8, 65536 },
        { 1.7e21, 65536 },
        { infinity, 65536 },
    };
    for (const auto& [size, vertices] : cases) {
        const auto parts = marker_parts(Mr::simple_marker_to_cim(0, size, red, 5, blue, 0, 0, 0, 0));
        ASSERT_NE(parts.shape, nullptr) << size;
        EXPECT_EQ(parts.shape->get_point_count(), vertices) << size;
    }
    // NaN and negative sizes are not above 0: the default simple marker.
    for (const double size : { std::nan(""), -1.0, -infinity }) {
        // The parts are empty because the default marker is not a vector marker; marker_parts
        // still checks that there is one layer.
        const auto parts = marker_parts(Mr::simple_marker_to_cim(0, size, red, 5, blue, 0, 0, 0, 0));
        EXPECT_EQ(parts.marker, nullptr) << size;
    }
}

TEST(Simple_cim_builders_test, text_layers)
{
    struct Case
    {
        bool bold, italic, underline, strikethrough;
        const char* style;
        std::uint32_t flags;
    };
    // The style name depends on bold and italic alone. Underline and strikethrough appear just in
    // the flags, so the name stays "Regular" for them.
    const Case cases[] = {
        { true, true, true, true, "Bold Italic",
            Cim::Text_layer::bold | Cim::Text_layer::italic | Cim::Text_layer::underline
                | Cim::Text_layer::strikethrough },
        { true, false, false, false, "Bold", Cim::Text_layer::bold },
        { false, true, false, false, "Italic", Cim::Text_layer::italic },
        { false, false, true, false, "Regular", Cim::Text_layer::underline },
        { false, false, false, true, "Regular", Cim::Text_layer::strikethrough },
    };
    for (const Case& c : cases) {
        Mr::Text_font_settings font;
        font.family = "DejaVu Sans";
        font.size = 12;
        font.bold = c.bold;
        font.italic = c.italic;
        font.underline = c.underline;
        font.strikethrough = c.strikethrough;
        Mr::Text_drawing_settings drawing;
        // A border wider than 0 is what adds the stroke layer to the glyphs below.
        drawing.border_size = 2;
        drawing.text_color = blue;
        drawing.border_color = red;
        drawing.angle = 30;
        auto symbol = Cim::Symbol::create();
        Mr::text_symbol_to_cim(*symbol, "Main St", font, drawing);
        ASSERT_EQ(symbol->get_layer_count(), 1u);
        const auto text = std::dynamic_pointer_cast<Cim::Text_layer>(symbol->get_layer(0));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, "Main St");
        EXPECT_EQ(text->fontFamilyName, "DejaVu Sans");
        EXPECT_EQ(text->get_font_style_name(), c.style);
        // Anti-aliasing is masked out, so the comparison holds whether or not that flag is set.
        EXPECT_EQ(text->text_flags & ~static_cast<std::uint32_t>(Cim::Text_layer::anti_aliased), c.flags) << c.style;
        EXPECT_EQ(text->get_height(), 12);
        EXPECT_EQ(text->angle, 30);
        ASSERT_NE(text->get_text_placement(), nullptr);
        EXPECT_EQ(text->get_text_placement()->type, Cim::Text_placement::point);
        // Fill of the text colour, then the border.
        const auto& glyphs = text->get_symbol();
        // The glyph symbol is separate from the outer symbol, which has the text layer as its one
        // layer.
        ASSERT_EQ(glyphs->get_layer_count(), 2u);
        EXPECT_EQ(glyphs->get_layer(0)->layer_type(), Cim::Symbol_layer::fill);
        // The stroke has the border size itself, 2, neither halved nor doubled.
        EXPECT_EQ(std::dynamic_pointer_cast<Cim::Stroke_layer>(glyphs->get_layer(1))->get_stroke()->width, 2);
    }
    // The layer's style keeps the drawing's vertical alignment.
    for (const int vertical : { 0, 1, 2, 3 }) {
        // A fresh settings object for each value, with the default font, so that the alignment is
        // the one thing that changes.
        Mr::Text_drawing_settings drawing;
        drawing.vertical_alignment = vertical;
        auto symbol = Cim::Symbol::create();
        Mr::text_symbol_to_cim(*symbol, "Main St", Mr::Text_font_settings(), drawing);
        const auto text = std::dynamic_pointer_cast<Cim::Text_layer>(symbol->get_layer(0));
        EXPECT_EQ(text->style.vertical_alignment, vertical);
    }
    // No border: the glyphs are filled only.
    EXPECT_EQ(Mr::text_fill_symbol(0, blue, red)->get_layer_count(), 1u);
    // With a border of 2 there would be two layers, but the transparent colour gets none.
    EXPECT_EQ(Mr::text_fill_symbol(2, clear, red)->get_layer_count(), 1u);
}

// A picture marker needs pixels and both sides; the aspect is made up by the
// x scale.
TEST(Simple_cim_builders_test, picture_markers)
{
    // 20 × 10 pixels, an aspect of 2, which the x scale below has to take into account.
    auto picture = Vexa_runtimecore::HAL::Image_ARGB_32::create(20, 10);
    EXPECT_EQ(Mr::make_picture_marker(picture, 10, 0, 0, 0, 0, 0, 0, 255), nullptr) << "zero height";
    EXPECT_EQ(Mr::make_picture_marker(picture, 0, 10, 0, 0, 0, 0, 0, 255), nullptr);
    // An image created without a size has no pixels, so valid sides alone are not enough.
    EXPECT_EQ(
        Mr::make_picture_marker(Vexa_runtimecore::HAL::Image_ARGB_32::create(), 10, 10, 0, 0, 0, 0, 0, 255), nullptr);
    // The symbol builder hands the refusal on: the caller gets null, not an empty symbol, and has
    // to check for it.
    EXPECT_EQ(Mr::picture_marker_to_cim(picture, 10, 0, 0, 0, 0, 0, 0, 255), nullptr);
    const auto marker = Mr::make_picture_marker(picture, 40, 10, 0, 0, 0, 0, 0, 128);
    ASSERT_NE(marker, nullptr);
    // The marker's size is the height asked for. At that height the picture would be 10 × 2 = 20
    // wide, so a width of 40 needs an x scale of 40 / 20 = 2.
    EXPECT_EQ(marker->size, 10);
    EXPECT_DOUBLE_EQ(marker->scaleX, 2.0);
    // The marker refers to the same image object, not to a copy.
    EXPECT_EQ(marker->get_image(), picture);
    // The envelope brings size, aspect and x scale together again: 10 × 2 × 2 = 40 wide and 10
    // high.
    const auto box = marker->query_envelope();
    EXPECT_NEAR(box.xmax - box.xmin, 40, 1e-9);
    EXPECT_NEAR(box.ymax - box.ymin, 10, 1e-9);
}


} // namespace simple_cim_builders_test
