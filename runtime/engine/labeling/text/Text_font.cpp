/*
 * Copies a text symbol's settings into the records that fonts work with, and converts between font
 * descriptions and cache keys. Hash and packed word come from `Font_description::make`, so key and
 * description cannot disagree on them.
 */
#include "labeling/text/Text_font.h"

#include "hal/device/display_dpi.h"

namespace Vexa_runtimecore::Map_renderer {

Cim_rasterizer::Text_style Text_properties::style() const
{
    Cim_rasterizer::Text_style style;
    style.horizontal_alignment = horizontal_alignment;
    style.vertical_alignment = vertical_alignment;
    style.outline_width = border_line_size;
    style.text_color = text_color;
    style.outline_color = border_line_color;
    style.reserved = background_color;
    style.right_to_left = right_to_left;
    return style;
}

Font_description Font_key::description() const
{
    Font_description description;
    description.family = family;
    description.size = pixel_size;
    description.flags = style_flags;
    // The signed and unsigned casts keep all 32 bits, so key and description convert back and
    // forth without loss.
    description.name_hash = static_cast<std::int32_t>(family_hash);
    description.packed_key = static_cast<std::int32_t>(packed);
    return description;
}

Font_key make_font_key(const Text_font& font, double scale)
{
    // Computed in double and narrowed once: at 96 dpi and 72 points per inch, 15 points at scale 2
    // give 40 pixels.
    const auto pixel_size
        = static_cast<float>(static_cast<double>(HAL::display_dpi()) / HAL::points_per_inch() * font.size * scale);
    // Bits above the low five are dropped, so they cannot make two keys differ.
    const Font_description description = Font_description::make(font.family, pixel_size, font.style_flags & 0x1F);
    Font_key key;
    key.family = description.family;
    key.pixel_size = description.size;
    key.style_flags = description.flags;
    key.family_hash = static_cast<std::uint32_t>(description.name_hash);
    key.packed = static_cast<std::uint32_t>(description.packed_key);
    return key;
}

} // namespace Vexa_runtimecore::Map_renderer
