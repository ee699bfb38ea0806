#include "common/json/JSON_text_buffer.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>

namespace Vexa_runtimecore::Common {

JSON_text_buffer::JSON_text_buffer(std::size_t capacity)
{
    grow(capacity);
}

JSON_text_buffer::JSON_text_buffer(const JSON_text_buffer& other)
{
    put(other.data_, other.length_);
}

JSON_text_buffer::JSON_text_buffer(JSON_text_buffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr))
    , length_(std::exchange(other.length_, 0))
    , capacity_(std::exchange(other.capacity_, 0))
{ }

JSON_text_buffer& JSON_text_buffer::operator=(JSON_text_buffer other) noexcept
{
    std::swap(data_, other.data_);
    std::swap(length_, other.length_);
    std::swap(capacity_, other.capacity_);
    return *this;
}

JSON_text_buffer::~JSON_text_buffer()
{
    std::free(data_);
}

void JSON_text_buffer::grow(std::size_t bytes)
{
    const std::size_t capacity = std::max(capacity_ * 2, length_ + bytes + 256);
    void* const grown = std::realloc(data_, capacity);
    if (grown == nullptr)
        throw std::bad_alloc(); // the text written so far stays as it was
    data_ = static_cast<char*>(grown);
    capacity_ = capacity;
}

} // namespace Vexa_runtimecore::Common
