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
    // A label's text: graphics hide it with their labels as well as with
    // themselves.
    bool label_text() const { return label_text_; }
    void set_label_text(bool label_text) { label_text_ = label_text; }

protected:
    Text_sequence(std::shared_ptr<Texture_mosaic> texture_source, double origin_x, double origin_y, const Sort_key& key,
        std::uint32_t argb, int pick_id, int quad_count, double world_width);

private:
    std::shared_ptr<Texture_glyph> text_glyph_;
    bool label_text_ = false;
};

// A text sequence marked as a label's text.
bool is_label_text(const Sequence& sequence);

} // namespace Vexa_runtimecore::Map_renderer
