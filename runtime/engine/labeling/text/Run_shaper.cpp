#include "labeling/text/Run_shaper.h"

#include "common/errors/Common_exceptions.h"

#include <hb.h>
#include <unicode/uscript.h>

#include <cmath>
#include <cstring>
#include <utility>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Advances in pixels become shaper units at this resolution; sizes beyond
// what 28 bits hold get fewer units per pixel.
constexpr double units_per_pixel = 1024;
constexpr double max_scale = 1 << 28;

// Runs a look-up of a callback; an exception is kept for shape to throw.
template <typename Look_up>
bool guarded(void* data, Look_up&& look_up)
{
    auto* font_data = static_cast<Run_shaper::Font_data*>(data);
    if (font_data->failure)
        return false;
    try {
        look_up(*font_data);
        return true;
    } catch (...) {
        font_data->failure = std::current_exception();
        return false;
    }
}

hb_bool_t nominal_glyph(hb_font_t*, void* data, hb_codepoint_t unicode, hb_codepoint_t* glyph, void*)
{
    *glyph = 0;
    guarded(data, [&](const Run_shaper::Font_data& font_data) { *glyph = font_data.font->mapCharToGlyph(unicode); });
    return *glyph != 0;
}

unsigned nominal_glyphs(hb_font_t*, void* data, unsigned count, const hb_codepoint_t* first_unicode,
    unsigned unicode_stride, hb_codepoint_t* first_glyph, unsigned glyph_stride, void*)
{
    unsigned mapped = 0;
    guarded(data, [&](const Run_shaper::Font_data& font_data) {
        mapped = font_data.font->map_chars_to_glyphs(count, first_unicode, unicode_stride, first_glyph, glyph_stride);
    });
    return mapped;
}

void glyph_advances(hb_font_t*, void* data, unsigned count, const hb_codepoint_t* first_glyph, unsigned glyph_stride,
    hb_position_t* first_advance, unsigned advance_stride, void*)
{
    const bool done = guarded(data, [&](const Run_shaper::Font_data& font_data) {
        font_data.font->glyph_advances(
            count, first_glyph, glyph_stride, first_advance, advance_stride, font_data.units_per_pixel);
    });
    if (!done)
        for (unsigned i = 0; i < count; ++i)
            *reinterpret_cast<hb_position_t*>(
                reinterpret_cast<char*>(first_advance) + std::size_t { advance_stride } * i)
                = 0;
}

hb_position_t glyph_advance(hb_font_t* font, void* data, hb_codepoint_t glyph, void* user)
{
    hb_position_t advance = 0;
    glyph_advances(font, data, 1, &glyph, 0, &advance, 0, user);
    return advance;
}

hb_font_funcs_t* font_functions()
{
    // Made once and never changed: HarfBuzz lets immutable functions be
    // shared by every font on every thread.
    static hb_font_funcs_t* const functions = [] {
        hb_font_funcs_t* made = hb_font_funcs_create();
        hb_font_funcs_set_nominal_glyph_func(made, nominal_glyph, nullptr, nullptr);
        hb_font_funcs_set_glyph_h_advance_func(made, glyph_advance, nullptr, nullptr);
        // The batch forms take the font's lock once per run.
        hb_font_funcs_set_nominal_glyphs_func(made, nominal_glyphs, nullptr, nullptr);
        hb_font_funcs_set_glyph_h_advances_func(made, glyph_advances, nullptr, nullptr);
        hb_font_funcs_make_immutable(made);
        return made;
    }();
    return functions;
}

hb_script_t hb_script_of(std::int32_t script_code)
{
    const char* name = uscript_getShortName(static_cast<UScriptCode>(script_code));
    if (name == nullptr || std::strlen(name) != 4)
        return HB_SCRIPT_UNKNOWN;
    return hb_script_from_iso15924_tag(HB_TAG(name[0], name[1], name[2], name[3]));
}

