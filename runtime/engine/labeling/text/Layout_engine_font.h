#pragma once

#include "geometry/base/Point_2D.h"
#include "hal/kit/Recent_answers.h"
#include "labeling/text/Font_description.h"
#include "labeling/text/Glyph_metrics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

struct hb_face_t;

namespace Vexa_runtimecore::Map_renderer {

// What text layout asks a font: glyphs of code points, advances, the three
// vertical metrics and raw OpenType tables, answered from caches that only
// grow. A concrete font answers the three uncached questions (glyph of a code
// point, metrics of a glyph, bytes of a table). The operation names are those
// of the font interface OpenType layout engines call. Fonts are always owned
// by shared pointers; a font may serve several threads at once.
class Layout_engine_font : public std::enable_shared_from_this<Layout_engine_font>
{
public:
    // One OpenType table of a face.
    struct Font_table
    {
        std::uint32_t tag = 0;
        std::vector<std::uint8_t> bytes;
    };
    using Font_table_factory = std::function<std::unique_ptr<Font_table>(std::uint32_t tag)>;

    virtual ~Layout_engine_font();
    Layout_engine_font(const Layout_engine_font&) = delete;
    Layout_engine_font& operator=(const Layout_engine_font&) = delete;

    // The table's bytes from the process-wide table cache, read once per
    // face; null for a table that is empty or missing. The bytes live as long
    // as the process.
    const void* getFontTable(std::uint32_t tag) const;
    // The same table with its length (empty bytes when there is none).
    const Font_table& font_table(std::uint32_t tag) const;
    // The shaper's face over this font's tables (through the table cache),
    // made on first use and kept with the font.
    hb_face_t* shaping_face() const;
    std::int32_t getUnitsPerEM() const { return units_per_em_; }
    // Glyph 0 when the font has none; cached, 0 included.
    std::uint32_t mapCharToGlyph(std::uint32_t code_point) const;
    // x the horizontal advance (the vertical one for vertical text), y 0.
    void getGlyphAdvance(std::uint32_t glyph, Geometry::Point_2D& advance) const;
    float getXPixelsPerEm() const { return description_.size; }
    float getYPixelsPerEm() const { return description_.size; }
    float getScaleFactorX() const { return 1.0f; }
    float getScaleFactorY() const { return 1.0f; }
    // Truncated toward zero.
    std::int32_t getAscent() const;
    std::int32_t getDescent() const;
    std::int32_t getLeading() const;

    // The cached metrics of a glyph (filled on a miss).
    Glyph_metrics glyph_metrics_record(std::uint32_t glyph) const;

    // mapCharToGlyph and getGlyphAdvance's x under one lock: the glyph (0
    // when the font has none, `advance` then untouched).
    std::uint32_t glyph_and_advance(std::uint32_t code_point, double& advance) const;
    // Many look-ups under one lock, for shapers that ask in batches. Arrays
    // are read and written `stride` bytes apart. The glyphs of the code
    // points up to the first the font has none for; their number.
    unsigned map_chars_to_glyphs(unsigned count, const std::uint32_t* code_points, unsigned code_stride,
        std::uint32_t* glyphs, unsigned glyph_stride) const;
    // The advances (as getGlyphAdvance's x) of the glyphs, times `scale`,
    // rounded to whole units.
    void glyph_advances(unsigned count, const std::uint32_t* glyphs, unsigned glyph_stride, std::int32_t* advances,
        unsigned advance_stride, double scale) const;

    // Uncached answers of the concrete font.
    virtual std::uint16_t char_to_glyph(std::uint32_t code_point) const = 0;
    virtual Glyph_metrics glyph_metrics(std::uint32_t glyph) const = 0;
    // Empty when the font has no such table.
    virtual std::vector<std::uint8_t> table_bytes(std::uint32_t tag) const = 0;

    const Font_description& description() const { return description_; }
    float ascent() const { return ascent_; }
    float negative_descent() const { return negative_descent_; }
    float line_spacing() const { return line_spacing_; }
    bool vertical() const { return vertical_; }

protected:
    explicit Layout_engine_font(const Font_description& description);

    void set_units_per_em(std::uint16_t units) { units_per_em_ = units; }
    // Ascent positive above the baseline, descent negative below it.
    void set_vertical_metrics(float ascent, float negative_descent, float line_spacing)
    {
        ascent_ = ascent;
        negative_descent_ = negative_descent;
        line_spacing_ = line_spacing;
    }
    // The advances answered so far were of the other direction: forgotten.
    void set_vertical(bool vertical)
    {
        std::lock_guard<std::mutex> guard(lock_);
        vertical_ = vertical;
        recent_advances_.clear();
    }

private:
    // Cache look-ups for a caller that holds the lock: the recent answers
    // inline, the maps behind them out of line.
    std::uint32_t cached_glyph(std::uint32_t code_point) const
    {
        const std::uint32_t* recent = recent_glyphs_.find(code_point);
        return recent != nullptr ? *recent : mapped_glyph(code_point);
    }
    float cached_advance(std::uint32_t glyph) const
    {
        const float* recent = recent_advances_.find(glyph);
        return recent != nullptr ? *recent : mapped_advance(glyph);
    }
    std::uint32_t mapped_glyph(std::uint32_t code_point) const;
    float mapped_advance(std::uint32_t glyph) const;
    const Glyph_metrics& cached_metrics(std::uint32_t glyph) const;
    float advance_of(const Glyph_metrics& metrics) const
    {
        return vertical_ ? metrics.vertical_advance : metrics.horizontal_advance;
    }

    Font_description description_;
    std::uint16_t units_per_em_ = 0;
    float ascent_ = 0;
    float negative_descent_ = 0;
    float line_spacing_ = 0;
    bool vertical_ = false;
    mutable std::mutex lock_;
    mutable std::unordered_map<std::uint32_t, std::uint32_t> glyphs_by_code_;
    mutable std::unordered_map<std::uint32_t, Glyph_metrics> metrics_by_glyph_;
    // In front of the two maps, under the same lock: the glyphs and advances
    // asked for last.
    mutable Kit::Recent_answers<std::uint32_t> recent_glyphs_;
    mutable Kit::Recent_answers<float> recent_advances_;
    mutable std::once_flag shaping_face_made_;
    mutable std::unique_ptr<hb_face_t, void (*)(hb_face_t*)> shaping_face_ { nullptr, nullptr };
};

} // namespace Vexa_runtimecore::Map_renderer
