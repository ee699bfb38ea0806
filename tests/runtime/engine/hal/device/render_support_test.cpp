/*
 * Checks the small helpers for rendering: the index of the highest set bit, the scaling of an
 * envelope, and the extension query when no context is current. The bit test compares a few edge
 * values and then many random ones against the compiler's own count of leading zeros.
 */
#include "hal/device/render_support.h"

#include "geometry/base/Envelope_2D.h"
#include "hal/device/gl_extensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace render_support_test {

using namespace Vexa_runtimecore::HAL;
using Vexa_runtimecore::Geometry::Envelope_2D;

TEST(highest_set_bit, answers_the_index_of_the_top_bit)
{
    const struct
    {
        std::uint32_t v;
        int bit;
    } cases[]
        = { { 0, -1 }, { 1, 0 }, { 2, 1 }, { 3, 1 }, { 255, 7 }, { 256, 8 }, { 0x80000000u, 31 }, { 0xFFFFFFFFu, 31 } };
    for (const auto& c : cases)
        EXPECT_EQ(highest_set_bit(c.v), c.bit) << c.v;

    std::mt19937 random(130);
    for (int i = 0; i < 10000; ++i) {
        // Every bit length equally often.
        const std::uint32_t v = (random() | 0x80000000u) >> (random() % 32);
        // v is at least 1, since bit 31 is set before a shift of at most 31. __builtin_clz needs
        // that, as its result for 0 is undefined. For 256 it gives 23, and 31 - 23 is 8.
        ASSERT_EQ(highest_set_bit(v), 31 - __builtin_clz(v)) << v;
    }
}

// In the first case the centre is (5, 10): the half width 5 becomes 2.5 and the half height 10
// becomes 20, giving 2.5 to 7.5 and -10 to 30.
TEST(scale_envelope, scales_about_the_centre)
{
    const struct
    {
        Envelope_2D envelope;
        double fx;
        double fy;
        Envelope_2D scaled;
    } cases[] = {
        { { 0, 0, 10, 20 }, 0.5, 2, { 2.5, -10, 7.5, 30 } },
        // Negative factors mirror about the centre, bounds swapped back.
        { { 0, 0, 10, 20 }, -0.5, -2, { 2.5, -10, 7.5, 30 } },
        { { -4, 2, 4, 6 }, 0, 1, { 0, 2, 0, 6 } },
    };
    for (const auto& c : cases) {
        Envelope_2D envelope = c.envelope;
        scale_envelope(envelope, c.fx, c.fy);
        EXPECT_EQ(envelope.xmin, c.scaled.xmin);
        EXPECT_EQ(envelope.ymin, c.scaled.ymin);
        EXPECT_EQ(envelope.xmax, c.scaled.xmax);
        EXPECT_EQ(envelope.ymax, c.scaled.ymax);
    }
}

TEST(scale_envelope, empty_and_invalid_results_are_empty)
{
    Envelope_2D empty;
    scale_envelope(empty, 2, 2);
    EXPECT_TRUE(empty.is_empty());

    Envelope_2D envelope(0, 0, 10, 20);
    // A NaN factor on one axis empties the whole envelope, although the other factor is valid.
    scale_envelope(envelope, std::numeric_limits<double>::quiet_NaN(), 1);
    EXPECT_TRUE(envelope.is_empty());
}

TEST(has_gl_extension, is_false_without_a_current_context)
{
    EXPECT_FALSE(has_gl_extension("GL_OES_element_index_uint"));
}

} // namespace render_support_test
