#pragma once

#include "cim_rasterizer/model/Text_style.h"
#include "labeling/text/Font_description.h"

#include <cstdint>
#include <string>

namespace Vexa_runtimecore::Map_renderer {

// A text symbol's font: family, size in points and style flags (the
// Font_description flags; anti-aliased by default).
struct Text_font
{
    std::string family;
    float size = 15;
    std::int32_t style_flags = Font_description::anti_aliased;

    friend bool operator==(const Text_font& a, const Text_font& b)
    {
        return a.family == b.family && a.size == b.size && a.style_flags == b.style_flags;
    }
    friend bool operator!=(const Text_font& a, const Text_font& b) { return !(a == b); }
};

// How a text symbol places and colours its text. Alignments are the text
// symbol's codes (Text_style's); colours are four bytes red, green, blue,
// alpha with red in the low bits. The border is drawn only when its colour
// has alpha.
struct Text_properties
{
    std::int32_t horizontal_alignment = Cim_rasterizer::Text_style::center;
    std::int32_t vertical_alignment = Cim_rasterizer::Text_style::middle;
    float border_line_size = 0; // points
    std::uint32_t text_color = 0xFF000000u;
    std::uint32_t border_line_color = 0xFFFFFFFFu;
    std::uint32_t background_color = 0;
    bool right_to_left = false;

    // The record the fonts draw with.
    Cim_rasterizer::Text_style style() const;

    friend bool operator==(const Text_properties& a, const Text_properties& b)
    {
        return a.horizontal_alignment == b.horizontal_alignment && a.vertical_alignment == b.vertical_alignment
            && a.border_line_size == b.border_line_size && a.text_color == b.text_color
            && a.border_line_color == b.border_line_color && a.background_color == b.background_color
            && a.right_to_left == b.right_to_left;
    }
    friend bool operator!=(const Text_properties& a, const Text_properties& b) { return !(a == b); }
};

// What the font cache finds a text symbol's font by: pixel size, style bits
// 0 to 4, the family's FNV-1a hash and the packed word (the low 9 bits of
// trunc(pixel size × 2) at bits 18 to 26, the style bits at 27 to 31).
struct Font_key
{
    std::string family;
    float pixel_size = 0;
    std::int32_t style_flags = 0;
    std::uint32_t family_hash = 0;
    std::uint32_t packed = 0;

    Font_description description() const;
};

// The key of the font at the scale: pixel size = size × display dpi ÷
// points per inch × scale.
Font_key make_font_key(const Text_font& font, double scale);

} // namespace Vexa_runtimecore::Map_renderer
