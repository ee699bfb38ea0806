#pragma once

#include "geometry/base/Envelope_2D.h"
#include "map_renderer/tiles/Fade.h"
#include "map_renderer/tiles/Tile_key.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Kit {
class Bitmap;
}
namespace Vexa_runtimecore::HAL {
class Device;
class Texture;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

// One image tile of a tiled layer on its way to the screen: its extent in
// map units and key, the decoded image and then the texture made from it on
// the drawing thread, and the fade it appears with (from 0 over 0.25 s).
class Tile
{
public:
    // States the tile layer moves a tile through.
    static constexpr std::int32_t state_created = 0;
    static constexpr std::int32_t state_requested = 2;
    static constexpr std::int32_t state_image_ready = 3;
    static constexpr std::int32_t state_texture_ready = 4;
    static constexpr std::int32_t state_failed = 6;

    static std::shared_ptr<Tile> create(const Geometry::Envelope_2D& extent, const Tile_key& key);
    virtual ~Tile() = default;
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    // In state 3 with an image only (else false, nothing changes): makes
    // the texture, state 4, or state 6 when none could be made; the image
    // is dropped either way and the answer is true.
    bool create_texture(const std::shared_ptr<HAL::Device>& device);

    Fade& fade() { return m_fade; }
    const Fade& fade() const { return m_fade; }
    const Geometry::Envelope_2D& extent() const { return m_extent; }
    const Tile_key& key() const { return m_key; }
    // Records a tile of the next finer level that this one stands in for.
    void add_child_key(const Tile_key& child);
    std::int32_t state() const { return m_state; }
    void set_state(std::int32_t state) { m_state = state; }
    const std::shared_ptr<Kit::Bitmap>& image() const { return m_image; }
    void set_image(std::shared_ptr<Kit::Bitmap> image) { m_image = std::move(image); }
    const std::shared_ptr<HAL::Texture>& texture() const { return m_texture; }

private:
    Tile(const Geometry::Envelope_2D& extent, const Tile_key& key);

    Fade m_fade;
    Geometry::Envelope_2D m_extent;
    Tile_key m_key;
    std::int32_t m_state = state_created;
    std::shared_ptr<Kit::Bitmap> m_image;
    std::shared_ptr<HAL::Texture> m_texture;
};

} // namespace Vexa_runtimecore::Map_renderer
