#include "map_renderer/canvas/Render_properties.h"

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
    EXPECT_TRUE(std::isnan(request->resolution) && std::isnan(request->scale) && std::isnan(request->world_width));
    EXPECT_TRUE(request->image_extent.is_empty());
    EXPECT_EQ(request->width, 0);
    EXPECT_FALSE(request->partial_update);
    EXPECT_FALSE(request->sandwich);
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
