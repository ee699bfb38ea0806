#pragma once

#include "map_renderer/symbols/Fill_symbol.h"
#include "map_renderer/symbols/Symbol_image.h"

namespace Vexa_runtimecore::Map_renderer {

// An area filled with a repeated picture ("vexaPFS"), each tile width ×
// height points; a picture given without a size takes its natural size at
// the display dpi.
class Picture_fill_symbol : public Fill_symbol, public Symbol_image
{
public:
    Picture_fill_symbol();
    Picture_fill_symbol(const Picture_fill_symbol& other);

    // Everything but the content type.
    void assign(const Symbol& other) override;
    void read_json(Common::JSON_parser& parser) override;
    std::string write_json() const override;
    std::shared_ptr<Symbol> clone() const override;
    // The picture fill (index 0) or an opaque white fill (index 1), then the
    // outline's layers of the index.
    void to_cim_symbol(int index) override;

    void set_image(std::shared_ptr<HAL::Image_ARGB_32> image, bool force) override;

    float width() const { return width_; }
    float height() const { return height_; }
    // Values equal to the current one or below 0 are ignored.
    void set_width(float width);
    void set_height(float height);
    int opacity() const { return opacity_; }
    int content_type() const { return content_type_; }
    float angle() const { return angle_; }
    float xoffset() const { return xoffset_; }
    float yoffset() const { return yoffset_; }
    float xscale() const { return xscale_; }
    float yscale() const { return yscale_; }

private:
    int opacity_ = 255;
    int content_type_ = 1;
    float width_ = 0.0f;
    float height_ = 0.0f;
    float angle_ = 0.0f;
    float xoffset_ = 0.0f;
    float yoffset_ = 0.0f;
    float xscale_ = 1.0f;
    float yscale_ = 1.0f;
};

} // namespace Vexa_runtimecore::Map_renderer
