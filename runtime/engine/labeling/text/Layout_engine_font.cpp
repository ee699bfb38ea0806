/*
 * Answers glyph, advance and table questions for text layout, asking the concrete font only on a
 * cache miss. Public look-ups take lock_ and then use the private helpers, which expect it to be
 * held: recent answers first, then the maps, then the virtual functions. Tables go through the
 * process-wide table cache instead, and shaping_face() feeds HarfBuzz from there. As lock_ is not
 * recursive, the virtual functions must not call the locking methods of the same font.
 */
#include "labeling/text/Layout_engine_font.h"

#include "labeling/text/Font_table_cache.h"

#include "common/errors/report_internal_error.h"

#include <hb.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <type_traits>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// NaN and values too large for 32 bits give 0, because casting them would be undefined.
std::int32_t truncated(float value)
{
    const double t = std::trunc(static_cast<double>(value));
    if (!(std::fabs(t) < 2147483647.0))
        return 0;
    return static_cast<std::int32_t>(t);
}

} // namespace

Layout_engine_font::Layout_engine_font(const Font_description& description)
    : description_(description)
{ }

Layout_engine_font::~Layout_engine_font() = default;

const void* Layout_engine_font::getFontTable(std::uint32_t tag) const
{
    const Font_table& table = font_table(tag);
    return table.bytes.empty() ? nullptr : table.bytes.data();
}

const Layout_engine_font::Font_table& Layout_engine_font::font_table(std::uint32_t tag) const
{
    // The font's lock first, the cache's inside it: the loader runs under
    // both.
    std::lock_guard<std::mutex> guard(lock_);
    return Font_table_cache::table(
        [this](std::uint32_t wanted) {
            auto table = std::make_unique<Font_table>();
            table->tag = wanted;
            table->bytes = table_bytes(wanted);
            return table;
        },
        description_, tag);
}

