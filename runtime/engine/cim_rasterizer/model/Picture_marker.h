#pragma once

#include "cim_rasterizer/model/Marker.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::HAL {
class Image_ARGB_32;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Cim_rasterizer {

// A picture given as a data URL, with colours replaced after decoding.
class Picture_marker : public Marker
{
public:
    enum Texture_filter : int { draft = 0, picture_filter = 1, text = 2 };

    std::unique_ptr<Marker> new_instance() const override { return std::make_unique<Picture_marker>(); }
    std::shared_ptr<Marker> new_shared_instance() const override { return std::make_shared<Picture_marker>(); }
    // Throws "not a picture marker". The target shares the decoded image.
    void copy_to(Marker& target) const override;
    int marker_type() const override { return picture; }
    // Half height size / 2, half width that times the picture's aspect (1
    // without a picture) and scaleX.
    Geometry::Envelope_2D query_envelope() const override;

    // The picture of `image_data` when it holds bytes, else of a PNG, JPEG,
    // GIF or BMP data URL, with the colour substitutions applied, decoded
    // once and kept; null for another URL or bytes that do not decode
    // (within the kit's size limits).
    std::shared_ptr<HAL::Image_ARGB_32> get_image() const;
    // A picture decoded elsewhere, taken in place of the URL's.
    void set_image(std::shared_ptr<HAL::Image_ARGB_32> image) { image_ = std::move(image); }

    std::string url;
    // The encoded picture (PNG, JPEG, GIF or BMP), when its creator has the
    // bytes, as a tiled pattern hands them on; not part of the JSON.
    std::vector<std::uint8_t> image_data;
    int textureFilter = draft;
    double scaleX = 1;
    bool invertBackfaceTexture = true;
    // (old colour, new colour), engine colours, applied in order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> colorSubstitutions;
    // Carried and copied; nothing in the model reads it.
    std::int32_t carried_value = 255;

private:
    // A cache: filled on the first successful get_image.
    mutable std::shared_ptr<HAL::Image_ARGB_32> image_;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
