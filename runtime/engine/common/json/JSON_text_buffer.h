#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace Vexa_runtimecore::Common {

// Text written in place: room() hands out space after the text, which the
// writer fills and then marks with written(). It grows with realloc, which
// extends the memory where it can; a string would copy its text and zero
// the new room on every growth.
class JSON_text_buffer
{
public:
    JSON_text_buffer() = default;
    explicit JSON_text_buffer(std::size_t capacity);
    JSON_text_buffer(const JSON_text_buffer& other);
    JSON_text_buffer(JSON_text_buffer&& other) noexcept;
    JSON_text_buffer& operator=(JSON_text_buffer other) noexcept;
    ~JSON_text_buffer();

    char* room(std::size_t bytes)
    {
        if (capacity_ - length_ < bytes)
            grow(bytes);
        return data_ + length_;
    }
    void written(const char* end) { length_ = static_cast<std::size_t>(end - data_); }
    void put(char c) { *room(1) = c, ++length_; }
    void put(const char* text, std::size_t size)
    {
        std::memcpy(room(size), text, size);
        length_ += size;
    }
    void clear() { length_ = 0; }
    std::string_view text() const { return std::string_view(data_, length_); }

private:
    void grow(std::size_t bytes);

    char* data_ = nullptr;
    std::size_t length_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace Vexa_runtimecore::Common
