#pragma once

#include "cim_rasterizer/display_list/Display_list.h"
#include "hal/kit/Rect.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Map_renderer {

// Glow radii above this many pixels are drawn with it, so that the filters
// stay bounded whatever width a caller asks for.
constexpr float max_glow_radius = 256;

// The mask of the selected items of one playback, painted opaque over a
// margin around the target, and the glow made from it: the mask dilated and
// blurred in the highlight colour, knocked out where the mask covers.
class Display_list::Highlighter
{
public:
    // A transparent mask of the target size plus a margin of ceil(radius)
    // pixels each way (a negative radius truncated toward zero), its canvas
    // shifted by the margin. Radii above max_glow_radius are clamped; null
    // for a NaN radius or when the mask cannot be allocated.
    static std::shared_ptr<Highlighter> create(std::uint32_t colour, int width, int height, float radius);

    Highlighter(const Highlighter&) = delete;
    Highlighter& operator=(const Highlighter&) = delete;
    ~Highlighter();

    // Draws the glow of the mask within `rect` (target pixels) grown by the
    // radius; false, drawing nothing, for an empty rectangle, a transparent
    // colour, a failed filter or allocation, or a set `cancel`.
    bool draw_glow(Kit::Canvas& target, const Kit::Rect& rect, const std::atomic<bool>* cancel) const;

    Kit::Canvas& canvas() { return *canvas_; }
    const Kit::Bitmap& mask() const { return *mask_; }
    int margin() const { return margin_; }
    float radius() const { return radius_; }
    // A rectangle drawn on the mask canvas under its current matrix, in
    // target pixels: mapped by that matrix, less the margin.
    Kit::Rect to_target(const Kit::Rect& rect) const;

private:
    Highlighter() = default;

    std::shared_ptr<Kit::Bitmap> mask_;
    std::unique_ptr<Kit::Canvas> canvas_;
    std::uint32_t colour_ = 0;
    float radius_ = 0;
    int margin_ = 0;
};

// Grows `total` to cover `more`; an empty rectangle adds nothing.
void join_rect(Kit::Rect& total, const Kit::Rect& more);

} // namespace Vexa_runtimecore::Map_renderer
