/*
 * Draws a picture at points: keeps the picture with its size, opacity and offsets, and builds one
 * rasterizer symbol that serves both indexes. Copying, assigning and JSON reading bring a picture
 * in through set_image, which calls update_size when a side is 0, the caller forces it, or the
 * offsets still count from the top left corner. A size missing from the JSON can therefore be
 * completed when the picture arrives later. image_lock guards the picture, and update_size relies
 * on its caller holding it.
 */
#include "map_renderer/symbols/Picture_marker_symbol.h"

#include "cim_rasterizer/model/Symbol.h"
#include "common/json/JSON_string_writer.h"
#include "hal/device/display_dpi.h"
#include "hal/image/Image_ARGB_32.h"
#include "map_renderer/symbols/simple_cim_builders.h"
#include "map_renderer/symbols/symbol_json.h"

#include <cstdio>
#include <string_view>

namespace Vexa_runtimecore::Map_renderer {

using namespace std::string_view_literals;

namespace {

// The pointer test comes first to spare the digests. Null never counts as the same, so setting or
// clearing a picture is always a change.
bool same_pixels(const std::shared_ptr<HAL::Image_ARGB_32>& a, const std::shared_ptr<HAL::Image_ARGB_32>& b)
{
    return a && b && (a == b || a->digest() == b->digest());
}

} // namespace

// The size of 0 makes the first valid picture set its natural size.
Picture_marker_symbol::Picture_marker_symbol()
    : Marker_symbol(Symbol_type::picture_marker, opaque_white, 0.0f)
{ }

Picture_marker_symbol::Picture_marker_symbol(const Picture_marker_symbol& other)
    : Marker_symbol(other)
    , Symbol_image(other)
    , image_dpi_(0.0f)
    , opacity_(other.opacity_)
    , content_type_(other.content_type_)
    , offset_top_left_relative_(other.offset_top_left_relative_)
{
    // Unforced, so a copied size without zeros is kept. With image_dpi_ at 0, the copy works out
    // natural sizes from the display's dpi.
    set_image(other.image(), false);
}

void Picture_marker_symbol::assign(const Symbol& other)
{
    const auto* marker = dynamic_cast<const Picture_marker_symbol*>(&other);
    if (marker == nullptr || marker == this)
        return;
    assign_marker(*marker);
    opacity_ = marker->opacity_;
    // Copied before set_image, which reads this flag to decide whether the offsets must be
    // converted.
    offset_top_left_relative_ = marker->offset_top_left_relative_;
    set_image(marker->image(), false);
    assign_url(*marker);
}

// Needs a picture. The image's own resolution wins if it is known: 96 pixels at an image_dpi_ of
// 192 give 96 × 72 / 192 = 36 points. Otherwise the display decides: at 96 dpi and 72 points per
// inch the same picture is 72 points wide.
float Picture_marker_symbol::natural_width() const
{
    const float pixels = static_cast<float>(picture->width());
    return image_dpi_ > 0 ? pixels * 72.0f / image_dpi_ : pixels * (HAL::points_per_inch() / HAL::display_dpi());
}

float Picture_marker_symbol::natural_height() const
{
    const float pixels = static_cast<float>(picture->height());
    return image_dpi_ > 0 ? pixels * 72.0f / image_dpi_ : pixels * (HAL::points_per_inch() / HAL::display_dpi());
}

void Picture_marker_symbol::set_width(float width)
{
    // A size set from outside drops the image's own resolution, so later natural sizes follow the
    // display.
    image_dpi_ = 0.0f;
    Marker_symbol::set_width(width);
}

void Picture_marker_symbol::set_height(float height)
{
    image_dpi_ = 0.0f;
    Marker_symbol::set_height(height);
}

void Picture_marker_symbol::set_opacity(int opacity)
{
    if (opacity == opacity_)
        return;
    opacity_ = opacity;
    // The colour carries the opacity too, because write_json writes the colour and not opacity_.
    set_color(color().with_alpha(opacity));
    invalidate();
}

void Picture_marker_symbol::set_image(std::shared_ptr<HAL::Image_ARGB_32> image, bool force)
{
    const std::lock_guard<std::mutex> lock(image_lock);
    // Comes before force is looked at: equal pixels keep the current picture, size and cache even
    // when force is true.
    if (picture && same_pixels(picture, image))
        return;
    picture = std::move(image);
    set_picture_failed(false);
    if (force || width() == 0 || height() == 0 || offset_top_left_relative_)
        update_size();
    invalidate();
}

// Runs under the image_lock taken in set_image. That is a plain std::mutex, so nothing called from
// here may lock it again.
void Picture_marker_symbol::update_size()
{
    // Without a valid picture the top-left flag stays set, and the conversion waits for a later
    // picture.
    if (!has_valid_picture())
        return;
    // Both sides are worked out before set_width below clears image_dpi_, on which they depend.
    const float e = natural_width();
    const float f = natural_height();
    if (!offset_top_left_relative_) {
        // Stored as they are: the caller drops the cache.
        Marker_symbol::set_width(e);
        Marker_symbol::set_height(f);
        return;
    }
    float w = width();
    float h = height();
    // A missing side follows the picture's proportions. For a natural size of 40 × 20, a width of
    // 10 alone gives a height of 10 / 40 × 20 = 5, and a height of 10 alone gives a width of 20.
    // With both missing the natural size is used.
    if (!(w > 0 && h > 0)) {
        if (h <= 0) {
            h = w <= 0 ? f : w / e * f;
            if (w <= 0)
                w = e;
        } else {
            w = h / f * e;
        }
    }
    set_width(w);
    set_height(h);
    // Turns offsets from the top left corner into offsets from the centre: at 10 × 5 points,
    // offsets (2, 1) become (5 - 2, 1 - 2.5) = (3, -1.5).
    set_offsets(w * 0.5f - xoffset(), yoffset() - h * 0.5f);
    // Cleared so that the next picture does not shift the offsets a second time.
    offset_top_left_relative_ = false;
}

void Picture_marker_symbol::read_json(Common::JSON_parser& parser)
{
    // Held back until all members are read, because set_image uses the offsets and the top-left
    // flag, which may follow "imageData".
    std::shared_ptr<HAL::Image_ARGB_32> decoded;
    bool has_image_data = false;
    float read_width = 0.0f;
    float read_height = 0.0f;
    Symbol_json::read_members(parser, [&](const std::string& key) {
        if (key == "url"sv) {
            url = Symbol_json::read_text(parser);
        } else if (key == "imageData"sv) {
            has_image_data = true;
            decoded = HAL::Image_ARGB_32::create(Symbol_json::read_text(parser));
            // Unlike an unknown content type, a picture that cannot be decoded does not refuse the
            // symbol: it is reported and the other members are still read.
            if (!is_valid_picture(decoded)) {
                std::fputs("Picture_marker_symbol: Error creating Image_ARGB_32 from JSON string!\n", stderr);
                decoded.reset();
            }
        } else if (key == "contentType"sv) {
            const int code = content_type_code(Symbol_json::read_text(parser));
            if (code < 0)
                Symbol_json::throw_invalid("Invalid JSON. PictureMarker contentType unknown.");
            content_type_ = code;
        } else if (key == "color"sv) {
            set_color(Symbol_json::read_color(parser, opaque_white));
        } else if (key == "width"sv) {
            Symbol_json::read_finite_float(parser, read_width);
        } else if (key == "height"sv) {
            Symbol_json::read_finite_float(parser, read_height);
        } else if (key == "__offsetTopLeftRelative"sv) {
            offset_top_left_relative_ = Symbol_json::read_number(parser) == 1;
        } else {
            // Rotation and offsets are left to Marker_symbol, whose false for an unknown key is
            // passed on.
            return read_placement_member(parser, key);
        }
        return true;
    });
    // JSON without "imageData" leaves the present picture alone.
    if (has_image_data) {
        if (decoded) {
            set_image(std::move(decoded), true);
        } else {
            // Told apart from a picture not fetched yet.
            const std::lock_guard<std::mutex> lock(image_lock);
            // Not done through set_image, which would clear the failed mark.
            picture.reset();
            set_picture_failed(true);
            invalidate();
        }
    }
    apply_read_size(*this, read_width, read_height);
}

std::string Picture_marker_symbol::write_json() const
{
    Common::JSON_string_writer writer;
    writer.start_object();
    writer.add_member("type", "vexaPMS");
    write_picture_members(writer, content_type_, "Invalid JSON. image encoding unknown");
    Symbol_json::write_color(writer, color());
    Symbol_json::write_optional_number(writer, "width", width());
    Symbol_json::write_optional_number(writer, "height", height());
    Symbol_json::write_optional_number(writer, "angle", angle());
    Symbol_json::write_optional_number(writer, "xoffset", xoffset());
    Symbol_json::write_optional_number(writer, "yoffset", yoffset());
    writer.end_object();
    return writer.get_json_string();
}

std::shared_ptr<Symbol> Picture_marker_symbol::clone() const
{
    return std::make_shared<Picture_marker_symbol>(*this);
}

// Ignores the index: one conversion fills both slots with the same symbol. Without a valid picture
// nothing is stored.
void Picture_marker_symbol::to_cim_symbol(int)
{
    // Held to the end, since set_image changes the size under this lock too;
    // store_rasterizer_symbol therefore must not take it.
    const std::lock_guard<std::mutex> lock(image_lock);
    if (!has_valid_picture())
        return;
    auto symbol = picture_marker_to_cim(
        picture, width(), height(), xanchor(), yanchor(), angle(), xoffset(), yoffset(), opacity_);
    store_rasterizer_symbol(0, symbol);
    store_rasterizer_symbol(1, std::move(symbol));
}

} // namespace Vexa_runtimecore::Map_renderer
