#pragma once

#include "Render_case.h"

#include <cstddef>

namespace Vexa_runtimecore::Kit {
class Bitmap;
} // namespace Vexa_runtimecore::Kit

namespace Render_cases {

struct Comparison
{
    bool same_size = true;
    std::size_t interior_pixels = 0;
    std::size_t interior_failures = 0; // beyond the interior tolerance
    std::size_t edge_pixels = 0;
    std::size_t edge_differences = 0; // beyond the edge tolerance
    bool passed = false;
};

// Both bitmaps premultiplied 8-bit RGBA; interior pixels are those whose
// 3 × 3 neighbourhood in `expected` is uniform.
Comparison compare_images(const Vexa_runtimecore::Kit::Bitmap& expected, const Vexa_runtimecore::Kit::Bitmap& actual,
    const Tolerance& tolerance);

// The box of the pixels whose alpha is at least `min_alpha`; empty (right
// below left) without any.
struct Ink_box
{
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool empty() const { return right < left; }
};
Ink_box ink_box(const Vexa_runtimecore::Kit::Bitmap& image, int min_alpha);

// The largest channel difference of each pixel times `gain`, as opaque grey
// over black (a size mismatch gives an empty bitmap).
void difference_image(const Vexa_runtimecore::Kit::Bitmap& expected, const Vexa_runtimecore::Kit::Bitmap& actual,
    int gain, Vexa_runtimecore::Kit::Bitmap& out);

} // namespace Render_cases
