/*
 * Checks the life of a canvas render request: its state changes, the map regions it has to redraw
 * and the way a newer request is folded into one that has not started. Most region tests build
 * their requests through one helper, which attaches an image sandwich and sets the regions at one
 * map unit a pixel, so map coordinates can be read as pixels. The last test covers the reset of a
 * pooled canvas item.
 */
#include "map_renderer/canvas/Render_properties.h"

#include "map_renderer/canvas/Image_sandwich.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Render_properties_test {

using namespace Vexa_runtimecore::Map_renderer;
using Request = Canvas_layer::Render_properties;

TEST(Render_properties, state_operations_follow_the_request_lifecycle)
{
    // From each state: the answer of start, cancel, complete and the state after.
    struct Case
    {
        Request::State from;
        bool (Request::*operation)();
        bool answer;
        Request::State to;
    };
    // Repeating start while running or complete when complete still answers true, but a second
    // cancel answers false. A request that was never started cannot complete, and canceled and
    // complete are final.
    const Case cases[] = {
        { Request::state_new, &Request::start, true, Request::state_running },
        { Request::state_running, &Request::start, true, Request::state_running },
        { Request::state_canceled, &Request::start, false, Request::state_canceled },
        { Request::state_complete, &Request::start, false, Request::state_complete },
        { Request::state_new, &Request::cancel, true, Request::state_canceled },
        { Request::state_running, &Request::cancel, true, Request::state_canceled },
        { Request::state_canceled, &Request::cancel, false, Request::state_canceled },
        { Request::state_complete, &Request::cancel, false, Request::state_complete },
        { Request::state_new, &Request::complete, false, Request::state_new },
        { Request::state_running, &Request::complete, true, Request::state_complete },
        { Request::state_canceled, &Request::complete, false, Request::state_canceled },
        { Request::state_complete, &Request::complete, true, Request::state_complete },
    };
    for (const auto& c : cases) {
        const auto request = Request::create();
        // Each state is reached through the public operations. Running comes first for the
        // canceled and complete cases too, because complete is refused on a new request.
        if (c.from != Request::state_new)
            request->start();
        if (c.from == Request::state_canceled)
            request->cancel();
        if (c.from == Request::state_complete)
            request->complete();
        ASSERT_EQ(request->state(), c.from);
        EXPECT_EQ(((*request).*c.operation)(), c.answer) << "from " << c.from;
        EXPECT_EQ(request->state(), c.to) << "from " << c.from;
        EXPECT_EQ(request->is_canceled(), c.to == Request::state_canceled);
    }
}

TEST(Render_properties, a_new_request_has_no_geometry_yet)
{
    const auto request = Request::create();
    // NaN marks geometry that is not set yet. It compares unequal even to itself, so the check
    // needs isnan rather than an equality.
    EXPECT_TRUE(std::isnan(request->resolution) && std::isnan(request->scale) && std::isnan(request->world_width));
    EXPECT_TRUE(request->image_extent.is_empty());
    EXPECT_EQ(request->width, 0);
    EXPECT_FALSE(request->partial_update);
    EXPECT_FALSE(request->sandwich);
}

using Vexa_runtimecore::Geometry::Envelope_2D;

void expect_envelope(const Envelope_2D& e, double xmin, double ymin, double xmax, double ymax)
{
    EXPECT_DOUBLE_EQ(e.xmin, xmin);
    EXPECT_DOUBLE_EQ(e.ymin, ymin);
    EXPECT_DOUBLE_EQ(e.xmax, xmax);
    EXPECT_DOUBLE_EQ(e.ymax, ymax);
}

// A pending request over (0, 0, 1000, 1000) at one map unit a pixel.
std::shared_ptr<Request> pending(std::size_t layers, std::vector<Envelope_2D> dirty)
{
    auto request = Request::create();
    // With a resolution of 1 the 1000 by 1000 extent matches the image size. The last argument of
    // set_regions is the world width; 0 leaves the regions without repeats.
    request->resolution = 1;
    request->width = 1000;
    request->height = 1000;
    request->sandwich = std::make_shared<Request::Image_sandwich>(1000, 1000, layers);
    request->set_regions(std::move(dirty), { 0, 0, 1000, 1000 }, { 500, 500 }, 0);
    return request;
}

TEST(Render_properties, intersects_needs_more_than_the_border_and_a_dirty_area)
{
    const auto request = pending(1, { { 0, 0, 100, 100 } });
    // The box is 120 pixels a side, so part of it is left once the border is taken off, and that
    // part still overlaps the dirty area from 0 to 100.
    EXPECT_TRUE(request->intersects({ -60, -60, 60, 60 }));
    // 51.2 pixels a side or less shrinks to nothing.
    EXPECT_FALSE(request->intersects({ 10, 10, 61, 61 }));
    EXPECT_FALSE(request->intersects({}));
    // Overlapping the request but none of its dirty areas.
    EXPECT_FALSE(request->intersects({ 400, 400, 900, 900 }));
}

