/*
 * Draws small frames on the calling thread and checks the resulting pixels, so results can be read
 * as soon as draw returns. The renderer asks the layer for items once for each world offset, draws
 * them into a 32 × 32 bitmap, merges that into the request's sandwich and hands the picture over
 * when the last slot is done. The layer records the regions of each pass and the renderer the
 * bitmaps it is given. Sizes in the tests follow from 96 DPI and one map unit a pixel, where three
 * points are four pixels.
 */
#include "map_renderer/canvas/Canvas_renderer.h"

#include "common/errors/Common_exceptions.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "hal/device/display_dpi.h"
#include "hal/kit/Bitmap.h"
#include "map_renderer/canvas/Image_sandwich.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/symbols/Simple_fill_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

namespace Canvas_renderer_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Map_renderer;
using Geometry::Envelope_2D;
using Request = Canvas_layer::Render_properties;

// Draws one line (red, 3 points) across map y 0, and records the anchor
// envelopes of every pass.
class Line_layer : public Canvas_layer
{
public:
    Line_layer()
        : Canvas_layer(nullptr)
    { }

    void draw_items(Item::Queue& queue, const Render_properties&, const std::vector<Envelope_2D>& regions) override
    {
        // Recorded before the early return, so that passes also counts calls in which the layer
        // draws nothing.
        passes.push_back(regions);
        if (!draws)
            return;
        const auto item = queue.acquire();
        if (band) {
            // Map y -1 to 1, no caps.
            auto area = std::make_shared<Geometry::Polygon>();
            // Two map units high around y 0, so the band fills pixel rows 15 and 16 exactly, with
            // no partly covered edge.
            area->start_path(from, -1);
            area->line_to(from, 1);
            area->line_to(to, 1);
            area->line_to(to, -1);
            auto fill = std::make_shared<Simple_fill_symbol>();
            fill->set_color(colour);
            item->geometry = area;
            item->symbol = fill;
        } else {
            auto line = std::make_shared<Geometry::Polyline>();
            line->start_path(from, 0);
            line->line_to(to, 0);
            item->geometry = line;
            item->symbol = std::make_shared<Simple_line_symbol>(colour, width, Simple_line_symbol::solid);
        }
        item->selected = selected;
        queue.submit(item);
    }
    // Has to agree with the flag set on the item, as the layer reports here whether a selection
    // exists at all.
    bool has_selection() const override { return selected; }

    bool draws = true;
    bool selected = false;
    bool band = false;
    // The default ends lie far outside the 32-unit frame, which keeps the line's ends and caps out
    // of the picture.
    double from = -1000;
    double to = 1000;
    Color colour { 255, 0, 0, 255 };
    float width = 3.0f;
    // One entry for each call of draw_items, holding the anchor envelopes that pass was given.
    std::vector<std::vector<Envelope_2D>> passes;
};

// Separates whole images from partial updates, so a test can tell which way a picture was
// delivered; hand_overs counts both. No lock is needed, as draw delivers on the calling thread.
class Recording_renderer : public Canvas_renderer
{
public:
    std::shared_ptr<Kit::Bitmap> shown;
    std::shared_ptr<Kit::Bitmap> parts;
    int hand_overs = 0;

protected:
    void set_image(const std::shared_ptr<Kit::Bitmap>& image, const Envelope_2D&) override
    {
        shown = image;
        ++hand_overs;
    }
    void update_image_parts(const std::shared_ptr<Kit::Bitmap>& image, const Envelope_2D&,
        const std::vector<Envelope_2D>&, std::int32_t, double) override
    {
        parts = image;
        ++hand_overs;
    }
};

