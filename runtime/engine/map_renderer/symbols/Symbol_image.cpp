#include "map_renderer/symbols/Symbol_image.h"

#include "hal/image/Image_ARGB_32.h"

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