TEST(Render_properties, merge_folds_a_newer_request_into_a_pending_one)
{
    const auto older = pending(2, { { 0, 0, 300, 300 }, { 0, 0, 100, 100 } });
    older->sandwich->set_opacity(1, 0.25f);
    older->sandwich->set_layer_image(0, false, nullptr);
    const auto newer = pending(2, { { 600, 600, 700, 700 } });
    newer->width = 800;
    ASSERT_TRUE(older->merge(*newer));
    // The pending request survives but takes the newer one's size and sandwich. What the older
    // sandwich had gathered must be carried across: the opacity of slot 1 is kept, and slot 0,
    // whose image had been set, is flagged as merged.
    EXPECT_EQ(older->width, 800);
    EXPECT_EQ(older->sandwich, newer->sandwich);
    EXPECT_EQ(older->sandwich->slot(1).opacity, 0.25f);
    EXPECT_TRUE(older->sandwich->slot(0).merged);
    // The 100-pixel rect is dropped, the 300-pixel one kept.
    ASSERT_EQ(older->dirty_list.size(), 2u);
    // Surviving older areas come first and the newer ones follow. The newer rect is also 100
    // pixels a side and stays, so the dropping applies to the older list.
    expect_envelope(older->dirty_list[0], 0, 0, 300, 300);
    expect_envelope(older->dirty_list[1], 600, 600, 700, 700);
}

TEST(Render_properties, merge_is_refused_once_rendering_or_with_another_layer_count)
{
    const auto running = pending(2, { { 0, 0, 300, 300 } });
    running->start();
    // The layer counts match here, so the running state alone causes the refusal. Below, neither
    // request has started and the counts 2 and 3 differ.
    auto newer = pending(2, {});
    EXPECT_FALSE(running->merge(*newer));
    const auto other_count = pending(2, {});
    newer = pending(3, {});
    EXPECT_FALSE(other_count->merge(*newer));
}

TEST(Render_properties, dirty_areas_covering_most_of_the_extent_become_the_extent)
{
    // 0.8 of the extent in two rects.
    const auto older = pending(1, { { 0, 0, 1000, 400 } });
    // Each request alone covers 0.4 of the extent; only the combined list is large enough to be
    // replaced by the whole extent.
    const auto newer = pending(1, { { 0, 400, 1000, 800 } });
    ASSERT_TRUE(older->merge(*newer));
    ASSERT_EQ(older->dirty_list.size(), 1u);
    expect_envelope(older->dirty_list[0], 0, 0, 1000, 1000);
    ASSERT_EQ(older->extents.size(), 1u);
}

TEST(Render_properties, wrap_regions_move_into_the_central_world_and_repeat_across_the_date_line)
{
    const auto request = Request::create();
    request->set_regions({ { 170, 0, 190, 10 }, { 190, 0, 200, 10 } }, { -180, -90, 180, 90 }, { 0, 0 }, 360);
    // The first rect crosses the date line at 180, so it stays at 170 to 190 and is repeated 360
    // lower at -190 to -170. The second lies wholly beyond 180 and is only moved, from 190..200 to
    // -170..-160. That makes three extents from two rects, each with the offset that was added to
    // its x.
    ASSERT_EQ(request->extents.size(), 3u);
    expect_envelope(request->extents[0].envelope, 170, 0, 190, 10);
    EXPECT_EQ(request->extents[0].offset.x, 0);
    expect_envelope(request->extents[1].envelope, -190, 0, -170, 10);
    EXPECT_EQ(request->extents[1].offset.x, -360);
    expect_envelope(request->extents[2].envelope, -170, 0, -160, 10);
    EXPECT_EQ(request->extents[2].offset.x, -360);
    EXPECT_EQ(request->world_width, 360);
}

TEST(Canvas_layer_item, clear_resets_every_field)
{
    Canvas_layer::Item item;
    item.offset = { 1, 2 };
    item.extent = { 0, 0, 1, 1 };
    item.angle = 30;
    item.selected = true;
    item.clear();
    EXPECT_TRUE(std::isnan(item.offset.x) && std::isnan(item.offset.y));
    EXPECT_TRUE(item.extent.is_empty());
    EXPECT_FALSE(item.geometry || item.symbol);
    EXPECT_EQ(item.angle, 0.0f);
    EXPECT_FALSE(item.selected);
}

} // namespace Render_properties_test
