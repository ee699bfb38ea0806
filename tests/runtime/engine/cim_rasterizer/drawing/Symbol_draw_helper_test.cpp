/*
 * Draws symbols through a helper that records its calls, then checks the matrices, placements,
 * overrides and image caching of the base class. The helper's public fields are set first and a
 * draw or query follows, after which the recorded lists are read. Changes to the device fields
 * take effect once device_dirty is set, because the device matrix is cached. Overrides alter the
 * shared symbol objects during a draw, so the tests also look at those objects afterwards.
 */
#include "Recording_draw_helper.h"
#include "support/cim_symbol_fixtures.h"

#include "cim_rasterizer/model/Geometric_effect.h"
#include "cim_rasterizer/model/Overrides.h"
#include "cim_rasterizer/model/Text_layer.h"
#include "geometry/base/vertex_semantics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace Symbol_draw_helper_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Cim_rasterizer;
using Testing::Recording_draw_helper;

constexpr double pi = 3.14159265358979323846;

void expect_maps(Symbol_draw_helper& helper, Geometry::Point_2D from, Geometry::Point_2D to)
{
    const auto mapped = helper.current_transformation().transform_xy(from.x, from.y);
    EXPECT_NEAR(mapped.x, to.x, 1e-12);
    EXPECT_NEAR(mapped.y, to.y, 1e-12);
}

TEST(Symbol_draw_helper, current_transformation_goes_from_symbol_space_to_device_pixels)
{
    Recording_draw_helper helper;
    // The defaults flip y and nothing else.
    expect_maps(helper, { 3, 4 }, { 3, -4 });

    helper.device_scale_x = 2;
    helper.device_scale_y = -2;
    helper.device_offset_x = 10;
    helper.device_offset_y = 20;
    // Without this flag the helper could go on using the device matrix built for the check above.
    helper.device_dirty = true;
    helper.reference_scale = 4;
    helper.origin_x = 1;
    helper.origin_y = 1;
    // D × S × O with an empty stack and no placement.
    expect_maps(helper, { 5, 9 }, { 12, 16 });

    // T first, then P, then the origin, the reference scale and the device.
    helper.push_transform(scaling(2, 2));
    // Point (1, 1) is scaled to (2, 2), placed at (102, 2), and taken from the origin to (101, 1).
    // Divided by the reference scale 4 it is (25.25, 0.25), and the device makes that 2 * 25.25 +
    // 10 = 60.5 and -2 * 0.25 + 20 = 19.5.
    helper.placement_matrix = translation(100, 0);
    expect_maps(helper, { 1, 1 }, { 60.5, 19.5 });
}

TEST(Symbol_draw_helper, device_matrix_is_rebuilt_only_when_dirty)
{
    Recording_draw_helper helper;
    // The first query builds the matrix and clears the flag.
    helper.device_transformation();
    EXPECT_FALSE(helper.device_dirty);
    helper.device_scale_x = 5;
    // Still the old scale, because the field changed without the flag being set.
    EXPECT_EQ(helper.device_transformation().xx, 1);
    helper.device_dirty = true;
    EXPECT_EQ(helper.device_transformation().xx, 5);
    // The result (0, 5) shows that scaling comes before the turn. Turning first would move (1, 0)
    // onto the y axis, whose scale has size 1.
    helper.device_rotation = pi / 2;
    helper.device_dirty = true;
    const auto turned = helper.device_transformation().transform_xy(1, 0);
    EXPECT_NEAR(turned.x, 0, 1e-12);
    EXPECT_NEAR(turned.y, 5, 1e-12);
}

TEST(Symbol_draw_helper, placement_for_reads_scale_angle_and_offset_from_the_matrix)
{
    // Rotation and uniform scale are multiplied together, so the placement has to separate them
    // again. The offset is written straight into the matrix.
    auto matrix = times(rotation(0.5), scaling(3, 3));
    matrix.xd = 7;
    matrix.yd = -2;
    const auto placement = Symbol_draw_helper::placement_for({ 1, 2 }, matrix, 0.25);
    EXPECT_EQ(placement.anchor.x, 1);
    EXPECT_EQ(placement.anchor.y, 2);
    EXPECT_NEAR(placement.scale, 3, 1e-12);
    // The matrix angle enters with its sign reversed and the extra angle is then added: -0.5 +
    // 0.25 = -0.25.
    EXPECT_NEAR(placement.angle, -0.5 + 0.25, 1e-12);
    EXPECT_EQ(placement.offset.x, 7);
    EXPECT_EQ(placement.offset.y, -2);
}

