#pragma once

#include "map_renderer/symbols/Marker_symbol.h"
#include "map_renderer/symbols/Symbol_image.h"

#include <cstdint>

namespace Vexa_runtimecore::Map_renderer {

// A picture drawn at points ("vexaPMS"), inline as base64 "imageData" or
// fetched from its URL later. Without a size of its own it takes the
// picture's natural size: its pixels at `image_dpi` (96), or at the display
// dpi once a width or height was set.
class Picture_marker_symbol : public Marker_symbol, public Symbol_image
{
public:
    Picture_marker_symbol();
    Picture_marker_symbol(const Picture_marker_symbol& other);

    void assign(const Symbol& other) override;
    void read_json(Common::JSON_parser& parser) override;
    std::string write_json() const override;
    std::shared_ptr<Symbol> clone() const override;
    // Nothing without a valid picture; one rasterizer symbol for both indices.
    void to_cim_symbol(int index) override;
    void set_width(float width) override;
    void set_height(float height) override;

    // Keeps everything when the picture has the same pixels as the current
    // one. Sizes the symbol from the picture when forced, when it has no size
    // yet, or when its offsets count from the top-left corner.
    void set_image(std::shared_ptr<HAL::Image_ARGB_32> image, bool force) override;

    void set_opacity(int opacity);
    int opacity() const { return opacity_; }
    int content_type() const { return content_type_; }
    void set_content_type(int type) { content_type_ = type; }
    float image_dpi() const { return image_dpi_; }
    bool offset_top_left_relative() const { return offset_top_left_relative_; }

private:
    // Under image_lock.
    void update_size();
    float natural_width() const;
    float natural_height() const;

    float image_dpi_ = 96.0f;
    int opacity_ = 255;
    int content_type_ = 1;
    bool offset_top_left_relative_ = false;
};

} // namespace Vexa_runtimecore::Map_renderer