// call_once lets threads race here and still make a single face. HarfBuzz keeps the raw `this`, so
// the face must not be used after the font is gone; its tables are read later through a callback
// that takes lock_, so do not call into HarfBuzz with that lock held.
hb_face_t* Layout_engine_font::shaping_face() const
{
    std::call_once(shaping_face_made_, [this] {
        // The table bytes stay in the cache until the process ends, so the
        // shaper reads them in place.
        const auto reference_table = [](hb_face_t*, hb_tag_t tag, void* font) -> hb_blob_t* {
            // Called from HarfBuzz: a table that cannot be read is missing.
            const Font_table* found = nullptr;
            // An exception must not pass through HarfBuzz's own frames, so it is reported and
            // turned into a missing table here.
            try {
                found = &static_cast<const Layout_engine_font*>(font)->font_table(tag);
            } catch (const std::exception& error) {
                Common::report_internal_error(std::string("font table not read: ") + error.what());
                return nullptr;
            }
            const Font_table& table = *found;
            // A blob's length is an unsigned int, so a longer table counts as missing rather than
            // being cut short.
            if (table.bytes.empty() || table.bytes.size() > std::numeric_limits<unsigned int>::max())
                return nullptr;
            // No destroy callback is given, since the table cache keeps ownership of the bytes.
            return hb_blob_create(reinterpret_cast<const char*>(table.bytes.data()),
                static_cast<unsigned int>(table.bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        };
        shaping_face_ = { hb_face_create_for_tables(reference_table, const_cast<Layout_engine_font*>(this), nullptr),
            hb_face_destroy };
    });
    return shaping_face_.get();
}

std::uint32_t Layout_engine_font::mapped_glyph(std::uint32_t code_point) const
{
    const auto found = glyphs_by_code_.find(code_point);
    std::uint32_t glyph = 0;
    if (found != glyphs_by_code_.end()) {
        glyph = found->second;
    } else {
        glyph = char_to_glyph(code_point);
        // Glyph 0 is stored too, so a character the font lacks is asked for only once.
        glyphs_by_code_.emplace(code_point, glyph);
    }
    recent_glyphs_.store(code_point, glyph);
    return glyph;
}

const Glyph_metrics& Layout_engine_font::cached_metrics(std::uint32_t glyph) const
{
    const auto found = metrics_by_glyph_.find(glyph);
    if (found != metrics_by_glyph_.end())
        return found->second;
    // The reference outlives later insertions, as unordered_map does not move its elements when it
    // rehashes.
    return metrics_by_glyph_.emplace(glyph, glyph_metrics(glyph)).first->second;
}

float Layout_engine_font::mapped_advance(std::uint32_t glyph) const
{
    // The map holds whole metrics with both advances, so after a change of direction only the
    // recent advances are stale.
    const float advance = advance_of(cached_metrics(glyph));
    recent_advances_.store(glyph, advance);
    return advance;
}

std::uint32_t Layout_engine_font::mapCharToGlyph(std::uint32_t code_point) const
{
    std::lock_guard<std::mutex> guard(lock_);
    return cached_glyph(code_point);
}

Glyph_metrics Layout_engine_font::glyph_metrics_record(std::uint32_t glyph) const
{
    std::lock_guard<std::mutex> guard(lock_);
    return cached_metrics(glyph);
}

void Layout_engine_font::getGlyphAdvance(std::uint32_t glyph, Geometry::Point_2D& advance) const
{
    std::lock_guard<std::mutex> guard(lock_);
    advance.x = cached_advance(glyph);
    advance.y = 0;
}

std::uint32_t Layout_engine_font::glyph_and_advance(std::uint32_t code_point, double& advance) const
{
    std::lock_guard<std::mutex> guard(lock_);
    const std::uint32_t glyph = cached_glyph(code_point);
    if (glyph != 0)
        advance = cached_advance(glyph);
    return glyph;
}

namespace {

// The value rounded half away from zero, as std::round rounds it, and 0
// when that lies outside what 31 bits and a sign hold (not a number too):
// the rounding is worked out here, without a call into the maths library
// for every glyph of a run.
std::int32_t whole_units(double value)
{
    // NaN fails this test as well, and what passes fits the int64 cast below.
    if (!(std::fabs(value) < 4294967296.0))
        return 0;
    const auto truncated = static_cast<std::int64_t>(value);
    const double rest = value - static_cast<double>(truncated);
    // 2.5 leaves a rest of 0.5 and gives 3; -2.5 gives -3. Testing the rest rather than adding 0.5
    // keeps a value just under 0.5 at 0.
    const std::int64_t rounded = truncated + (rest >= 0.5 ? 1 : rest <= -0.5 ? -1 : 0);
    return rounded > -2147483647 && rounded < 2147483647 ? static_cast<std::int32_t>(rounded) : 0;
}

template <typename T>
T& at_stride(T* first, unsigned stride, unsigned i)
{
    using Byte = std::conditional_t<std::is_const_v<T>, const unsigned char, unsigned char>;
    // The stride counts bytes, not elements: index 3 at stride 20 is 60 bytes on. This lets
    // callers pass a field inside an array of records.
    return *reinterpret_cast<T*>(reinterpret_cast<Byte*>(first) + static_cast<std::size_t>(stride) * i);
}

} // namespace

unsigned Layout_engine_font::map_chars_to_glyphs(unsigned count, const std::uint32_t* code_points, unsigned code_stride,
    std::uint32_t* glyphs, unsigned glyph_stride) const
{
    std::lock_guard<std::mutex> guard(lock_);
    for (unsigned i = 0; i < count; ++i) {
        const std::uint32_t glyph = cached_glyph(at_stride(code_points, code_stride, i));
        // The slot of the missing character is left unwritten, and the returned index tells the
        // caller where to go on.
        if (glyph == 0)
            return i;
        at_stride(glyphs, glyph_stride, i) = glyph;
    }
    return count;
}

void Layout_engine_font::glyph_advances(unsigned count, const std::uint32_t* glyphs, unsigned glyph_stride,
    std::int32_t* advances, unsigned advance_stride, double scale) const
{
    std::lock_guard<std::mutex> guard(lock_);
    for (unsigned i = 0; i < count; ++i)
        at_stride(advances, advance_stride, i)
            = whole_units(cached_advance(at_stride(glyphs, glyph_stride, i)) * scale);
}

std::int32_t Layout_engine_font::getAscent() const
{
    return truncated(ascent_);
}

std::int32_t Layout_engine_font::getDescent() const
{
    // The stored descent is negative, so the sign is turned before truncation: -3.7 gives 3.
    return truncated(-negative_descent_);
}

std::int32_t Layout_engine_font::getLeading() const
{
    // Line spacing 20 with ascent 14.5 and descent -3.7 leaves 1.8, which gives 1. It is worked
    // out from the unrounded metrics, so it can differ from the sum of the truncated ones.
    return truncated(line_spacing_ - (ascent_ - negative_descent_));
}

} // namespace Vexa_runtimecore::Map_renderer
