/*
 * Builds the glow around highlighted items from an alpha mask. create makes a mask as large as the
 * target plus a margin on each side for the radius, and playback draws the selected items into it
 * through the highlighter's canvas. draw_glow then takes the part of the mask around the joined
 * bounds, colours, dilates and blurs it, fades it out under the items themselves and draws it onto
 * the target. Mask coordinates are target coordinates plus the margin, which to_target and
 * draw_glow take off again.
 */
#include "cim_rasterizer/display_list/Display_list_highlighter.h"

#include "hal/kit/Canvas.h"
#include "hal/kit/image_filters.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Vexa_runtimecore::Map_renderer {

namespace {

bool cancelled(const std::atomic<bool>* cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

std::uint8_t alpha_at(const Kit::Bitmap& bitmap, int x, int y)
{
    // Pixels are four bytes with alpha last, in rows without padding.
    return bitmap.pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width()) + x) * 4 + 3];
}

// The engine colour premultiplied by an alpha of a / 256 (a from 0 to
// 255 × 255): alpha a >> 8, each colour channel × a >> 16; transparent
// below 256. Engine colours and the kit's pixel words share their layout.
std::uint32_t premultiplied(std::uint32_t colour, std::uint32_t a)
{
    if (a < 256)
        return 0;
    const auto channel = [&](int shift) { return ((colour >> shift & 0xffu) * a >> 16) << shift; };
    return (a >> 8) << 24 | channel(16) | channel(8) | channel(0);
}

void put(Kit::Bitmap& bitmap, int x, int y, std::uint32_t word)
{
    // The word is copied in native byte order; on a little-endian machine its high byte, the
    // alpha, lands at offset 3, where alpha_at reads it.
    std::memcpy(
        bitmap.pixels() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width()) + x) * 4, &word, 4);
}

// A bound in double, limited to [0, limit] before it becomes an integer.
int clamped_bound(double value, int limit)
{
    // Written as a negation so that NaN gives 0 as well. Limiting before the cast matters because
    // converting an out-of-range double to int is undefined.
    if (!(value > 0))
        return 0;
    return value < limit ? static_cast<int>(value) : limit;
}

} // namespace

void join_rect(Kit::Rect& total, const Kit::Rect& more)
{
    if (more.is_empty())
        return;
    // An empty total is replaced, not joined; otherwise the initial rectangle would stretch the
    // result to its own corner.
    if (total.is_empty()) {
        total = more;
        return;
    }
    total = { std::min(total.left, more.left), std::min(total.top, more.top), std::max(total.right, more.right),
        std::max(total.bottom, more.bottom) };
}

Display_list::Highlighter::~Highlighter() = default;

std::shared_ptr<Display_list::Highlighter> Display_list::Highlighter::create(
    std::uint32_t colour, int width, int height, float radius)
{
    if (std::isnan(radius))
        return nullptr;
    // Capped before the margin is derived, so that a huge radius cannot inflate the mask. A radius
    // of 2.5 gives a margin of 3, and a 100 by 50 target then gets a 106 by 56 mask.
    radius = std::min(radius, max_glow_radius);
    const int margin = static_cast<int>(radius >= 0 ? std::ceil(radius) : std::trunc(radius));
    auto mask = std::make_shared<Kit::Bitmap>();
    if (!mask->allocate(width + 2 * margin, height + 2 * margin))
        return nullptr;
    std::shared_ptr<Highlighter> highlighter(new Highlighter());
    // The canvas is built on the bitmap itself, which stays in place when the shared pointer moves
    // to mask_ below; mask_ keeps it alive for the canvas.
    highlighter->canvas_ = std::make_unique<Kit::Canvas>(*mask);
    highlighter->canvas_->set_matrix(Kit::Matrix::translate(static_cast<float>(margin), static_cast<float>(margin)));
    highlighter->mask_ = std::move(mask);
    highlighter->colour_ = colour;
    highlighter->radius_ = radius;
    highlighter->margin_ = margin;
    return highlighter;
}

