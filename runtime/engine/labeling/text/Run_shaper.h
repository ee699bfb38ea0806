#pragma once

#include "labeling/text/Layout_engine_font.h"

#include <cstdint>
#include <exception>
#include <memory>

struct hb_buffer_t;
struct hb_font_t;
struct hb_glyph_info_t;
struct hb_glyph_position_t;

namespace Vexa_runtimecore::Map_renderer {

// Shapes runs of one script with HarfBuzz over a font's own tables: the
// font's glyph of a character and its glyph advances are the shaper's, the
// OpenType tables come through the process-wide table cache. Kept while
// consecutive script runs share a script and reset for each run.
class Run_shaper
{
public:
    // Throws Null_ptr_exception when HarfBuzz cannot allocate its font or
    // buffer.
    Run_shaper(const Layout_engine_font& font, std::int32_t script_code);
    ~Run_shaper();
    Run_shaper(const Run_shaper&) = delete;
    Run_shaper& operator=(const Run_shaper&) = delete;

    std::int32_t script_code() const { return script_code_; }

    // Shapes the characters as one visual run; the glyph count (0 when
    // shaping gives none). The glyphs stay in visual order until the next
    // call. An exception of the font's look-ups is thrown from here.
    unsigned shape(const char16_t* characters, std::int32_t count, bool right_to_left);

    // The glyphs of the run in visual order into out[0] to out[count - 1].
    void glyphs(std::uint32_t* out) const;
    // The index of the glyph's first character in the shaped characters.
    std::uint32_t character_index(unsigned i) const;
    // Positions in pixels relative to the run's start, y downward: for each
    // glyph x, y into out[2i], out[2i + 1], then the pen after the run.
    void positions(float* out) const;
    // The pen's x after the run, in pixels.
    float advance() const;

    // What the shaper's callbacks read. A callback never lets an exception
    // pass through HarfBuzz: it keeps the first one here, answers as for a
    // missing glyph, and shape throws it once HarfBuzz has returned.
    struct Font_data
    {
        const Layout_engine_font* font = nullptr;
        double units_per_pixel = 1;
        std::exception_ptr failure;
    };

private:
    std::int32_t script_code_;
    Font_data data_;
    hb_font_t* hb_font_ = nullptr;
    hb_buffer_t* buffer_ = nullptr;
    const hb_glyph_info_t* infos_ = nullptr;
    const hb_glyph_position_t* glyph_positions_ = nullptr;
    unsigned count_ = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
