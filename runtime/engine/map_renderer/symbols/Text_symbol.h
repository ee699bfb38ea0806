#pragma once

#include "labeling/text/Text_font.h"
#include "map_renderer/symbols/Marker_symbol.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

class Skia_font;
class Text_layout;

// A string drawn at a point ("vexaTS"): font, colours, a border (halo), a
// background, alignments, angle and offsets. Its width and height stay 15.
// The extent of the unrotated text is measured lazily and kept until a
// change marks it stale (setters of the text, the font and the placing
// properties) or the display resolution changes; colour setters keep it.
class Text_symbol : public Marker_symbol
{
public:
    Text_symbol();
    Text_symbol(std::string text, const Text_font& font, const Text_properties& properties);

    // From another text symbol only: every marker field, the text, font,
    // properties, the measured extent and the shared layout, font and
    // glyph data.
    void assign(const Symbol& other) override;
    void read_json(Common::JSON_parser& parser) override;
    std::string write_json() const override;
    std::shared_ptr<Symbol> clone() const override;
    // Points around the anchor: the measured extent rotated by the angle
    // (clockwise, y up) and moved by the offsets. A label along a line
    // measures its placed glyphs, not the straight text's box.
    Geometry::Envelope_2D envelope() override;
    // Also drops the cached font.
    void invalidate() override;
    // One text layer, stored under both indices.
    void to_cim_symbol(int index) override;
    void set_width(float) override { }
    void set_height(float) override { }

    const std::string& text() const { return text_; }
    const Text_font& font_record() const { return font_; }
    const Text_properties& properties() const { return properties_; }
    std::int32_t serial() const { return serial_; }
    void* glyph_data() const { return glyph_data_; }
    void set_glyph_data(void* data) { glyph_data_ = data; }

    void set_text(const std::string& text);
    void set_font(const Text_font& font);
    void set_font_family(const std::string& family);
    void set_font_size(float size);
    void set_bold(bool on);
    void set_italic(bool on);
    void set_underline(bool on);
    void set_strike_through(bool on);
    void set_anti_aliased(bool on);
    void set_text_properties(const Text_properties& properties);
    void set_horizontal_alignment(std::int32_t alignment);
    void set_vertical_alignment(std::int32_t alignment);
    void set_border_line_size(float size);
    void set_right_to_left(bool on);
    // Also the base colour.
    void set_text_color(Color color);
    void set_border_line_color(Color color);
    void set_background_color(Color color);

    // The font at scale 1, from the font cache; kept until invalidate.
    std::shared_ptr<Skia_font> font();
    // The layout the text is drawn with: the one set, else the one the text
    // needs; kept until the text changes.
    std::shared_ptr<const Text_layout> layout();
    // Another layout, shared (a label's along a line, which places each
    // glyph on its own); null goes back to the text's own. A text change
    // drops it.
    void set_layout(std::shared_ptr<const Text_layout> layout);
    // The box of `text` in this symbol's font and placing at the display
    // resolution, times `scale`; empty for a scale that is negative or not
    // a number.
    Geometry::Envelope_2D measure_text(double scale, const std::string& text);
    // Whether the extent will be measured again by the next envelope.
    bool extent_is_stale() const;

protected:
    Text_symbol(int type, std::string text, const Text_font& font, const Text_properties& properties);
    Text_symbol(const Text_symbol& other) = delete;

private:
    // The members of the "font" object at the parser's value.
    void read_font(Common::JSON_parser& parser);
    void set_style_flag(std::int32_t flag, bool on);
    // The extent is measured again at the next envelope.
    void mark_extent();
    // The unrotated extent in points for `scale` points per pixel.
    Geometry::Envelope_2D measure_extent(double scale);
    void changed(bool marks_extent);

    std::string text_;
    Text_font font_;
    Text_properties properties_;
    std::int32_t serial_;
    double extent_scale_;
    Geometry::Envelope_2D extent_;
    std::shared_ptr<const Text_layout> layout_;
    std::shared_ptr<Skia_font> cached_font_;
    void* glyph_data_ = nullptr;
};

} // namespace Vexa_runtimecore::Map_renderer
