#pragma once

#include "hal/kit/Paint.h"
#include "labeling/text/Layout_engine_font.h"
#include "labeling/text/Physical_font.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Kit {
class Typeface;
} // namespace Vexa_runtimecore::Kit

namespace Vexa_runtimecore::Map_renderer {

// The font of the text stack over a system typeface of the 2D kit: glyphs,
// metrics and tables for layout, and glyph runs drawn with the kit's paint.
class Skia_font : public Layout_engine_font, public Physical_font
{
public:
    // The face the description asked fontconfig for.
    struct Typeface_request
    {
        std::string family; // at most 31 UTF-16 units of the description's family
        int weight = 400;
        bool italic = false;
    };

    // A font over the typeface the description names, or the kit's default
    // typeface when there is none.
    static std::shared_ptr<Skia_font> create(const Font_description& description);
    // A font over the given typeface (the default typeface when null).
    static std::shared_ptr<Skia_font> create(
        const Font_description& description, std::shared_ptr<const Kit::Typeface> typeface);

    // The request made from a description: the family cut to 31 UTF-16 units
    // (never inside a surrogate pair), weight 700 for bold, italic.
    static Typeface_request typeface_request(const Font_description& description);

    // Tables above this many bytes are refused as empty.
    static constexpr std::size_t max_table_bytes = std::size_t { 16 } << 20;

    std::uint16_t char_to_glyph(std::uint32_t code_point) const override;
    Glyph_metrics glyph_metrics(std::uint32_t glyph) const override;
    std::vector<std::uint8_t> table_bytes(std::uint32_t tag) const override;

    std::shared_ptr<Kit::Bitmap> rasterize_glyph(std::uint32_t glyph, const Cim_rasterizer::Text_style& style,
        std::int32_t flags, float margin_x, float margin_y) const override;
    void record_glyphs(Display_list& list, const Cim_rasterizer::Text_style& style, std::int32_t flags, float x,
        float y, const std::uint32_t* glyphs, const float* positions, bool positioned, std::int32_t count,
        int key) const override;
    void paint_glyphs(Kit::Canvas& canvas, const Cim_rasterizer::Text_style& style, std::int32_t flags, float x,
        float y, const std::uint32_t* glyphs, const float* positions, bool positioned,
        std::int32_t count) const override;

    const Kit::Paint& paint() const { return paint_; }

protected:
    Skia_font(const Font_description& description, std::shared_ptr<const Kit::Typeface> typeface);

    // Reads the typeface's table into `out` (`size` bytes); the bytes read,
    // 0 on failure.
    virtual std::size_t read_table(std::uint32_t tag, std::uint8_t* out, std::size_t size) const;

private:
    Kit::Paint paint_;
};

} // namespace Vexa_runtimecore::Map_renderer
