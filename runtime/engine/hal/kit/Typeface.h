#pragma once

#include "hal/kit/Recent_answers.h"
#include "hal/kit/Rect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct _cairo_font_face;

namespace Vexa_runtimecore::Kit {

// The horizontal measures of one glyph at a pixel size, unhinted (glyphs are
// placed at fractional positions): the advance and the outline's bounds,
// y down from the baseline.
struct Glyph_measure
{
    float advance = 0;
    Rect bounds;
};

// The vertical measures of a face at a pixel size, as the horizontal header
// gives them: ascent negative (above the baseline), descent positive, and the
// recommended distance between baselines.
struct Face_metrics
{
    float ascent = 0;
    float descent = 0;
    float line_spacing = 0;
};

// A system font face: a FreeType face found through fontconfig, with the Cairo
// face that draws its glyphs. Immutable to its users and safe to share between
// threads: the FreeType face is asked under the typeface's own lock, and Cairo
// opens the file again for drawing.
class Typeface
{
public:
    // The face fontconfig picks for the family (UTF-8), weight (100-900, 400
    // regular, 700 bold) and slant; null when fontconfig picks nothing or the
    // file does not open.
    static std::shared_ptr<const Typeface> make(const std::string& family, int weight, bool italic);
    // The face at `index` of a font file; null when it does not open.
    static std::shared_ptr<const Typeface> from_file(const std::string& path, int index = 0);
    // Regular upright sans, made once per process and shared; null only on a
    // system without fonts.
    static const std::shared_ptr<const Typeface>& default_typeface();

    ~Typeface();
    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;

    const std::string& family_name() const { return family_; }
    const std::string& file() const { return file_; }
    int units_per_em() const { return units_per_em_; }

    // The glyph of a Unicode code point in the face's character map; 0 when
    // it has none.
    std::uint16_t glyph_for(std::uint32_t code_point) const;
    // All zero for a glyph the face does not hold.
    Glyph_measure advance_and_bounds(std::uint16_t glyph, float pixel_size) const;
    // The advance alone, read from the horizontal metrics without loading
    // the outline.
    float advance(std::uint16_t glyph, float pixel_size) const;
    // The advances of `count` glyphs into `out`, as advance gives each, under
    // one lock.
    void advances(const std::uint16_t* glyphs, int count, float pixel_size, float* out) const;
    Face_metrics metrics(float pixel_size) const;

    // The byte length of the OpenType table with the tag as the table
    // directory states it; 0 when the face has no such table.
    std::size_t table_size(std::uint32_t tag) const;
    // Reads the table into `out`, which holds `size` bytes; returns the bytes
    // read: 0 when the table is absent, larger than `size` or lies past the
    // end of the file.
    std::size_t read_table(std::uint32_t tag, std::uint8_t* out, std::size_t size) const;

    // The Cairo face for the canvas; owned by the typeface.
    _cairo_font_face* cairo_face() const { return cairo_face_; }

private:
    Typeface() = default;
    static std::shared_ptr<const Typeface> open(const std::string& path, int index);
    float unlocked_advance(std::uint16_t glyph, double scale) const;
    // The advance in font units; false when FreeType gives none.
    bool design_advance(std::uint16_t glyph, std::int64_t& units) const;

    mutable std::mutex lock_;
    // Under the lock: the font-unit advances of the glyphs asked for last.
    mutable Recent_answers<std::int32_t> recent_advances_;
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    _cairo_font_face* cairo_face_ = nullptr;
    std::string family_;
    std::string file_;
    int units_per_em_ = 0;
};

} // namespace Vexa_runtimecore::Kit
