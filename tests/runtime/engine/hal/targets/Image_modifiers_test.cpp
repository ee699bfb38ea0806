/*
 * Checks the 256-entry lookup table that Image_modifiers builds from brightness, contrast, gamma
 * and three curves, along with its dirty and neutral flags. One test pins a few hand-worked bytes,
 * and another compares whole tables with reference_byte, a separate statement of the formula,
 * under random settings. In that comparison an input byte goes through its channel's curve first
 * and the formula second. The flag tests clear dirty themselves, since a new object starts dirty
 * and reading the table does not clear it.
 */
#include "hal/targets/Image_modifiers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace Vexa_runtimecore::HAL;

namespace {

// Output byte of one input byte under the settings: the formula as written
// down for the table, value by value.
std::uint8_t reference_byte(float brightness, float contrast, float gamma, std::uint8_t input)
{
    float b = brightness < -100 ? -100 : brightness > 100 ? 100 : brightness;
    // Scales ±100 to ±0.5, so full brightness raises black to 0.5 and leaves white at 1, while
    // -100 lowers white to 0.5 and leaves black at 0.
    b *= 0.005F;
    const float low = b < 0 ? 0.0F : b;
    const float high = b < 0 ? 1.0F + b : 1.0F;
    // The upper bound is 99 because at 100 the angle below would reach a quarter turn, where the
    // tangent has its pole. At 0 the slope is 1, at -100 it is 0.
    const float k = contrast < -100 ? -100 : contrast > 99 ? 99 : contrast;
    const float slope = float(std::tan(double((k * 0.01F + 1.0F) * 0.7853982F)));
    const float g = gamma < -100 ? -100 : gamma > 100 ? 100 : gamma;
    const float exponent = std::pow(4.0F, -g * 0.01F);
    const float v = float(input) / 255.0F;
    float y = ((1.0F - v) * low + v * high - 0.5F) * slope + 0.5F;
    // Clamped before the power: a negative base with a fractional exponent would give NaN.
    y = y < 0 ? 0 : y > 1 ? 1 : y;
    return std::uint8_t(std::floor(std::pow(y, exponent) * 255.0F + 0.5F));
}

// Channel 0 of table entry i.
int entry(Image_modifiers& modifiers, int i)
{
    return modifiers.lookup_table()[std::size_t(i) * 4];
}

} // namespace

TEST(Image_modifiers, starts_neutral_and_dirty_with_the_identity_table)
{
    Image_modifiers modifiers;
    EXPECT_TRUE(modifiers.is_dirty());
    EXPECT_TRUE(modifiers.is_neutral());
    const auto table = modifiers.lookup_table();
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 4; ++c)
            ASSERT_EQ(table[std::size_t(i * 4 + c)], c == 3 ? 255 : i) << i << ", " << c;
    EXPECT_TRUE(modifiers.is_dirty()) << "reading keeps dirty";
}

TEST(Image_modifiers, maps_the_bytes_the_settings_name)
{
    struct Case
    {
        float brightness, contrast, gamma;
        int input, output;
    };
    // Two rows traced: brightness 100 takes 0 to 0.5, and floor(127.5 + 0.5) is 128. Gamma 100
    // gives the exponent 0.25, so 64 / 255 becomes about 0.708, which is 180.
    for (const Case& c : std::vector<Case> {
             { 100, 0, 0, 0, 128 },
             { 100, 0, 0, 255, 255 },
             { -100, 0, 0, 255, 128 },
             { -100, 0, 0, 0, 0 },
             { 0, -100, 0, 0, 128 },
             { 0, -100, 0, 255, 128 },
             { 0, 0, 100, 64, 180 },
             { 0, 0, -100, 128, 16 },
         }) {
        Image_modifiers modifiers;
        modifiers.set_brightness(c.brightness);
        modifiers.set_contrast(c.contrast);
        modifiers.set_gamma(c.gamma);
        EXPECT_EQ(entry(modifiers, c.input), c.output)
            << c.brightness << ", " << c.contrast << ", " << c.gamma << ": " << c.input;
    }
    // Beyond the range the bounds act.
    Image_modifiers beyond;
    Image_modifiers at_99;
    beyond.set_contrast(500);
    at_99.set_contrast(99);
    EXPECT_EQ(beyond.lookup_table(), at_99.lookup_table());
    EXPECT_FALSE(beyond.is_neutral());
}

TEST(Image_modifiers, marks_dirty_only_for_a_change_and_always_for_curves)
{
    Image_modifiers modifiers;
    modifiers.clear_dirty();
    modifiers.set_brightness(0);
    modifiers.set_contrast(0);
    modifiers.set_gamma(0);
    EXPECT_FALSE(modifiers.is_dirty());
    modifiers.set_brightness(20);
    EXPECT_TRUE(modifiers.is_dirty());
    modifiers.clear_dirty();
    modifiers.set_brightness(20);
    EXPECT_FALSE(modifiers.is_dirty());

    // Three curves of 256 bytes, one after the other. They map each byte to itself, so dirty here
    // comes from the call and not from a changed result.
    std::vector<std::uint8_t> identity(768);
    for (std::size_t i = 0; i < identity.size(); ++i)
        identity[i] = std::uint8_t(i % 256);
    modifiers.set_curves(identity.data());
    EXPECT_TRUE(modifiers.is_dirty());
}

TEST(Image_modifiers, agrees_with_the_formula_for_random_settings_and_curves)
{
    std::mt19937 random(132);
    // Reaches past ±100 so that the clamps are exercised too.
    std::uniform_real_distribution<float> setting(-150.0F, 150.0F);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 50; ++round) {
        Image_modifiers modifiers;
        const float brightness = setting(random);
        const float contrast = setting(random);
        const float gamma = setting(random);
        std::vector<std::uint8_t> curves(768);
        for (auto& value : curves)
            value = std::uint8_t(byte(random));
        modifiers.set_brightness(brightness);
        modifiers.set_contrast(contrast);
        modifiers.set_gamma(gamma);
        modifiers.set_curves(curves.data());
        const auto table = modifiers.lookup_table();
        for (std::size_t i = 0; i < 256; ++i) {
            for (std::size_t c = 0; c < 3; ++c)
                ASSERT_EQ(table[i * 4 + c], reference_byte(brightness, contrast, gamma, curves[c * 256 + i]))
                    << brightness << ", " << contrast << ", " << gamma << ", entry " << i << ", curve " << c;
            ASSERT_EQ(table[i * 4 + 3], 255);
        }
    }
}
