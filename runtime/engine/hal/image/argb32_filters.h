#pragma once

#include "hal/kit/Bitmap.h"

#include <cstdint>

namespace Vexa_runtimecore::Cim_rasterizer {

// The two separable filters behind halos, over 32-bit bitmaps; each channel
// on its own, positions beyond an edge wrapping to the opposite edge (index
// modulo width or height). `target` is reset to the source's size and new
// pixels. False for a source without 32-bit pixels (target untouched), a
// failed allocation or a negative radius (target allocated, not written).

// Box blur: the truncated mean over 2 rx + 1 columns, then 2 ry + 1 rows,
// as running sums (the cost does not grow with the radius).
bool blur_argb32(const Kit::Bitmap& source, Kit::Bitmap& target, std::int32_t rx, std::int32_t ry);

// Per-channel maximum over 2 rx + 1 columns, then 2 ry + 1 rows. Both radii
// 0 copy; exactly one of them 0 is refused (false).
bool dilate_argb32(const Kit::Bitmap& source, Kit::Bitmap& target, std::int32_t rx, std::int32_t ry);

} // namespace Vexa_runtimecore::Cim_rasterizer
