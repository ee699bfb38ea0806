/*
 * Checks that layer ids count up from 0 within a process and that a copy keeps its source's id.
 */
#include "fixture_layers.h"
#include "support/Fresh_process.h"

#include <gtest/gtest.h>

namespace layer_ids_test {

using namespace Map_fixtures;

// The first layers of a process.
TEST(Layer_ids, count_from_zero_in_a_fresh_process_and_copies_share_them)
{
    if (run_in_fresh_process())
        return;
    Counting_layer first;
    Counting_layer second;
    Counting_layer third;
    EXPECT_EQ(first.id(), 0);
    EXPECT_EQ(second.id(), 1);
    EXPECT_EQ(third.id(), 2);
    Counting_layer copy(second);
    EXPECT_EQ(copy.id(), 1);
    Counting_layer fourth;
    // 3 and not 4: the copy used up no number.
    EXPECT_EQ(fourth.id(), 3);
}

} // namespace layer_ids_test
