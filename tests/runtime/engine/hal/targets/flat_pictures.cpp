/*
 * Builds the one-colour bitmaps and small textures that the renderer tests draw, so that every
 * sample has a known value.
 */
#include "targets/flat_pictures.h"

#include "hal/kit/Bitmap.h"
#include "hal/resources/Texture.h"

#include <algorithm>

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::HAL;

std::shared_ptr<Kit::Bitmap> flat_bitmap(int width, int height, Rgba colour)
{
    auto bitmap = std::make_shared<Kit::Bitmap>();
    bitmap->allocate(width, height);
    // Four bytes per pixel with no padding between rows, so one index covers the whole bitmap.
    for (int i = 0; i < width * height; ++i)
        std::copy(colour.begin(), colour.end(), bitmap->pixels() + i * 4);
    return bitmap;
}

std::shared_ptr<Texture> flat_texture(const std::shared_ptr<Device>& device, Rgba colour)
{
    Texture_description description;
    description.width = 4;
    description.height = 4;
    description.filter = 0;
    return Texture::create(device, flat_bitmap(4, 4, colour), description);
}
