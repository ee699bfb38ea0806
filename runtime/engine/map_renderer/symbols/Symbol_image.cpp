/*
 * Guards a symbol's picture with image_lock and writes it back to JSON. is_pending and image()
 * take the lock themselves, while has_valid_picture expects it held, since a std::mutex cannot be
 * locked twice by one thread. write_picture_members reads through image(), so it must be called
 * without the lock.
 */
#include "map_renderer/symbols/Symbol_image.h"

#include "common/json/JSON_string_writer.h"
#include "hal/image/Image_ARGB_32.h"
#include "map_renderer/symbols/symbol_json.h"

namespace Vexa_runtimecore::Map_renderer {

bool is_valid_picture(const std::shared_ptr<HAL::Image_ARGB_32>& image)
{
    return image && image->is_valid() && image->width() > 0 && image->height() > 0;
}

bool Symbol_image::is_pending() const
{
    const std::lock_guard<std::mutex> lock(image_lock);
    return !has_valid_picture() && !url.empty() && !picture_failed_;
}

std::shared_ptr<HAL::Image_ARGB_32> Symbol_image::image() const
{
    const std::lock_guard<std::mutex> lock(image_lock);
    return picture;
}

bool Symbol_image::has_valid_picture() const
{
    return is_valid_picture(picture);
}

void Symbol_image::write_picture_members(
    Common::JSON_string_writer& writer, int content_type, const char* encoding_refused) const
{
    if (!url.empty())
        writer.add_member("url", url);
    const char* type_text = content_type_text(content_type);
    // The local pointer keeps this picture alive while it is encoded, even if the member is
    // replaced meanwhile.
    if (const auto current = image()) {
        std::string data;
        // With a picture, an unknown content type throws encoding_refused here; the contentType
        // message below is reached only without one.
        if (type_text == nullptr || !current->encode(content_type, data))
            Symbol_json::throw_invalid(encoding_refused);
        writer.add_member("imageData", data);
    }
    if (type_text == nullptr)
        Symbol_json::throw_invalid("Invalid JSON. contentType unknown");
    writer.add_member("contentType", type_text);
}

int content_type_code(const std::string& text)
{
    if (text == "image/png")
        return 1;
    if (text == "image/jpeg")
        return 0;
    return -1;
}

const char* content_type_text(int code)
{
    switch (code) {
    case 1:
        return "image/png";
    case 0:
        return "image/jpeg";
    default:
        return nullptr;
    }
}

} // namespace Vexa_runtimecore::Map_renderer
