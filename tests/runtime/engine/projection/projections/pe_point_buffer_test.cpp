// The growable point buffer of the region builders: a ring routed over the
// poles more often than its first room allows keeps every point, in order.

#include "projection/projections/pe_point_buffer.h"

#include <gtest/gtest.h>

TEST(Pe_point_buffer, grows_past_its_room_and_keeps_order)
{
    Pe_point_buffer buffer;
    ASSERT_TRUE(buffer.reserve(2920));
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(buffer.push(i, -i));
    ASSERT_EQ(buffer.size(), 5000);
    buffer.remove(0);
    buffer.remove(2919);
    ASSERT_EQ(buffer.size(), 4998);
    EXPECT_EQ(buffer.x(0), 1.0);
    EXPECT_EQ(buffer.x(2918), 2919.0);
    EXPECT_EQ(buffer.x(2919), 2921.0);
    EXPECT_EQ(buffer.y(4997), -4999.0);
    Pe_point_buffer copy;
    ASSERT_TRUE(copy.assign(buffer));
    ASSERT_EQ(copy.size(), 4998);
    EXPECT_EQ(copy.y(2919), -2921.0);
}