// A 32 × 32 frame over (-16, -16, 16, 16) at one map unit a pixel.
std::shared_ptr<Request> frame(std::size_t layers)
{
    auto request = Request::create();
    request->width = 32;
    request->height = 32;
    request->resolution = 1;
    request->scale = 1000;
    // No world wrapping by default; the tests of world copies set their own width and extents.
    request->world_width = 0;
    request->half_size = { 16, 16 };
    request->reference_offset = { 0, 0 };
    request->image_extent = { -16, -16, 16, 16 };
    request->extents.push_back({ request->image_extent, { 0, 0 } });
    request->dirty_list.push_back(request->image_extent);
    // As many slots as layers: with one, a single draw completes the frame, with two the first
    // draw leaves it open.
    request->sandwich = std::make_shared<Request::Image_sandwich>(32, 32, layers);
    return request;
}

struct Renderer : ::testing::Test
{
    // The DPI is shared by the whole process and other tests change it, so it is set again before
    // each test here.
    void SetUp() override { HAL::set_display_dpi(96, 72); }
    Canvas_renderer::Draw_request request_for(std::shared_ptr<Request> properties, std::int32_t index = 0)
    {
        return { std::move(properties), renderer, layer, index };
    }
    std::shared_ptr<Recording_renderer> renderer = std::make_shared<Recording_renderer>();
    std::shared_ptr<Line_layer> layer = std::make_shared<Line_layer>();
};

TEST_F(Renderer, draws_the_items_into_a_bitmap_and_completes_the_request)
{
    const auto properties = frame(1);
    renderer->draw(request_for(properties));
    ASSERT_TRUE(renderer->shown);
    EXPECT_EQ(renderer->hand_overs, 1);
    EXPECT_EQ(properties->state(), Request::state_complete);
    // Map y 0 is row 16; three points at 96 DPI are four pixels.
    const auto alpha = [&](int x, int y) { return renderer->shown->pixels()[(y * 32 + x) * 4 + 3]; };
    // Four pixels centred on the boundary between rows 15 and 16 cover rows 14 to 17. The rows
    // checked as empty, 12 and 19, keep a row's distance from the edges.
    for (int row = 14; row < 18; ++row)
        EXPECT_EQ(alpha(5, row), 255) << row;
    EXPECT_EQ(alpha(5, 12), 0);
    EXPECT_EQ(alpha(5, 19), 0);
    EXPECT_EQ(alpha(5, 3), 0);
}

TEST_F(Renderer, refuses_bad_requests_before_allocating_and_leaves_canceled_ones_alone)
{
    for (const auto& [width, height] : { std::pair { 0, 32 }, std::pair { 32, -1 } }) {
        const auto properties = frame(1);
        properties->width = width;
        properties->height = height;
        try {
            renderer->draw(request_for(properties));
            FAIL() << "drew " << width << " × " << height;
        } catch (const Common::Invalid_argument_exception& e) {
            EXPECT_EQ(e.message(), "Invalid bitmap dimensions.");
        }
        // The size is refused before the layer is asked for anything.
        EXPECT_TRUE(layer->passes.empty());
    }
    const auto huge = frame(1);
    // 2^15 × 2^14 is 2^29 pixels, or 2^31 bytes at four bytes each, one more than a signed 32-bit
    // integer holds. Both sides are positive, so this fails with a different exception than a zero
    // or negative side.
    huge->width = 1 << 15;
    huge->height = 1 << 14;
    EXPECT_THROW(renderer->draw(request_for(huge)), Common::Internal_error_exception);

    const auto canceled = frame(1);
    canceled->cancel();
    // A canceled request is no error: draw returns quietly, with the slot neither merged nor given
    // an image.
    renderer->draw(request_for(canceled));
    EXPECT_FALSE(canceled->sandwich->slot(0).merged || canceled->sandwich->slot(0).image);
    EXPECT_EQ(renderer->hand_overs, 0);

    Canvas_renderer::Draw_request orphan { frame(1), renderer, {}, 0 };
    EXPECT_THROW(renderer->draw(orphan), Common::Null_value_exception);
}

