#include "labeling/text/Layout_engine_font.h"

#include "labeling/text/Font_table_cache.h"

#include <hb.h>

#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

namespace {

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

hb_face_t* Layout_engine_font::shaping_face() const
{
    std::call_once(shaping_face_made_, [this] {
        // The table bytes stay in the cache until the process ends, so the
        // shaper reads them in place.
        const auto reference_table = [](hb_face_t*, hb_tag_t tag, void* font) -> hb_blob_t* {
            const Font_table& table = static_cast<const Layout_engine_font*>(font)->font_table(tag);
            if (table.bytes.empty() || table.bytes.size() > std::numeric_limits<unsigned int>::max())
                return nullptr;
            return hb_blob_create(reinterpret_cast<const char*>(table.bytes.data()),
                static_cast<unsigned int>(table.bytes.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
        };
        shaping_face_ = { hb_face_create_for_tables(reference_table, const_cast<Layout_engine_font*>(this), nullptr),
            hb_face_destroy };
    });
    return shaping_face_.get();
}

std::uint32_t Layout_engine_font::mapCharToGlyph(std::uint32_t code_point) const
{
    std::lock_guard<std::mutex> guard(lock_);
    const auto found = glyphs_by_code_.find(code_point);
    if (found != glyphs_by_code_.end())
        return found->second;
    const std::uint32_t glyph = char_to_glyph(code_point);
    glyphs_by_code_.emplace(code_point, glyph);
    return glyph;
}

Glyph_metrics Layout_engine_font::glyph_metrics_record(std::uint32_t glyph) const
{
    std::lock_guard<std::mutex> guard(lock_);
    const auto found = metrics_by_glyph_.find(glyph);
    if (found != metrics_by_glyph_.end())
        return found->second;
    const Glyph_metrics metrics = glyph_metrics(glyph);
    metrics_by_glyph_.emplace(glyph, metrics);
    return metrics;
}

void Layout_engine_font::getGlyphAdvance(std::uint32_t glyph, Geometry::Point_2D& advance) const
{
    const Glyph_metrics metrics = glyph_metrics_record(glyph);
    advance.x = vertical_ ? metrics.vertical_advance : metrics.horizontal_advance;
    advance.y = 0;
}

std::int32_t Layout_engine_font::getAscent() const
{
    return truncated(ascent_);
}

std::int32_t Layout_engine_font::getDescent() const
{
    return truncated(-negative_descent_);
}

std::int32_t Layout_engine_font::getLeading() const
{
    return truncated(line_spacing_ - (ascent_ - negative_descent_));
}

} // namespace Vexa_runtimecore::Map_renderer
