#pragma once

#include "hal/image/Image_ARGB_32.h"

#include <array>
#include <cstdint>
#include <memory>

// An opaque image of one colour (bytes R, G, B, A) and one pixel of an image.
std::shared_ptr<Vexa_runtimecore::HAL::Image_ARGB_32> solid_image(
    int width, int height, std::array<std::uint8_t, 4> rgba = { 255, 0, 0, 255 });
std::array<std::uint8_t, 4> image_pixel(const Vexa_runtimecore::HAL::Image_ARGB_32& image, int x, int y);
