#pragma once

#include "hal/kit/Bitmap.h"

namespace Vexa_runtimecore::Kit {

// Separable filters of 32-bit bitmaps, every channel on its own; beyond the
// edges the picture is transparent. `target` is given the source's size and
// new pixels. False, with `target` untouched, for a source without 32-bit
// pixels, a negative (or NaN) radius or sigma, or a failed allocation.

// Per-channel maximum over a (2 rx + 1) × (2 ry + 1) window.
bool dilate(const Bitmap& source, Bitmap& target, int rx, int ry);

// Gaussian blur with standard deviations sigma_x and sigma_y (0: none in that
// direction), kernels reaching 3 sigma.
bool blur(const Bitmap& source, Bitmap& target, float sigma_x, float sigma_y);

} // namespace Vexa_runtimecore::Kit
