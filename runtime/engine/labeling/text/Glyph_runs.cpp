/*
 * Sizes, trims and draws runs of glyphs. A run's arrays are first sized for its detail level, then
 * filled by a layout, perhaps trimmed, and at last handed to the run's font together with its
 * origin. Glyph_runs::draw sends its runs through the same path onto a bitmap it allocates.
 */
#include "labeling/text/Glyph_runs.h"

#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/image_codecs.h"
#include "labeling/text/text_colours.h"

#include <cmath>
#include <cstdio>

namespace Vexa_runtimecore::Map_renderer {

// Takes detail_level as it stands at the call, so set the level first. Existing contents are
// overwritten with zeros, and `angles` is left alone.
void Glyph_run::size_for(std::size_t count)
{
    glyph_ids.assign(detail_level >= 1 ? count : 0, 0);
    positions.assign(detail_level >= 2 ? 2 * count + 2 : 0, 0.0f);
    auxiliary.assign(detail_level >= 3 ? count : 0, 0);
    flags.assign(detail_level >= 4 ? count : 0, 0);
}

void Glyph_run::shrink_to(std::size_t count)
{
    if (glyph_ids.size() > count)
        glyph_ids.resize(count);
    // Cutting 5 glyphs to 3 copies entries 10 and 11 to 6 and 7, then cuts 12 entries to 8. The
    // copy must come before the resize, which drops the old closing pair.
    if (positions.size() > 2 * count + 2) {
        // The closing pair follows the last glyph kept.
        positions[2 * count] = positions[positions.size() - 2];
        positions[2 * count + 1] = positions[positions.size() - 1];
        positions.resize(2 * count + 2);
    }
    if (auxiliary.size() > count)
        auxiliary.resize(count);
    if (flags.size() > count)
        flags.resize(count);
    if (angles.size() > count)
        angles.resize(count);
}

void Glyph_run::draw(Kit::Canvas& canvas, const Cim_rasterizer::Text_style& properties, std::int32_t draw_flags,
    float dx, float dy) const
{
    if (glyph_ids.empty() || !font)
        return;
    // Below level 2 there are no positions, and the font is given null and false instead.
    const float* at = detail_level >= 2 && !positions.empty() ? positions.data() : nullptr;
    font->paint_glyphs(canvas, properties, draw_flags, origin_x + dx, origin_y + dy, glyph_ids.data(), at,
        at != nullptr, static_cast<std::int32_t>(glyph_ids.size()));
}

void Glyph_run::draw_to(
    Display_list& target, const Cim_rasterizer::Text_style& properties, int extra, float dx, float dy) const
{
    if (glyph_ids.empty() || !font)
        return;
    const float* at = detail_level >= 2 && !positions.empty() ? positions.data() : nullptr;
    font->record_glyphs(target, properties, text_flags, origin_x + dx, origin_y + dy, glyph_ids.data(), at,
        at != nullptr, static_cast<std::int32_t>(glyph_ids.size()), extra);
}

std::shared_ptr<Kit::Bitmap> Glyph_runs::draw(
    float padding_x, float padding_y, const Cim_rasterizer::Text_style& properties) const
{
    // A caller's padding is not bounded: the size is checked against the
    // kit's pixel limits before anything is allocated.
    const double w = std::trunc(static_cast<double>(width) + 2.0 * padding_x);
    const double h = std::trunc(static_cast<double>(height) + 2.0 * padding_y);
    auto bitmap = std::make_shared<Kit::Bitmap>();
    // The negated test also turns away NaN, which fails every comparison. The order matters: the
    // casts to integers run only once both sides are known to be in range.
    if (!(w >= 0 && h >= 0 && w <= Kit::max_decoded_side && h <= Kit::max_decoded_side)
        || !Kit::fits_decoding_limits(static_cast<std::int64_t>(w), static_cast<std::int64_t>(h))
        || !bitmap->allocate(static_cast<int>(w), static_cast<int>(h))) {
        std::fputs("Text_layout::Glyph_runs::draw FAILED, SkBitmap is NULL or empty\n", stderr);
        return std::make_shared<Kit::Bitmap>();
    }
    if (has_alpha(properties.reserved))
        bitmap->erase(kit_colour(properties.reserved));
    // The canvas draws into the bitmap's pixels, so it is made after they are allocated and the
    // background is filled.
    Kit::Canvas canvas(*bitmap);
    for (const Glyph_run& run : runs)
        run.draw(canvas, properties, Glyph_run::bitmap_draw_flags, padding_x, padding_y);
    return bitmap;
}

} // namespace Vexa_runtimecore::Map_renderer