Kit::Rect Display_list::Highlighter::to_target(const Kit::Rect& rect) const
{
    const auto& m = canvas_->matrix();
    // All four corners are mapped because under a rotation or skew any of them can become an
    // extreme.
    const Kit::Point corners[] = { m.map_point(rect.left, rect.top), m.map_point(rect.right, rect.top),
        m.map_point(rect.right, rect.bottom), m.map_point(rect.left, rect.bottom) };
    Kit::Rect mapped { corners[0].x, corners[0].y, corners[0].x, corners[0].y };
    for (const auto& p : corners) {
        mapped.left = std::min(mapped.left, p.x);
        mapped.top = std::min(mapped.top, p.y);
        mapped.right = std::max(mapped.right, p.x);
        mapped.bottom = std::max(mapped.bottom, p.y);
    }
    const auto m_f = static_cast<float>(margin_);
    return { mapped.left - m_f, mapped.top - m_f, mapped.right - m_f, mapped.bottom - m_f };
}

bool Display_list::Highlighter::draw_glow(
    Kit::Canvas& target, const Kit::Rect& rect, const std::atomic<bool>* cancel) const
{
    const std::uint32_t colour_alpha = colour_ >> 24;
    if (rect.is_empty() || colour_alpha == 0)
        return false;
    // The rectangle grown by the radius, out to whole pixels, in the mask.
    const double r = radius_;
    // With a left edge of 10, a radius of 2.5 and a margin of 3, floor(7.5) + 3 gives column 10 of
    // the mask, which is column 7 of the target.
    const int x0 = clamped_bound(std::floor(rect.left - r) + margin_, mask_->width());
    const int y0 = clamped_bound(std::floor(rect.top - r) + margin_, mask_->height());
    const int x1 = clamped_bound(std::ceil(rect.right + r) + margin_, mask_->width());
    const int y1 = clamped_bound(std::ceil(rect.bottom + r) + margin_, mask_->height());
    // Happens when the grown rectangle lies wholly outside the mask.
    if (x1 <= x0 || y1 <= y0)
        return false;

    Kit::Bitmap glow;
    if (!glow.allocate(x1 - x0, y1 - y0))
        return false;
    for (int y = y0; y < y1; ++y) {
        // Mask alpha times colour alpha is the 0 to 255 × 255 range premultiplied expects; it
        // ignores the alpha inside colour_, so the product has to carry it.
        for (int x = x0; x < x1; ++x)
            put(glow, x - x0, y - y0, premultiplied(colour_, alpha_at(*mask_, x, y) * colour_alpha));
    }

    if (cancelled(cancel))
        return false;
    Kit::Bitmap dilated;
    // Half the radius goes into widening and half into the blur's sigma: a radius of 5 spreads by
    // 3 pixels, 2.5 rounded up, and blurs with 2.5.
    const int spread = static_cast<int>(std::lround(r / 2));
    if (!Kit::dilate(glow, dilated, spread, spread))
        return false;
    if (cancelled(cancel))
        return false;
    const auto sigma = static_cast<float>(r / 2);
    // Reuses the first bitmap as output; its undilated pixels are no longer needed.
    if (!Kit::blur(dilated, glow, sigma, sigma))
        return false;

    // The glow stays outside the selected items and fades across their
    // antialiased edges.
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t s = alpha_at(*mask_, x, y);
            // Outside the items the blurred pixel stays as it is.
            if (s == 0)
                continue;
            const std::uint32_t g = alpha_at(glow, x - x0, y - y0);
            // g already contains the colour's alpha, so only the mask's inverse is applied. At s =
            // 255 the pixel becomes transparent; s = 128 with g = 200 gives 127 × 200 = 25400, an
            // alpha of 99.
            put(glow, x - x0, y - y0, premultiplied(colour_, (255 - s) * g));
        }
    }
    if (cancelled(cancel))
        return false;
    // The target is touched only here, so a cancelled or failed glow leaves it unchanged.
    // Subtracting the margin returns from mask to target coordinates.
    target.draw_bitmap(glow, static_cast<float>(x0 - margin_), static_cast<float>(y0 - margin_), nullptr);
    return true;
}

} // namespace Vexa_runtimecore::Map_renderer
