/*
 * Fills areas with a repeated picture: keeps the picture, its tile size and opacity, reads and
 * writes them as JSON and builds rasterizer symbols from them. set_image swaps the picture under
 * image_lock, and to_cim_symbol holds the same lock while it uses it. Loading a picture may
 * replace the tile size, so reading and assigning both depend on the order in which size and
 * picture are set. The size and picture setters drop the cached rasterizer symbols through
 * invalidate.
 */
#include "map_renderer/symbols/Picture_fill_symbol.h"

#include "cim_rasterizer/model/Symbol.h"
#include "cim_rasterizer/model/Texture_pattern.h"
#include "common/json/JSON_string_writer.h"
#include "hal/device/display_dpi.h"
#include "hal/image/Image_ARGB_32.h"
#include "map_renderer/symbols/simple_cim_builders.h"
#include "map_renderer/symbols/symbol_factory.h"
#include "map_renderer/symbols/symbol_json.h"

#include <string_view>

namespace Vexa_runtimecore::Map_renderer {

using namespace std::string_view_literals;

Picture_fill_symbol::Picture_fill_symbol()
    : Fill_symbol(Symbol_type::picture_fill, opaque_white)
{ }

Picture_fill_symbol::Picture_fill_symbol(const Picture_fill_symbol& other)
    : Fill_symbol(other)
    , Symbol_image(other)
    , opacity_(other.opacity_)
    , content_type_(other.content_type_)
    , width_(other.width_)
    , height_(other.height_)
    , angle_(other.angle_)
    , xoffset_(other.xoffset_)
    , yoffset_(other.yoffset_)
    , xscale_(other.xscale_)
    , yscale_(other.yscale_)
{
    // The copy shares the picture object with the source. set_image is not needed, because the
    // size came with the initializers, and no other thread can reach this object yet.
    picture = other.image();
}

void Picture_fill_symbol::assign(const Symbol& other)
{
    const auto* fill = dynamic_cast<const Picture_fill_symbol*>(&other);
    // Another kind of symbol, or the symbol itself, leaves everything unchanged.
    if (fill == nullptr || fill == this)
        return;
    assign_fill(*fill);
    opacity_ = fill->opacity_;
    // The size goes before the picture: the unforced set_image then sees the source's width and
    // height and computes a natural size only if one of them is 0.
    width_ = fill->width_;
    height_ = fill->height_;
    set_image(fill->image(), false);
    angle_ = fill->angle_;
    xoffset_ = fill->xoffset_;
    yoffset_ = fill->yoffset_;
    xscale_ = fill->xscale_;
    yscale_ = fill->yscale_;
    assign_url(*fill);
    invalidate();
}

// A width of 0 is accepted and makes the next unforced set_image take the picture's natural size.
void Picture_fill_symbol::set_width(float width)
{
    if (width == width_ || width < 0)
        return;
    width_ = width;
    invalidate();
}

void Picture_fill_symbol::set_height(float height)
{
    if (height == height_ || height < 0)
        return;
    height_ = height;
    invalidate();
}

void Picture_fill_symbol::set_image(std::shared_ptr<HAL::Image_ARGB_32> image, bool force)
{
    // The lock covers the size as well as the pointer, since both change together here.
    const std::lock_guard<std::mutex> lock(image_lock);
    picture = std::move(image);
    // A new picture clears the failed mark, and so does a null one.
    set_picture_failed(false);
    // One side at 0 is enough to replace both, so a height set alone is lost when the first
    // picture arrives. A null picture keeps the size.
    if ((force || width_ == 0 || height_ == 0) && picture) {
        // Points per pixel: at 96 dpi and 72 points per inch it is 0.75, so a picture 256 pixels
        // wide becomes 192 points wide.
        const float ratio = HAL::points_per_inch() / HAL::display_dpi();
        width_ = ratio * static_cast<float>(picture->width());
        height_ = ratio * static_cast<float>(picture->height());
    }
    invalidate();
}

void Picture_fill_symbol::read_json(Common::JSON_parser& parser)
{
    // Gathered apart from the fields because members come in any order: a forced set_image for an
    // "imageData" after "width" would overwrite a width stored at once. They are applied after the
    // last member.
    float read_width = 0.0f;
    float read_height = 0.0f;
    Symbol_json::read_members(parser, [&](const std::string& key) {
        if (key == "url"sv) {
            url = Symbol_json::read_text(parser);
        } else if (key == "imageData"sv) {
            auto decoded = HAL::Image_ARGB_32::create(Symbol_json::read_text(parser));
            // A picture that cannot be decoded refuses the whole symbol, but members read before
            // it keep their new values.
            if (!is_valid_picture(decoded))
                Symbol_json::throw_invalid("Invalid JSON. picturefillSymbol failed to create image");
            set_image(std::move(decoded), true);
        } else if (key == "contentType"sv) {
            const int code = content_type_code(Symbol_json::read_text(parser));
            // A negative code stands for an unknown content type and is never stored.
            if (code < 0)
                Symbol_json::throw_invalid("Invalid JSON. picturefillSymbol contentType unknown");
            content_type_ = code;
        } else if (key == "outline"sv) {
            auto outline = read_symbol(parser);
            if (!outline)
                Symbol_json::throw_invalid("Invalid JSON. picturefillSymbol failed to create outline symbol");
            set_outline(std::move(outline));
        } else if (key == "width"sv) {
            Symbol_json::read_finite_float(parser, read_width);
        } else if (key == "height"sv) {
            Symbol_json::read_finite_float(parser, read_height);
        } else if (key == "angle"sv) {
            Symbol_json::read_finite_float(parser, angle_);
        } else if (key == "xoffset"sv) {
            Symbol_json::read_finite_float(parser, xoffset_);
        } else if (key == "yoffset"sv) {
            Symbol_json::read_finite_float(parser, yoffset_);
        } else if (key == "xscale"sv) {
            Symbol_json::read_finite_float(parser, xscale_);
        } else if (key == "yscale"sv) {
            Symbol_json::read_finite_float(parser, yscale_);
        } else {
            // Tells read_members that the key was not taken here.
            return false;
        }
        return true;
    });
    apply_read_size(*this, read_width, read_height);
}

std::string Picture_fill_symbol::write_json() const
{
    Common::JSON_string_writer writer;
    writer.start_object();
    writer.add_member("type", "vexaPFS");
    write_picture_members(writer, content_type_, "Invalid JSON. image encoding invalid");
    if (outline())
        Symbol_json::write_nested(writer, "outline", outline()->write_json());
    Symbol_json::write_optional_number(writer, "width", width_);
    Symbol_json::write_optional_number(writer, "height", height_);
    Symbol_json::write_optional_number(writer, "angle", angle_);
    Symbol_json::write_optional_number(writer, "xoffset", xoffset_);
    Symbol_json::write_optional_number(writer, "yoffset", yoffset_);
    Symbol_json::write_optional_number(writer, "xscale", xscale_);
    Symbol_json::write_optional_number(writer, "yscale", yscale_);
    writer.end_object();
    return writer.get_json_string();
}

std::shared_ptr<Symbol> Picture_fill_symbol::clone() const
{
    return std::make_shared<Picture_fill_symbol>(*this);
}

void Picture_fill_symbol::to_cim_symbol(int index)
{
    auto symbol = Cim_rasterizer::Symbol::create();
    {
        // Held while the pattern is made, so that set_image cannot swap the picture or its size
        // halfway. It is released before the outline's layers are added.
        const std::lock_guard<std::mutex> lock(image_lock);
        if (index == 0)
            add_pattern_fill_layer(*symbol, make_picture_fill_pattern(opacity_, width_, height_, picture));
        else
            add_fill_layer(opaque_white, *symbol, solid_fill_style);
    }
    append_outline_layers(*symbol, index);
    store_rasterizer_symbol(index, std::move(symbol));
}

} // namespace Vexa_runtimecore::Map_renderer
