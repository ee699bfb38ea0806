#pragma once

#include <memory>
#include <string>

namespace Vexa_runtimecore::Kit {
class Bitmap;
} // namespace Vexa_runtimecore::Kit

namespace Render_cases {

// An 8-bit RGBA PNG of the bitmap, written beside the target and renamed
// onto it, so a failed write leaves no half file; false on failure.
bool write_png(const Vexa_runtimecore::Kit::Bitmap& bitmap, const std::string& file);
// The picture of a PNG file, premultiplied; null when it does not decode.
std::shared_ptr<Vexa_runtimecore::Kit::Bitmap> read_png(const std::string& file);

} // namespace Render_cases
