// Map x brought into the world of a map that wraps round.

#include "map_renderer/graphics_layers/wrap_x.h"

#include <gtest/gtest.h>

namespace wrap_x_test {

namespace Mr = Vexa_runtimecore::Map_renderer;

TEST(wrap_x, lands_in_the_central_world)
{
    struct Case
    {
        double x;
        double world_width;
        double wrapped;
    };
    const Case cases[] = {
        { 270, 360, -90 },
        { -270, 360, 90 },
        { 180, 360, 180 },
        { 900, 360, -180 },
        { -1000, 360, 80 },
        { 270, 0, 270 },
        { 270, -360, 270 },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Mr::wrap_x(c.x, c.world_width), c.wrapped) << c.x << " in " << c.world_width;
}

} // namespace wrap_x_test
