/*
 * Builds and reads back test images as tightly packed rows of four-byte pixels.
 */
#include "mosaic_images.h"

#include "hal/kit/Bitmap.h"

#include <algorithm>

using Vexa_runtimecore::HAL::Image_ARGB_32;

std::shared_ptr<Image_ARGB_32> solid_image(int width, int height, std::array<std::uint8_t, 4> rgba)
{
    auto image = Image_ARGB_32::create(width, height);
    std::uint8_t* pixels = image->bitmap()->pixels();
    for (int i = 0; i < width * height; ++i)
        std::copy(rgba.begin(), rgba.end(), pixels + 4 * i);
    return image;
}

std::array<std::uint8_t, 4> image_pixel(const Image_ARGB_32& image, int x, int y)
{
    // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. Coordinates are not
    // range-checked.
    const std::uint8_t* pixel = image.bitmap()->pixels() + (y * image.width() + x) * 4;
    return { pixel[0], pixel[1], pixel[2], pixel[3] };
}
