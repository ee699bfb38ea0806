#pragma once

#include "map_renderer/symbols/Symbol_2D.h"

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

// A symbol drawn along lines, with its width in points. The width is a
// plain field: code that changes it calls invalidate itself.
class Line_symbol : public Symbol_2D
{
public:
    float width() const { return width_; }
    void set_width(float width) { width_ = width; }
    // The width in display pixels rounded up to half pixels, in single
    // precision as the drawing code computes it (line_pixel_width).
    virtual float pixel_width() const;
    // The same × 10, truncated: widths are compared at this precision.
    virtual std::int32_t pixel_width_tenths() const;

protected:
    Line_symbol(int type, Color color, float width);
    Line_symbol(const Line_symbol& other);

private:
    float width_;
};

// ceil(display dpi / points per inch × width × 2) × 0.5, at the process-wide
// display settings, held within ±3276.5 pixels (the widest line drawn) and 0
// for NaN, so that the tenths always fit.
float line_pixel_width(float width);
std::int32_t line_pixel_width_tenths(float width);

} // namespace Vexa_runtimecore::Map_renderer
