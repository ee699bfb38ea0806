#pragma once

#include "Render_case.h"

#include <string>
#include <vector>

namespace Vexa_runtimecore::Kit {
class Bitmap;
} // namespace Vexa_runtimecore::Kit

namespace Render_cases {

// Checks a drawn text against "reference": {"hb_view": {...}}: the same
// text shaped by HarfBuzz and drawn by plain Cairo from the face's FreeType
// metrics at the origin the placing rules give. Members: "font" (family),
// "pixel_size", "anchor" [x, y] (pixels), "horizontal" and "vertical" (the
// text symbol's alignment codes), "lines" (array of {"text", "direction":
// "ltr" | "rtl", "script": ISO 15924}), "margin" (pixels, default 0),
// "angle" (degrees, clockwise on the image, about the anchor; default 0),
// "rgba" (straight text colour), "halo" ({"width": stroke pixels, "rgba"}).
// The box of the inked pixels must agree within a pixel on every side and
// every pixel inside the reference's glyph stems (opaque, in a 3 × 3
// neighbourhood of the same colour) must be exactly the reference's. False when the case has
// no such reference; the failures go into `failures` and the reference's
// drawing into `drawn`.
bool check_hb_view_reference(const Render_case& render_case, const Vexa_runtimecore::Kit::Bitmap& image,
    std::vector<std::string>& failures, Vexa_runtimecore::Kit::Bitmap& drawn);

} // namespace Render_cases
