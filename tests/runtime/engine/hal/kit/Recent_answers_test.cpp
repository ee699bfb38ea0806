#include "hal/kit/Recent_answers.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Recent_answers_test {

using Vexa_runtimecore::Kit::Recent_answers;

// Each slot keeps the last key stored in it; the one key whose tag wraps is
// never found.
TEST(Recent_answers, a_slot_answers_for_its_last_key_only)
{
    Recent_answers<float> recent;
    EXPECT_EQ(recent.find(0), nullptr);
    EXPECT_EQ(recent.find(0xFFFFFFFFu), nullptr);
    recent.store(5, 1.5f);
    ASSERT_NE(recent.find(5), nullptr);
    EXPECT_EQ(*recent.find(5), 1.5f);
    EXPECT_EQ(recent.find(261), nullptr); // same slot, another key
    recent.store(261, 2.5f);
    EXPECT_EQ(recent.find(5), nullptr);
    EXPECT_EQ(*recent.find(261), 2.5f);
    recent.store(0xFFFFFFFFu, 3.5f);
    EXPECT_EQ(recent.find(0xFFFFFFFFu), nullptr);
    recent.store(0, 4.5f);
    EXPECT_EQ(*recent.find(0), 4.5f);
    recent.clear();
    EXPECT_EQ(recent.find(0), nullptr);
}

} // namespace Recent_answers_test
