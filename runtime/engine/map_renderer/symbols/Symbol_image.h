#pragma once

#include <memory>
#include <mutex>
#include <string>

namespace Vexa_runtimecore::Common {
class JSON_string_writer;
} // namespace Vexa_runtimecore::Common

namespace Vexa_runtimecore::HAL {
class Image_ARGB_32;
} // namespace Vexa_runtimecore::HAL

namespace Vexa_runtimecore::Map_renderer {

// The picture of a picture symbol: inline from its JSON or fetched later
// from its URL, on another thread than the one that draws; the lock makes
// setting, reading and converting the picture exclusive.
class Symbol_image
{
public:
    virtual ~Symbol_image() = default;

    virtual void assign_url(const Symbol_image& other) { url = other.url; }
    // No valid picture yet, a URL to fetch it from, and no picture that
    // failed to decode.
    virtual bool is_pending() const;
    // The current picture, taken under the lock.
    virtual std::shared_ptr<HAL::Image_ARGB_32> image() const;
    virtual void set_image(std::shared_ptr<HAL::Image_ARGB_32> image, bool force) = 0;
    // The picture given could not be decoded: the symbol draws nothing and
    // waits for no fetch.
    bool picture_failed() const { return picture_failed_; }

    std::string url;

protected:
    Symbol_image() = default;
    Symbol_image(const Symbol_image& other)
        : url(other.url)
        , picture_failed_(other.picture_failed_)
    { }
    Symbol_image& operator=(const Symbol_image&) = delete;

    // Under image_lock.
    bool has_valid_picture() const;
    // "url" when there is one, "imageData" (the picture encoded as
    // `content_type`) when there is a picture, and "contentType". Throws
    // Invalid_argument_exception with `encoding_refused` when the picture
    // does not encode, and "Invalid JSON. contentType unknown" for a content
    // type outside the table.
    void write_picture_members(
        Common::JSON_string_writer& writer, int content_type, const char* encoding_refused) const;
    void set_picture_failed(bool failed) { picture_failed_ = failed; }

    mutable std::mutex image_lock;
    std::shared_ptr<HAL::Image_ARGB_32> picture;

private:
    bool picture_failed_ = false;
};

bool is_valid_picture(const std::shared_ptr<HAL::Image_ARGB_32>& image);

// The "width" and "height" a picture symbol read (0 when absent) applied at
// the end of its object: a width with an optional height, or a height alone
// that keeps the current aspect.
template <typename Picture_symbol>
void apply_read_size(Picture_symbol& symbol, float width, float height)
{
    if (width > 0) {
        symbol.set_width(width);
        if (height > 0)
            symbol.set_height(height);
    } else if (height > 0) {
        if (symbol.height() > 0)
            symbol.set_width(symbol.width() * height / symbol.height());
        symbol.set_height(height);
    }
}

// Content types of the picture written back: 0 JPEG, 1 PNG; -1 for another
// text.
int content_type_code(const std::string& text);
// Null for a code outside the table.
const char* content_type_text(int code);

} // namespace Vexa_runtimecore::Map_renderer
