#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>

using Rgba = std::array<std::uint8_t, 4>;

// Each channel within 1 of the expected one: the GPU rounds its products.
inline void expect_rgba_near(const Rgba& actual, const Rgba& expected, const char* what = "")
{
    for (int i = 0; i < 4; ++i)
        EXPECT_LE(std::abs(int(actual[i]) - int(expected[i])), 1)
            << what << " channel " << i << ": " << int(actual[i]) << " for " << int(expected[i]);
}
