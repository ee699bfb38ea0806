/*
 * Makes tiles with a fade that starts at opacity 0, and turns a tile's image into a texture at
 * most once per image, since the state moves on and the image goes.
 */
#include "map_renderer/tiles/Tile.h"

#include "hal/kit/Bitmap.h"
#include "hal/resources/Texture.h"

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr double fade_in_seconds = 0.25;

} // namespace

Tile::Tile(const Geometry::Envelope_2D& extent, const Tile_key& key)
    : m_extent(extent)
    , m_key(key)
{
    m_fade.reset(0.0f, fade_in_seconds);
}

std::shared_ptr<Tile> Tile::create(const Geometry::Envelope_2D& extent, const Tile_key& key)
{
    // make_shared cannot reach the private constructor.
    return std::shared_ptr<Tile>(new Tile(extent, key));
}

void Tile::add_child_key(const Tile_key& child)
{
    Map_renderer::add_child_key(m_key, child);
}

bool Tile::create_texture(const std::shared_ptr<HAL::Device>& device)
{
    if (!m_image || m_state != state_image_ready)
        return false;
    HAL::Texture_description description;
    description.dimension = 1;
    description.usage = 1;
    description.wrap = 0;
    description.mipmap_mode = 0;
    description.flip = 0;
    description.width = m_image->width();
    description.height = m_image->height();
    description.last_word = 1;
    m_texture = HAL::Texture::create(device, m_image, description);
    // A true answer means that the image was used up, not that a texture exists; the state tells
    // the two outcomes apart.
    m_state = m_texture ? state_texture_ready : state_failed;
    m_image.reset();
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
