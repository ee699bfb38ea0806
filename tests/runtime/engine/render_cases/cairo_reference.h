#pragma once

#include "Render_case.h"

typedef struct _cairo_surface cairo_surface_t;

namespace Vexa_runtimecore::Kit {
class Bitmap;
} // namespace Vexa_runtimecore::Kit

namespace Render_cases {

// Draws the case's "reference": {"cairo": [...]} with plain Cairo, on the
// case's background, into `image` (premultiplied RGBA like the kit's). Each
// operation is {"op": "fill" | "stroke", "paths": [[[x, y], ...], ...] in
// device pixels, "closed" (default true for fills, false for strokes),
// "rgba": [r, g, b, a] straight, and for strokes "width", "cap" ("butt",
// "round", "square"), "join" ("miter", "round", "bevel"), "miter_limit"
// (default 4)}. False when the case has no Cairo reference.
bool draw_cairo_reference(const Render_case& render_case, Vexa_runtimecore::Kit::Bitmap& image);

// The image surface's pixels (flushed first) into `image`, in the kit's
// byte order; Case_error when the bitmap cannot be allocated.
void copy_cairo_surface(cairo_surface_t* surface, Vexa_runtimecore::Kit::Bitmap& image);

} // namespace Render_cases