// Notes the marker and its rotation each time one is rasterised.
class Marker_watching_helper : public Recording_draw_helper
{
public:
    std::shared_ptr<Marker_image> rasterize_marker(const std::shared_ptr<Marker>& marker) override
    {
        // The rotation is copied now because the override is undone after the draw, when the
        // marker would show its old value again.
        seen.emplace_back(marker.get(), marker->rotation);
        return nullptr;
    }
    std::vector<std::pair<const Marker*, double>> seen;
};

TEST(Symbol_draw_helper, overrides_hold_for_one_draw_and_are_restored)
{
    const auto own = Testing::circle_marker(4);
    own->rotation = 10;
    auto markers = Testing::marker_layer(own);
    markers->primitive_name = "m";
    auto text = std::make_shared<Text_layer>();
    text->primitive_name = "t";
    text->text = "old";
    const auto symbol = Testing::symbol_of({ markers, text });

    // The rotations 10, 20 and 45 all differ, so the value seen tells whether the layer's own
    // marker, the replacement or the override was used.
    const auto replacement = Testing::circle_marker(6);
    replacement->rotation = 20;
    Overrides overrides;
    overrides.set_marker("m", replacement);
    overrides.set_double("m", Overrides::marker_rotation, 45);
    overrides.set_text("t", "new");
    overrides.set_double("", Overrides::symbol_rotation, 90);

    Marker_watching_helper helper;
    helper.draw_symbol(symbol, Testing::point(0, 0), &overrides);
    // The symbol rotation stays readable after the draw, unlike the layer values, which are put
    // back. The next draw without overrides resets it to 0.
    EXPECT_EQ(helper.override_rotation, 90);
    ASSERT_EQ(helper.seen.size(), 1u);
    EXPECT_EQ(helper.seen[0].first, replacement.get());
    EXPECT_EQ(helper.seen[0].second, 45);
    ASSERT_EQ(helper.texts.size(), 1u);
    EXPECT_EQ(helper.texts[0], "new");

    // Every marker keeps the rotation it had, and the layers their values.
    EXPECT_EQ(markers->get_marker(), own);
    EXPECT_EQ(own->rotation, 10);
    // The replacement belongs to the caller, so its rotation must be put back as well as that of
    // the original marker.
    EXPECT_EQ(replacement->rotation, 20);
    EXPECT_EQ(text->text, "old");

    helper.draw_symbol(symbol, Testing::point(0, 0), nullptr);
    EXPECT_EQ(helper.override_rotation, 0);
}

TEST(Symbol_draw_helper, a_marker_rotation_without_its_marker_entry_is_ignored)
{
    const auto own = Testing::circle_marker(4);
    own->rotation = 10;
    auto markers = Testing::marker_layer(own);
    markers->primitive_name = "m";
    Overrides overrides;
    // No marker is set for "m", so this entry has nothing to act on and the rasterizer sees the
    // marker's own 10.
    overrides.set_double("m", Overrides::marker_rotation, 45);
    Marker_watching_helper helper;
    helper.draw_symbol(Testing::symbol_of({ markers }), Testing::point(0, 0), &overrides);
    ASSERT_EQ(helper.seen.size(), 1u);
    EXPECT_EQ(helper.seen[0].second, 10);
}