[[noreturn]] void fail_to_create()
{
    throw Common::Null_ptr_exception("Failed to create layout for script run", Common::facility_map_rendering);
}

} // namespace

Run_shaper::Run_shaper(const Layout_engine_font& font, std::int32_t script_code)
    : script_code_(script_code)
{
    const double size = font.getXPixelsPerEm();
    data_.font = &font;
    data_.units_per_pixel = size * units_per_pixel > max_scale ? max_scale / size : units_per_pixel;
    hb_font_t* parent = hb_font_create(font.shaping_face());
    if (parent == hb_font_get_empty())
        fail_to_create();
    // The child answers glyphs and advances from the font's caches; the
    // parent's OpenType functions answer the rest (extents, contour points).
    hb_font_ = hb_font_create_sub_font(parent);
    hb_font_destroy(parent);
    if (hb_font_ == hb_font_get_empty())
        fail_to_create();
    hb_font_set_funcs(hb_font_, font_functions(), &data_, nullptr);
    const double scale = std::isfinite(size) && size > 0 ? std::round(size * data_.units_per_pixel) : 0;
    hb_font_set_scale(hb_font_, static_cast<int>(scale), static_cast<int>(scale));
    buffer_ = hb_buffer_create();
    if (!hb_buffer_allocation_successful(buffer_)) {
        hb_buffer_destroy(buffer_);
        hb_font_destroy(hb_font_);
        fail_to_create();
    }
}

Run_shaper::~Run_shaper()
{
    hb_buffer_destroy(buffer_);
    hb_font_destroy(hb_font_);
}

unsigned Run_shaper::shape(const char16_t* characters, std::int32_t count, bool right_to_left)
{
    hb_buffer_reset(buffer_);
    infos_ = nullptr;
    glyph_positions_ = nullptr;
    count_ = 0;
    if (count <= 0)
        return 0;
    static_assert(sizeof(char16_t) == sizeof(std::uint16_t));
    hb_buffer_add_utf16(buffer_, reinterpret_cast<const std::uint16_t*>(characters), count, 0, count);
    hb_buffer_set_direction(buffer_, right_to_left ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, hb_script_of(script_code_));
    hb_shape(hb_font_, buffer_, nullptr, 0);
    if (data_.failure)
        std::rethrow_exception(std::exchange(data_.failure, nullptr));
    if (!hb_buffer_allocation_successful(buffer_))
        return 0;
    unsigned length = 0;
    infos_ = hb_buffer_get_glyph_infos(buffer_, &length);
    glyph_positions_ = hb_buffer_get_glyph_positions(buffer_, nullptr);
    count_ = glyph_positions_ == nullptr ? 0 : length;
    return count_;
}

void Run_shaper::glyphs(std::uint32_t* out) const
{
    for (unsigned i = 0; i < count_; ++i)
        out[i] = infos_[i].codepoint;
}

std::uint32_t Run_shaper::character_index(unsigned i) const
{
    return infos_[i].cluster;
}

void Run_shaper::positions(float* out) const
{
    // HarfBuzz's y grows upward, the layout's downward.
    double x = 0;
    double y = 0;
    const double to_pixels = 1 / data_.units_per_pixel;
    for (unsigned i = 0; i < count_; ++i) {
        const hb_glyph_position_t& at = glyph_positions_[i];
        out[2 * i] = static_cast<float>((x + at.x_offset) * to_pixels);
        out[2 * i + 1] = static_cast<float>(-(y + at.y_offset) * to_pixels);
        x += at.x_advance;
        y += at.y_advance;
    }
    out[2 * count_] = static_cast<float>(x * to_pixels);
    out[2 * count_ + 1] = static_cast<float>(-y * to_pixels);
}

float Run_shaper::advance() const
{
    double x = 0;
    for (unsigned i = 0; i < count_; ++i)
        x += glyph_positions_[i].x_advance;
    return static_cast<float>(x / data_.units_per_pixel);
}

} // namespace Vexa_runtimecore::Map_renderer
