/*
 * Builds glyph records that are not yet placed: both factories fill in the box and the image size,
 * narrowed from double to float, and leave the texture coordinates, the placed size and the atlas
 * link at their defaults for placement to set.
 */
#include "map_renderer/textures/Texture_glyph.h"

namespace Vexa_runtimecore::Map_renderer {

Texture_glyph::Texture_glyph(const Glyph_key& glyph_key)
    : key(glyph_key)
{ }

std::shared_ptr<Texture_glyph> Texture_glyph::from_size(const Glyph_key& key, double w, double h)
{
    auto glyph = std::make_shared<Texture_glyph>(key);
    // Left, top and the anchor keep their default of 0.
    glyph->right = static_cast<float>(w);
    glyph->bottom = static_cast<float>(h);
    glyph->image_width = static_cast<float>(w);
    glyph->image_height = static_cast<float>(h);
    return glyph;
}

std::shared_ptr<Texture_glyph> Texture_glyph::from_box(const Glyph_key& key, double min_x, double min_y, double max_x,
    double max_y, double anchor_x, double anchor_y, double image_w, double image_h)
{
    auto glyph = std::make_shared<Texture_glyph>(key);
    // The values are stored unchecked and unordered, so the caller must pass minimum and maximum
    // correctly.
    glyph->left = static_cast<float>(min_x);
    glyph->top = static_cast<float>(min_y);
    glyph->right = static_cast<float>(max_x);
    glyph->bottom = static_cast<float>(max_y);
    glyph->anchor_x = static_cast<float>(anchor_x);
    glyph->anchor_y = static_cast<float>(anchor_y);
    glyph->image_width = static_cast<float>(image_w);
    glyph->image_height = static_cast<float>(image_h);
    return glyph;
}

} // namespace Vexa_runtimecore::Map_renderer
