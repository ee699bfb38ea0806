#pragma once

#include "geometry/base/Envelope_2D.h"

#include <cstdint>
#include <limits>
#include <memory>

namespace Vexa_runtimecore::HAL {
class Device;
class Texture;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Kit {
class Bitmap;
} // namespace Vexa_runtimecore::Kit

namespace Vexa_runtimecore::Map_renderer {

// One 256 × 256 pixel block of a georeferenced image, fading in from its
// start opacity over a quarter second of the graphics clock once its texture
// exists. The pixels are dropped once they are on the device.
class Image_chunk
{
public:
    static constexpr int size = 256;
    static constexpr double fade_seconds = 0.25;

    // Null without a bitmap or for an extent of zero width or height.
    static std::shared_ptr<Image_chunk> create(const Geometry::Envelope_2D& extent, std::shared_ptr<Kit::Bitmap> bitmap,
        std::int32_t generation, float start_opacity);

    // Starts the fade (when the chunk is first shown).
    void start_fade();
    // At least 1 once fully shown; the start opacity before the fade starts.
    float opacity() const;
    bool is_shown() const { return opacity() >= 1.0f; }

    // Makes the texture from the pixels, drops them and starts the fade;
    // false without pixels or when the device makes no texture (tried
    // again next frame).
    bool ensure_texture(const std::shared_ptr<HAL::Device>& device);
    const std::shared_ptr<HAL::Texture>& texture() const { return m_texture; }
    // For the disposer, which frees it on the drawing thread.
    std::shared_ptr<HAL::Texture> take_texture() { return std::move(m_texture); }

    const Geometry::Envelope_2D& extent() const { return m_extent; }
    const std::shared_ptr<Kit::Bitmap>& bitmap() const { return m_bitmap; }
    std::int32_t generation() const { return m_generation; }
    // Its pixels are out of date: any later rendering of its place replaces
    // it, even a snapshot of a drawing still in progress.
    void invalidate() { m_generation = std::numeric_limits<std::int32_t>::max(); }

private:
    Image_chunk(const Geometry::Envelope_2D& extent, std::shared_ptr<Kit::Bitmap> bitmap, std::int32_t generation,
        float start_opacity);

    Geometry::Envelope_2D m_extent;
    std::shared_ptr<Kit::Bitmap> m_bitmap;
    std::shared_ptr<HAL::Texture> m_texture;
    std::int32_t m_generation;
    float m_start_opacity;
    // Graphics clock seconds; NaN until the fade starts.
    double m_fade_start;
};

} // namespace Vexa_runtimecore::Map_renderer
