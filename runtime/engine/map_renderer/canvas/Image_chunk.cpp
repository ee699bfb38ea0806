/*
 * Takes one image block from pixels to texture: ensure_texture swaps the bitmap for a device
 * texture and starts the fade, and opacity derives the current value from the clock whenever it is
 * asked, so nothing has to advance the fade. A NaN fade start stands for a fade that has not
 * begun.
 */
#include "map_renderer/canvas/Image_chunk.h"

#include "hal/kit/Bitmap.h"
#include "hal/resources/Texture.h"
#include "hal/resources/Texture_description.h"
#include "map_renderer/display/Performance_counter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

std::shared_ptr<Image_chunk> Image_chunk::create(const Geometry::Envelope_2D& extent,
    std::shared_ptr<Kit::Bitmap> bitmap, std::int32_t generation, float start_opacity)
{
    // Written as a negated test so that NaN coordinates are refused too.
    if (!bitmap || !(extent.xmax > extent.xmin && extent.ymax > extent.ymin))
        return nullptr;
    return std::shared_ptr<Image_chunk>(new Image_chunk(extent, std::move(bitmap), generation, start_opacity));
}

Image_chunk::Image_chunk(const Geometry::Envelope_2D& extent, std::shared_ptr<Kit::Bitmap> bitmap,
    std::int32_t generation, float start_opacity)
    : m_extent(extent)
    , m_bitmap(std::move(bitmap))
    , m_generation(generation)
    , m_start_opacity(std::clamp(start_opacity, 0.0f, 1.0f))
    , m_fade_start(std::numeric_limits<double>::quiet_NaN())
{ }

void Image_chunk::start_fade()
{
    // Only the first call sets the time; later calls cannot restart a running fade.
    if (std::isnan(m_fade_start))
        m_fade_start = Performance_counter::seconds();
}

float Image_chunk::opacity() const
{
    if (m_start_opacity >= 1.0f || std::isnan(m_fade_start))
        return m_start_opacity;
    const double elapsed = Performance_counter::seconds() - m_fade_start;
    // The rate is fixed, not the duration: from 0 the fade takes 0.25 s, while from 0.5 it reaches
    // 0.9 after 0.1 s and 1 after 0.125 s.
    return static_cast<float>(std::min(1.0, m_start_opacity + elapsed / fade_seconds));
}

bool Image_chunk::ensure_texture(const std::shared_ptr<HAL::Device>& device)
{
    if (m_texture)
        return true;
    if (!m_bitmap)
        return false;
    // Row 0 of the bitmap is the top of the chunk, where the textured quad
    // samples t = 0: no flip.
    HAL::Texture_description description;
    description.width = m_bitmap->width();
    description.height = m_bitmap->height();
    description.flip = 0;
    m_texture = HAL::Texture::create(device, m_bitmap, description);
    if (!m_texture)
        return false;
    m_bitmap.reset();
    start_fade();
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
