/*
 * Finds font files through fontconfig, measures their glyphs with FreeType and keeps a Cairo face
 * for drawing them. Both public factories end in one opening routine, which builds the whole
 * object or returns null. Measures are read in unhinted font units and scaled by pixel size over
 * units per em, so they stay proportional at every size. The public measuring methods take the
 * typeface's lock and then call private helpers that expect it to be held already.
 */
#include "hal/kit/Typeface.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <cstdint>

namespace Vexa_runtimecore::Kit {

namespace {

// fontconfig's configuration is process-wide; matches are made one at a time.
std::mutex fontconfig_lock;

struct Pattern_deleter
{
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, Pattern_deleter>;

} // namespace

std::shared_ptr<const Typeface> Typeface::make(const std::string& family, int weight, bool italic)
{
    std::string path;
    int index = 0;
    {
        // The lock covers the search alone; path and index are copied out so that the font file is
        // opened after it is released.
        std::lock_guard<std::mutex> guard(fontconfig_lock);
        if (!FcInit())
            return nullptr;
        Pattern request(FcPatternCreate());
        if (!request)
            return nullptr;
        FcPatternAddString(request.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        // fontconfig has its own weight scale, on which OpenType 400 is 80 and 700 is 200.
        FcPatternAddInteger(request.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
        FcPatternAddInteger(request.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        FcPatternAddBool(request.get(), FC_SCALABLE, FcTrue);
        // Configuration rules and defaults have to be filled in before the match, which compares
        // the completed request with the installed fonts.
        FcConfigSubstitute(nullptr, request.get(), FcMatchPattern);
        FcDefaultSubstitute(request.get());
        FcResult result = FcResultNoMatch;
        Pattern match(FcFontMatch(nullptr, request.get(), &result));
        FcChar8* file = nullptr;
        if (!match || result != FcResultMatch || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
            return nullptr;
        // The string belongs to the match pattern, which is destroyed at the end of this block, so
        // it is copied.
        path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    }
    return open(path, index);
}

std::shared_ptr<const Typeface> Typeface::from_file(const std::string& path, int index)
{
    return open(path, index);
}

const std::shared_ptr<const Typeface>& Typeface::default_typeface()
{
    // Initialising a local static is thread-safe and happens once. A null result is kept as well,
    // so later calls do not search again.
    static const std::shared_ptr<const Typeface> typeface = make("sans-serif", 400, false);
    return typeface;
}

std::shared_ptr<const Typeface> Typeface::open(const std::string& path, int index)
{
    // Any early return below drops the last reference, and the destructor releases whatever had
    // been set up by then.
    std::shared_ptr<Typeface> typeface(new Typeface);
    if (FT_Init_FreeType(&typeface->library_) != 0) {
        typeface->library_ = nullptr;
        return nullptr;
    }
    if (FT_New_Face(typeface->library_, path.c_str(), index, &typeface->face_) != 0) {
        typeface->face_ = nullptr;
        return nullptr;
    }
    const FT_Face face = typeface->face_;
    // Units per em is the divisor in all the measures, so a face without it is refused, as are
    // faces holding only bitmaps.
    if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0)
        return nullptr;
    typeface->units_per_em_ = face->units_per_EM;
    typeface->file_ = path;
    // FreeType may give no family name, and a std::string must not be built from null.
    typeface->family_ = face->family_name != nullptr ? face->family_name : "";

    // Cairo draws from a face of its own over the same file, unhinted like
    // the measures here.
    Pattern pattern(FcPatternCreate());
    if (!pattern)
        return nullptr;
    FcPatternAddString(pattern.get(), FC_FILE, reinterpret_cast<const FcChar8*>(path.c_str()));
    FcPatternAddInteger(pattern.get(), FC_INDEX, index);
    FcPatternAddBool(pattern.get(), FC_HINTING, FcFalse);
    FcPatternAddInteger(pattern.get(), FC_HINT_STYLE, FC_HINT_NONE);
    typeface->cairo_face_ = cairo_ft_font_face_create_for_pattern(pattern.get());
    // Cairo reports failure through an error object rather than null, so the status has to be
    // asked.
    if (cairo_font_face_status(typeface->cairo_face_) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return typeface;
}

// The face goes before its library: FT_Done_FreeType frees the faces still open in it, and a later
// FT_Done_Face would touch freed memory.
Typeface::~Typeface()
{
    if (cairo_face_ != nullptr)
        cairo_font_face_destroy(cairo_face_);
    if (face_ != nullptr)
        FT_Done_Face(face_);
    if (library_ != nullptr)
        FT_Done_FreeType(library_);
}

std::uint16_t Typeface::glyph_for(std::uint32_t code_point) const
{
    std::lock_guard<std::mutex> guard(lock_);
    const FT_UInt glyph = FT_Get_Char_Index(face_, code_point);
    // Glyph numbers are 16 bits wide here; a larger index is answered as 0, the missing glyph,
    // instead of being cut to a wrong one.
    return glyph <= 0xFFFF ? static_cast<std::uint16_t>(glyph) : 0;
}

// The caller must hold the lock, because the recent answers and the FreeType face are both used
// here although the method is const.
bool Typeface::design_advance(std::uint16_t glyph, std::int64_t& units) const
{
    if (const std::int32_t* recent = recent_advances_.find(glyph)) {
        units = *recent;
        return true;
    }
    FT_Fixed advance = 0;
    if (glyph >= face_->num_glyphs || FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &advance) != 0)
        return false;
    units = advance;
    // The store holds 32-bit values while FT_Fixed can be wider; an advance out of range is still
    // returned, only not remembered.
    if (advance >= INT32_MIN && advance <= INT32_MAX)
        recent_advances_.store(glyph, static_cast<std::int32_t>(advance));
    return true;
}

float Typeface::unlocked_advance(std::uint16_t glyph, double scale) const
{
    // Design units scaled here: no hinting, no rounding to whole pixels.
    std::int64_t units = 0;
    if (!design_advance(glyph, units))
        return 0;
    return static_cast<float>(static_cast<double>(units) * scale);
}

// With 2048 units per em, an advance of 1024 units at 16 pixels comes to 1024 * 16 / 2048 = 8
// pixels.
float Typeface::advance(std::uint16_t glyph, float pixel_size) const
{
    std::lock_guard<std::mutex> guard(lock_);
    return unlocked_advance(glyph, static_cast<double>(pixel_size) / units_per_em_);
}

// Calls the unlocked helper because the mutex is not recursive: calling advance in the loop would
// lock it a second time.
void Typeface::advances(const std::uint16_t* glyphs, int count, float pixel_size, float* out) const
{
    std::lock_guard<std::mutex> guard(lock_);
    const double scale = static_cast<double>(pixel_size) / units_per_em_;
    for (int i = 0; i < count; ++i)
        out[i] = unlocked_advance(glyphs[i], scale);
}

Glyph_measure Typeface::advance_and_bounds(std::uint16_t glyph, float pixel_size) const
{
    Glyph_measure measure;
    std::lock_guard<std::mutex> guard(lock_);
    if (glyph >= face_->num_glyphs)
        return measure;
    const double scale = static_cast<double>(pixel_size) / units_per_em_;
    measure.advance = unlocked_advance(glyph, scale);
    // Loading overwrites the face's single glyph slot, so the metrics are read before the lock is
    // released. If the load fails, the advance stays and the bounds remain empty.
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE) == 0) {
        const FT_Glyph_Metrics& m = face_->glyph->metrics;
        measure.bounds.left = static_cast<float>(static_cast<double>(m.horiBearingX) * scale);
        // The bearing is measured upwards from the baseline and the bounds run downwards. A
        // bearing of 1400 with a height of 1500 gives a top of -1400 and a bottom of 100 units,
        // before scaling.
        measure.bounds.top = static_cast<float>(-static_cast<double>(m.horiBearingY) * scale);
        measure.bounds.right = static_cast<float>(static_cast<double>(m.horiBearingX + m.width) * scale);
        measure.bounds.bottom = static_cast<float>(static_cast<double>(m.height - m.horiBearingY) * scale);
    }
    return measure;
}

Face_metrics Typeface::metrics(float pixel_size) const
{
    std::lock_guard<std::mutex> guard(lock_);
    const double scale = static_cast<double>(pixel_size) / units_per_em_;
    Face_metrics metrics;
    metrics.ascent = static_cast<float>(-face_->ascender * scale);
    // FreeType's descender is normally negative, so negating it gives the positive descent.
    metrics.descent = static_cast<float>(-face_->descender * scale);
    metrics.line_spacing = static_cast<float>(face_->height * scale);
    return metrics;
}

std::size_t Typeface::table_size(std::uint32_t tag) const
{
    std::lock_guard<std::mutex> guard(lock_);
    FT_ULong length = 0;
    // With a null buffer and a length of zero, FreeType only reports the table's size.
    if (FT_Load_Sfnt_Table(face_, tag, 0, nullptr, &length) != 0)
        return 0;
    return length;
}

std::size_t Typeface::read_table(std::uint32_t tag, std::uint8_t* out, std::size_t size) const
{
    std::lock_guard<std::mutex> guard(lock_);
    FT_ULong length = 0;
    // The size is asked first and compared with the room in the buffer, so the second call cannot
    // write past the end of it.
    if (out == nullptr || FT_Load_Sfnt_Table(face_, tag, 0, nullptr, &length) != 0 || length > size)
        return 0;
    // FreeType reads through its stream, which refuses a range past the end
    // of the file.
    if (FT_Load_Sfnt_Table(face_, tag, 0, out, &length) != 0)
        return 0;
    return length;
}

} // namespace Vexa_runtimecore::Kit
