#pragma once

#include "map_renderer/sequences/Point_sequence.h"

namespace Vexa_runtimecore::Map_renderer {

// A point sequence whose quads show a rendered text image. The image is
// made for this text alone, so when the sequence goes away and nothing but
// the atlas table still holds the glyph, the glyph is given back to the
// textures manager.
class Text_sequence : public Point_sequence
{
public:
    // Reserves four vertices for each of the quads announced; the text
    // glyph stays empty until the builder sets it.
    static std::shared_ptr<Text_sequence> create(std::shared_ptr<Texture_mosaic> texture_source, double origin_x,
        double origin_y, const Sort_key& key, std::uint32_t argb, int pick_id, int quad_count, double world_width);
    ~Text_sequence() override;

    int type() const override { return text_type; }

    const std::shared_ptr<Texture_glyph>& text_glyph() const { return text_glyph_; }
    void set_text_glyph(std::shared_ptr<Texture_glyph> glyph) { text_glyph_ = std::move(glyph); }

protected:
    Text_sequence(std::shared_ptr<Texture_mosaic> texture_source, double origin_x, double origin_y, const Sort_key& key,
        std::uint32_t argb, int pick_id, int quad_count, double world_width);

private:
    std::shared_ptr<Texture_glyph> text_glyph_;
};

} // namespace Vexa_runtimecore::Map_renderer
