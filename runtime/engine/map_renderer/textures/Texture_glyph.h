#pragma once

#include "map_renderer/textures/Glyph_key.h"

#include <memory>

namespace Vexa_runtimecore::Map_renderer {

class Texture_mosaic;

// One image placed in an atlas. While it is being made the box is the
// image's content box in bitmap pixels (y down: bottom from the maximum y,
// top from the minimum); once placed it is in atlas pixels with y up,
// relative to the anchor, and the s/t fields are the texture coordinates of
// its edges.
class Texture_glyph
{
public:
    explicit Texture_glyph(const Glyph_key& glyph_key);
    virtual ~Texture_glyph() = default;

    // left 0, top 0, right w, bottom h, anchor (0, 0), image size w × h.
    static std::shared_ptr<Texture_glyph> from_size(const Glyph_key& key, double w, double h);
    // left min x, top min y, right max x, bottom max y, as given.
    static std::shared_ptr<Texture_glyph> from_box(const Glyph_key& key, double min_x, double min_y, double max_x,
        double max_y, double anchor_x, double anchor_y, double image_w, double image_h);

    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
    float anchor_x = 0;
    float anchor_y = 0;
    float s_left = 0;
    float s_right = 0;
    float t_bottom = 0;
    float t_top = 0;
    // -1 until placed.
    float width = -1;
    float height = -1;
    // The producer's pixel size; placement overwrites the width.
    float image_width = 0;
    float image_height = 0;
    Glyph_key key;
    // The atlas that holds the glyph, set by placement.
    std::weak_ptr<Texture_mosaic> mosaic;
};

} // namespace Vexa_runtimecore::Map_renderer
