/*
 * Decodes a marker's picture on demand and derives the marker's extent from its proportions.
 * get_image takes the kept image first, then the raw bytes, then a data URL; a new image is
 * checked and recoloured before it is kept. query_envelope goes through get_image, so asking for
 * the extent can trigger the decoding.
 */
#include "cim_rasterizer/model/Picture_marker.h"

#include "cim_rasterizer/model/family_copy.h"
#include "hal/image/Image_ARGB_32.h"

#include <array>
#include <string_view>

namespace Vexa_runtimecore::Cim_rasterizer {

namespace {

// Exact case, as written by the JSON writer.
constexpr std::string_view data_url_prefixes[] = {
    "data:image/png;base64,",
    "data:image/jpeg;base64,",
    "data:image/gif;base64,",
    "data:image/bmp;base64,",
};

// The image service's order: alpha, then bits 16-23, 8-15 and 0-7.
std::array<std::uint8_t, 4> color_bytes(std::uint32_t color)
{
    // 0x80FF4020 gives 128, 255, 64, 32.
    return { static_cast<std::uint8_t>(color >> 24), static_cast<std::uint8_t>(color >> 16),
        static_cast<std::uint8_t>(color >> 8), static_cast<std::uint8_t>(color) };
}

} // namespace

void Picture_marker::copy_to(Marker& target) const
{
    auto& to = target_of_kind<Picture_marker>(target, target.marker_type(), picture, "not a picture marker");
    copy_marker_to(to);
    to.url = url;
    to.image_data = image_data;
    to.textureFilter = textureFilter;
    to.scaleX = scaleX;
    to.invertBackfaceTexture = invertBackfaceTexture;
    to.colorSubstitutions = colorSubstitutions;
    to.carried_value = carried_value;
    to.image_ = image_;
}

std::shared_ptr<HAL::Image_ARGB_32> Picture_marker::get_image() const
{
    // The kept image wins over the fields: once it is there, changes to url, image_data or
    // colorSubstitutions have no effect on the result. An image passed to set_image is returned
    // without substitutions.
    if (image_)
        return image_;
    std::shared_ptr<HAL::Image_ARGB_32> image;
    if (!image_data.empty()) {
        image = HAL::Image_ARGB_32::create(image_data.data(), image_data.size());
    } else {
        const std::string_view text(url);
        for (const std::string_view prefix : data_url_prefixes) {
            // A URL shorter than the prefix yields a shorter piece and does not match.
            if (text.substr(0, prefix.size()) == prefix) {
                image = HAL::Image_ARGB_32::create(text.substr(prefix.size()));
                break;
            }
        }
    }
    // Bytes that do not decode, or announce more pixels than the kit's
    // limits, leave an image without pixels: no picture.
    if (!image || !image->is_valid())
        return nullptr;
    // Runs before the image is kept, so the pairs are applied once per decoding. A later pair also
    // meets pixels that an earlier one has changed.
    for (const auto& [from, to] : colorSubstitutions)
        image->replace_color(color_bytes(from), color_bytes(to));
    image_ = std::move(image);
    return image_;
}

Geometry::Envelope_2D Picture_marker::query_envelope() const
{
    if (!fixed_envelope.is_empty())
        return fixed_envelope;
    double aspect = 1;
    // The cast avoids integer division. A 200 by 100 picture has aspect 2, so size 10 with scaleX
    // 1 gives half width 10 and half height 5.
    if (const auto image = get_image())
        aspect = static_cast<double>(image->width()) / image->height();
    const double h = size / 2;
    return centred_envelope(h * aspect * scaleX, h);
}

} // namespace Vexa_runtimecore::Cim_rasterizer
