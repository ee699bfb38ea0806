// The texture keys the sequence factory files its glyphs under.
#include "map_renderer/pipeline/Sequence_factory.h"

#include "common/errors/Common_exceptions.h"
#include "hal/image/Image_ARGB_32.h"
#include "hal/kit/md5.h"
#include "labeling/text/Font_description.h"
#include "map_renderer/pipeline/points_to_pixels.h"
#include "map_renderer/symbols/Picture_fill_symbol.h"
#include "map_renderer/symbols/Picture_marker_symbol.h"
#include "map_renderer/symbols/Simple_line_symbol.h"
#include "map_renderer/symbols/Simple_marker_symbol.h"
#include "map_renderer/symbols/Symbol.h"
#include "map_renderer/symbols/Text_symbol.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Writes the low byte first by shifting, so the layout is the same on machines of either byte
// order: 0x1234 is stored as 0x34, 0x12. The caller has to leave room for at + 1.
void put_16(Glyph_key& key, std::size_t at, std::uint16_t value)
{
    key[at] = static_cast<std::uint8_t>(value);
    key[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void put_32(Glyph_key& key, std::size_t at, std::uint32_t value)
{
    // Byte-wise writes let a field start at any offset, such as 5 in the marker key, without
    // alignment concerns.
    for (std::size_t i = 0; i < 4; ++i)
        key[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void append_32(std::vector<std::uint8_t>& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void append_text(std::vector<std::uint8_t>& bytes, const std::string& text)
{
    // No length or terminator is written. In the keys built here a text is followed either by
    // nothing or by two 32-bit sizes, so the boundary stays clear.
    bytes.insert(bytes.end(), text.begin(), text.end());
}

// The colour as the symbol JSON writes it: alpha, red, green, blue from the
// top byte down.
std::uint32_t argb(Color color)
{
    // Each channel is widened to unsigned before the shift, since an alpha of 128 or more moved up
    // 24 bits does not fit a signed 32-bit int. Opaque red gives 0xFFFF0000.
    return static_cast<std::uint32_t>(color.alpha()) << 24 | static_cast<std::uint32_t>(color.red()) << 16
        | static_cast<std::uint32_t>(color.green()) << 8 | static_cast<std::uint32_t>(color.blue());
}

// MD5 of the bytes, its first two bytes the type code.
Glyph_key digest_key(int type, const std::vector<std::uint8_t>& bytes)
{
    Glyph_key key = Kit::md5(bytes.data(), bytes.size());
    // Overwriting two of the 16 digest bytes leaves 14 to tell contents apart, and makes keys of
    // different type codes differ whatever their digests are.
    put_16(key, 0, static_cast<std::uint16_t>(type));
    return key;
}

} // namespace

// Packs the fields directly instead of hashing them: type in bytes 0-1, style in 2, width in 3-4,
// colour in 5-8, outline style in 9, outline width in 10-11 and outline colour in 12-15. Without
// an outline, bytes 9 to 15 stay zero.
Glyph_key Sequence_factory::simple_marker_texture_key(const Simple_marker_symbol& marker)
{
    Glyph_key key {};
    put_16(key, 0, Symbol_type::simple_marker);
    // Written as a negation so that a NaN width is caught along with zero and negative ones. All
    // such markers share one key that holds just the type.
    if (!(marker.width() > 0))
        return key;
    key[2] = static_cast<std::uint8_t>(marker.style());
    const float k = points_to_pixels();
    // Scaling by ten before the conversion keeps tenths of a pixel: a width of 12.5 at a factor of
    // 1 is stored as 125.
    put_16(key, 3, static_cast<std::uint16_t>(truncate_to_int32(k * (marker.width() * 10.0f))));
    put_32(key, 5, argb(marker.color()));
    if (const auto& outline = marker.outline()) {
        key[9] = static_cast<std::uint8_t>(outline->style());
        put_16(key, 10, static_cast<std::uint16_t>(outline->pixel_width_tenths()));
        put_32(key, 12, argb(outline->color()));
    }
    return key;
}

// Hashes where the picture comes from together with its pixel size, so one picture drawn at two
// sizes gets two keys. A URL takes precedence over a loaded image.
Glyph_key Sequence_factory::picture_texture_key(const Symbol_image& image)
{
    const auto* marker = dynamic_cast<const Picture_marker_symbol*>(&image);
    if (!marker)
        // spelled as published; do not correct
        throw Common::Internal_error_exception("Uknown symbol type", Common::facility_map_rendering);
    std::vector<std::uint8_t> bytes;
    append_32(bytes, Symbol_type::picture_marker);
    const auto picture = image.image();
    if (!image.url.empty()) {
        // The three-letter tags keep a URL, an image digest and an absent picture from producing
        // the same bytes.
        append_text(bytes, "url");
        append_text(bytes, image.url);
    } else if (is_valid_picture(picture)) {
        append_text(bytes, "img");
        const auto digest = picture->digest();
        bytes.insert(bytes.end(), digest.begin(), digest.end());
    } else {
        append_text(bytes, "nil");
        // Returns before the size is added, so picture markers with neither a URL nor a valid
        // picture share one key whatever their size.
        return digest_key(Symbol_type::picture_marker, bytes);
    }
    const auto size = picture_pixel_size(*marker);
    append_32(bytes, static_cast<std::uint32_t>(size.width));
    append_32(bytes, static_cast<std::uint32_t>(size.height));
    return digest_key(Symbol_type::picture_marker, bytes);
}

// Unlike the marker key, this one has no source tags and appends the size even when there is no
// picture, so two empty fills of different pixel size get different keys.
Glyph_key Sequence_factory::picture_fill_texture_key(const Picture_fill_symbol& fill)
{
    std::vector<std::uint8_t> bytes;
    append_32(bytes, Symbol_type::picture_fill);
    if (!fill.url.empty()) {
        append_text(bytes, fill.url);
    } else if (const auto picture = fill.image(); is_valid_picture(picture)) {
        const auto digest = picture->digest();
        bytes.insert(bytes.end(), digest.begin(), digest.end());
    }
    const float k = points_to_pixels();
    append_32(bytes, static_cast<std::uint32_t>(truncate_to_int32(k * fill.width())));
    append_32(bytes, static_cast<std::uint32_t>(truncate_to_int32(k * fill.height())));
    return digest_key(Symbol_type::picture_fill, bytes);
}

// The text is hashed byte for byte, so two texts that differ just in spacing count as different
// symbols.
Glyph_key Sequence_factory::cim_texture_key(const std::string& text)
{
    std::vector<std::uint8_t> bytes;
    append_32(bytes, Symbol_type::cim);
    append_text(bytes, text);
    return digest_key(Symbol_type::cim, bytes);
}

// The key depends on the serial number alone: two text symbols with equal content but different
// serials do not share a key.
Glyph_key Sequence_factory::text_texture_key(const Text_symbol& text)
{
    Glyph_key key {};
    put_16(key, 0, static_cast<std::uint16_t>(Symbol_type::text));
    put_32(key, 2, static_cast<std::uint32_t>(text.serial()));
    return key;
}

// Fills bytes 0 to 15 without gaps and without hashing. The border and the pass kind are part of
// the key, so the same glyph drawn with another border or pass gets its own entry.
Glyph_key Sequence_factory::glyph_texture_key(
    int symbol_type, const Font_description& font, int pass_kind, std::uint32_t glyph, int border_pixels)
{
    Glyph_key key {};
    put_16(key, 0, static_cast<std::uint16_t>(symbol_type));
    put_32(key, 2, static_cast<std::uint32_t>(font.name_hash));
    put_32(key, 6, static_cast<std::uint32_t>(font.packed_key));
    put_16(key, 10, static_cast<std::uint16_t>(pass_kind));
    put_16(key, 12, static_cast<std::uint16_t>(glyph));
    put_16(key, 14, static_cast<std::uint16_t>(border_pixels));
    return key;
}

// Takes off whole turns in one step rather than in a loop: 270 gives floor(450 / 360) = 1 turn and
// becomes -90, and -190 gives floor(-370 / -360) = 1 and becomes 170. Angles above -180 and up to
// 180 come back unchanged, while -180 itself becomes 180.
double Sequence_factory::normalize_angle(double a)
{
    // floor of an infinite or NaN turn count has no whole turn to take off.
    if (!std::isfinite(a))
        return 0;
    if (a > 180)
        a -= 360 * std::floor((a + 180) / 360);
    else if (a <= -180)
        a += 360 * std::floor((a - 180) / -360);
    return a;
}

} // namespace Vexa_runtimecore::Map_renderer
