#include "labeling/text/Physical_font.h"

#include "hal/kit/Bitmap.h"
#include "hal/kit/Canvas.h"
#include "hal/kit/image_codecs.h"
#include "labeling/text/text_colours.h"

#include <cmath>
#include <cstdio>

namespace Vexa_runtimecore::Map_renderer {

std::shared_ptr<Kit::Bitmap> Physical_font::draw_glyphs(const Cim_rasterizer::Text_style& style, std::int32_t flags,
    float width, float height, float x, float y, const std::uint32_t* glyphs, const float* positions, bool positioned,
    std::int32_t count) const
{
    // The caller's size is bounded by the kit's pixel limits before anything
    // is allocated.
    const double w = std::trunc(static_cast<double>(width));
    const double h = std::trunc(static_cast<double>(height));
    auto bitmap = std::make_shared<Kit::Bitmap>();
    if (!(w >= 0 && h >= 0 && w <= Kit::max_decoded_side && h <= Kit::max_decoded_side)
        || !Kit::fits_decoding_limits(static_cast<std::int64_t>(w), static_cast<std::int64_t>(h))
        || !bitmap->allocate(static_cast<int>(w), static_cast<int>(h))) {
        std::fputs("Physical_font::draw_glyphs FAILED, SkBitmap is NULL or empty\n", stderr);
        return nullptr;
    }
    if ((flags & fill_background) != 0 && has_alpha(style.reserved))
        bitmap->erase(kit_colour(style.reserved));
    Kit::Canvas canvas(*bitmap);
    paint_glyphs(canvas, style, flags, x, y, glyphs, positions, positioned, count);
    return bitmap;
}

} // namespace Vexa_runtimecore::Map_renderer