TEST_F(Renderer, wrapped_extents_are_drawn_in_offset_order_y_first)
{
    const auto properties = frame(1);
    properties->world_width = 360;
    properties->extents.clear();
    // Given out of order on purpose. Sorting by y and then x puts -360 first, then the two at 360,
    // and last the one with y offset 10, although its x offset of 0 lies between the others.
    properties->extents.push_back({ { 0, 0, 1, 1 }, { 0, 10 } });
    properties->extents.push_back({ { 2, 0, 3, 1 }, { 360, 0 } });
    properties->extents.push_back({ { 4, 0, 5, 1 }, { -360, 0 } });
    properties->extents.push_back({ { 6, 0, 7, 1 }, { 360, 0 } });
    renderer->draw(request_for(properties));
    // Anchor envelopes reach one pixel (one map unit here) past each extent.
    ASSERT_EQ(layer->passes.size(), 3u);
    EXPECT_DOUBLE_EQ(layer->passes[0].front().xmin, 4 - 1);
    // Extents with the same offset share one pass and keep the order in which they were added: x 2
    // before x 6.
    ASSERT_EQ(layer->passes[1].size(), 2u);
    EXPECT_DOUBLE_EQ(layer->passes[1][0].xmin, 2 - 1);
    EXPECT_DOUBLE_EQ(layer->passes[1][1].xmin, 6 - 1);
    EXPECT_DOUBLE_EQ(layer->passes[2].front().xmin, 0 - 1);
}

TEST_F(Renderer, the_last_layer_that_drew_nothing_hands_over_its_transparent_bitmap)
{
    const auto properties = frame(2);
    properties->partial_update = true;
    layer->draws = false;
    renderer->draw(request_for(properties, 0));
    // The other slot is still open, so nothing is handed over yet.
    EXPECT_EQ(renderer->hand_overs, 0);
    renderer->draw(request_for(properties, 1));
    // The second draw closes the frame. The picture goes out although no item was drawn, and as a
    // partial update because the request asked for one.
    ASSERT_TRUE(renderer->parts);
    EXPECT_EQ(renderer->parts->pixels()[3], 0);
    EXPECT_EQ(properties->state(), Request::state_complete);
}

int alpha_at(const Kit::Bitmap& bitmap, int x, int y)
{
    return bitmap.pixels()[(y * bitmap.width() + x) * 4 + 3];
}

TEST_F(Renderer, selected_items_glow_in_the_selection_colour_alike_drawn_or_played_back)
{
    std::vector<std::shared_ptr<Kit::Bitmap>> drawn;
    // The four pictures are stored as direct plain, direct selected, recorded plain and recorded
    // selected, which is why the comparison at the end pairs i with i + 2.
    for (const bool display_list : { false, true }) {
        for (const bool selected : { false, true }) {
            layer->selected = selected;
            layer->set_uses_display_list(display_list);
            renderer->draw(request_for(frame(1)));
            ASSERT_TRUE(renderer->shown);
            const auto& image = *renderer->shown;
            // The line covers rows 14 to 17; the glow of 7 points (ten
            // pixels) reaches beyond, yellow.
            EXPECT_EQ(alpha_at(image, 5, 10) > 0, selected) << display_list;
            if (selected) {
                // Row 10 lies four rows above the line, so any colour there comes from the glow
                // alone. The glow may be translucent, hence red is compared with green instead of
                // with 255.
                const std::uint8_t* glow = image.pixels() + (10 * 32 + 5) * 4;
                EXPECT_EQ(glow[0], glow[1]) << "red and green alike";
                EXPECT_EQ(glow[2], 0) << "no blue";
            }
            EXPECT_EQ(image.pixels()[(15 * 32 + 5) * 4], 255) << "the line stays red";
            drawn.push_back(renderer->shown);
        }
    }
    // Recorded and played back, the frame is the one drawn at once.
    for (std::size_t i : { 0, 1 })
        EXPECT_EQ(std::memcmp(drawn[i]->pixels(), drawn[i + 2]->pixels(), drawn[i]->byte_size()), 0) << i;
}

TEST(Canvas_layer_highlight, the_default_selection_colour_is_opaque_yellow)
{
    Line_layer layer;
    // Read from the high byte down, the value is alpha, blue, green, red; red in the lowest byte
    // is what makes it yellow.
    EXPECT_EQ(layer.highlight_colour(), 0xFF00FFFFu);
}