TEST(Symbol_draw_helper, the_symbol_rotation_turns_the_point_shortcut)
{
    const auto symbol = Testing::symbol_of({ Testing::marker_layer(Testing::circle_marker(4)) });
    Overrides overrides;
    overrides.set_double("", Overrides::symbol_rotation, 90);
    Recording_draw_helper helper;
    // With images available, the point symbol is drawn as one image and the rotation has to arrive
    // in its placement.
    helper.rasterizes = true;
    helper.draw_symbol(symbol, Testing::point(3, 4), &overrides);
    helper.draw_symbol(symbol, Testing::point(3, 4), nullptr);
    ASSERT_EQ(helper.images.size(), 2u);
    // The override is given in degrees and the placement angle is in radians. The anchor stays at
    // the point passed in, before any device mapping.
    EXPECT_NEAR(helper.images[0].placement.angle, pi / 2, 1e-12);
    EXPECT_EQ(helper.images[0].placement.anchor.x, 3);
    EXPECT_EQ(helper.images[0].placement.anchor.y, 4);
    // The second draw has no overrides, so the earlier turn must not carry over.
    EXPECT_EQ(helper.images[1].placement.angle, 0);
}

TEST(Symbol_draw_helper, point_symbols_are_rasterised_once_per_helper)
{
    const auto symbol = Testing::symbol_of(
        { Testing::marker_layer(Testing::circle_marker(4)), Testing::marker_layer(Testing::circle_marker(2)) });
    struct Case
    {
        bool rasterizes;
        double symbol_scale;
        bool image_mode;
        int rasterizations;
        std::size_t images;
    };
    // Each case draws twice, which separates a cached image (1 request) from a repeated one (2
    // requests). A symbol image covers both marker layers, so two draws give 2 images and not 4.
    const Case cases[] = {
        { true, 1, false, 1, 2 }, // cached after the first draw
        { false, 1, false, 2, 0 }, // none made: asked again, drawn as vectors
        { true, 2, false, 0, 0 }, // scaled draws never use the images
        { true, 1, true, 0, 0 }, // nor do the helpers that make them
    };
    for (const auto& c : cases) {
        Recording_draw_helper helper;
        helper.rasterizes = c.rasterizes;
        helper.symbol_scale = c.symbol_scale;
        helper.image_mode = c.image_mode;
        for (int i = 0; i < 2; ++i)
            helper.draw_symbol(symbol, Testing::point(0, 0), nullptr);
        EXPECT_EQ(helper.symbol_rasterizations, c.rasterizations) << c.symbol_scale << c.image_mode;
        EXPECT_EQ(helper.images.size(), c.images);
        // Scaled draws and image-making helpers go straight to vectors: two layers in two draws
        // make 4 shapes, with no marker image requested either.
        if (c.symbol_scale != 1 || c.image_mode) {
            EXPECT_EQ(helper.marker_rasterizations, 0);
            EXPECT_EQ(helper.shapes.size(), 4u);
        }
        // Whichever way the symbol was drawn, what was pushed must have been popped, or the next
        // draw would start from leftover state.
        EXPECT_TRUE(helper.frames.empty() && helper.distance_scales.empty() && helper.stroke_scales.empty()
            && helper.transform_stack.empty());
    }
}

TEST(Symbol_draw_helper, prepare_geometry_divides_an_arrow_coordinate_by_the_arrow_width)
{
    auto arrow = std::make_shared<Geometric_effect>();
    arrow->type = 11;
    arrow->set_double(1, 2.0);
    auto stroke = Testing::solid_stroke(1, 0xFF000000);
    stroke->add_geometric_effect(arrow);
    const auto symbol = Testing::symbol_of({ stroke });
    Recording_draw_helper helper;
    // A value other than 1 shows that the reference scale enters the divisor together with the
    // arrow width.
    helper.reference_scale = 1.5;
    // A first coordinate of 0 leaves the second vertex at 7.0. With 6.0 the second vertex becomes
    // 6.0 / (2.0 * 1.5) = 2.0, so the quotient comes from the first vertex and replaces the 7.0.
    for (const double first : { 0.0, 6.0 }) {
        // A new line for each pass, since prepare_geometry changes the geometry in place.
        auto line = Testing::polyline({ { 0, 0 }, { 10, 0 } });
        line->add_attribute(Geometry::Semantics::extra_5);
        line->set_attribute(Geometry::Semantics::extra_5, 0, 0, first);
        line->set_attribute(Geometry::Semantics::extra_5, 1, 0, 7.0);
        helper.prepare_geometry(*symbol, *line);
        EXPECT_EQ(line->get_attribute_as_dbl(Geometry::Semantics::extra_5, 1, 0), first == 0 ? 7.0 : 2.0);
    }
}

} // namespace Symbol_draw_helper_test
