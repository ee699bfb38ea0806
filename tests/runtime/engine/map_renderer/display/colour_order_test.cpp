#include "map_renderer/display/colour_order.h"

#include <gtest/gtest.h>

namespace colour_order_test {

using namespace Vexa_runtimecore::Map_renderer;

// The order is process-wide: the test puts back the order it found.
TEST(colour_order, the_first_conversion_keeps_and_a_swap_exchanges_red_and_blue)
{
    const Colour_order found = colour_order();
    set_colour_order(Colour_order::unset);
    EXPECT_EQ(convert_colour_order(0xC0FF3800u), 0xC0FF3800u);
    EXPECT_EQ(colour_order(), Colour_order::keep);

    set_colour_order(Colour_order::swap);
    EXPECT_EQ(convert_colour_order(0xC0FF3800u), 0xC00038FFu);
    EXPECT_EQ(convert_colour_order(0x11223344u), 0x11443322u);
    EXPECT_EQ(colour_order(), Colour_order::swap);
    set_colour_order(found);
}

} // namespace colour_order_test