TEST_F(Renderer, each_world_copy_draws_only_its_own_world)
{
    // A world 64 units wide, the frame over x 16 to 48 across its east edge
    // at 32: the western half of the line shows east of the date line.
    const auto properties = frame(1);
    properties->world_width = 64;
    properties->reference_offset = { 32, 0 };
    properties->image_extent = { 16, -16, 48, 16 };
    // Splits the frame at the date line: x 16 to 32 belongs to the world itself, and 32 to 48 is
    // the copy shifted by 64, whose own x runs from -32 to -16.
    properties->set_regions({ properties->image_extent }, properties->image_extent, { 32, 0 }, 64);
    layer->band = true;
    layer->from = -32;
    layer->to = 32;
    // Half transparent, so that an overlap shows: 128 drawn over 128 gives about 192, well outside
    // the tolerance of 1. The band is used because a line's caps would reach across the date line.
    layer->colour = Color(255, 0, 0, 128);
    renderer->draw(request_for(properties));
    ASSERT_TRUE(renderer->shown);
    // One pass for the world itself and one for its shifted copy.
    EXPECT_EQ(layer->passes.size(), 2u);
    // Rows 15 and 16: translucent once, never twice.
    for (int x = 0; x < 32; ++x) {
        EXPECT_NEAR(alpha_at(*renderer->shown, x, 15), 128, 1) << x;
        EXPECT_NEAR(alpha_at(*renderer->shown, x, 16), 128, 1) << x;
    }
}

TEST(Canvas_renderer_scales, dpi_reference_scale_and_antialiasing)
{
    HAL::set_display_dpi(96, 72);
    struct Case
    {
        float layer_dpi;
        double reference, scale;
        double pixels_per_point, ratio;
        bool antialias;
    };
    // Pixels per point use the smaller of layer and display DPI: a layer at 300 on a 96 display
    // stays at 96 / 72, one at 48 drops to 48 / 72. The ratio is reference over scale, so 10000 /
    // 1000 is 10, while 10000 / 100 is cut from 100 to 15.
    for (const auto& c : { Case { 0, 0, 1000, 96.0 / 72, 1, true }, Case { 300, 0, 1000, 96.0 / 72, 1, true },
             Case { 48, 0, 1000, 48.0 / 72, 1, true }, Case { 0, 10000, 1000, 96.0 / 72, 10, true },
             Case { 0, 10000, 100, 96.0 / 72, 15, true } }) {
        Line_layer layer;
        layer.set_dpi(c.layer_dpi);
        layer.set_reference_scale(c.reference);
        Request request;
        request.scale = c.scale;
        request.resolution = 2;
        const auto scales = Canvas_renderer::symbol_scales(layer, request);
        EXPECT_DOUBLE_EQ(scales.pixels_per_point, c.pixels_per_point) << c.layer_dpi;
        EXPECT_DOUBLE_EQ(scales.reference_scale_ratio, c.ratio) << c.reference << " at " << c.scale;
        // Map units per point multiply all three factors. For the fourth case that is 4/3 × 10 ×
        // 2, about 26.7.
        EXPECT_DOUBLE_EQ(scales.units_per_point, c.pixels_per_point * c.ratio * 2);
        EXPECT_EQ(scales.antialias, c.antialias);
    }
    // On a 300 DPI display, anti-aliasing is off until the layer's own DPI brings the effective
    // value down to 240. Mode 1 then turns it off regardless of DPI.
    HAL::set_display_dpi(300, 72);
    Line_layer layer;
    Request request;
    EXPECT_FALSE(Canvas_renderer::symbol_scales(layer, request).antialias);
    layer.set_dpi(240);
    EXPECT_TRUE(Canvas_renderer::symbol_scales(layer, request).antialias);
    layer.set_render_mode(1);
    EXPECT_FALSE(Canvas_renderer::symbol_scales(layer, request).antialias);
    // Restores the process-wide DPI for whatever test runs next.
    HAL::set_display_dpi(96, 72);
}

} // namespace Canvas_renderer_test
