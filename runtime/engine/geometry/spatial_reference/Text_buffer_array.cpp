/*
 * Lays out many C strings in one block, with an array of pointers to their starts, so two
 * allocations serve any number of texts. Both constructors set count_ before calling allocate,
 * which sizes the pointer array from it, and then fill in the pointers.
 */
#include "geometry/spatial_reference/Text_buffer_array.h"

#include "geometry/errors/geometry_errors.h"

#include <cstdlib>
#include <cstring>

namespace Vexa_runtimecore::Geometry {

void Text_buffer_array::allocate(std::size_t bytes)
{
    // Zero sizes are raised to one because malloc(0) may return null, which the check below would
    // take for a failure.
    pointers_ = static_cast<char**>(std::malloc((count_ == 0 ? 1 : count_) * sizeof(char*)));
    block_ = static_cast<char*>(std::malloc(bytes == 0 ? 1 : bytes));
    if (pointers_ == nullptr || block_ == nullptr) {
        // One of the two may have succeeded, and the destructor does not run when a constructor
        // throws, so both are freed here.
        std::free(pointers_);
        std::free(block_);
        pointers_ = nullptr;
        block_ = nullptr;
        throw_bad_allocation();
    }
}

Text_buffer_array::Text_buffer_array(std::size_t count, std::size_t length)
    : count_(count)
{
    // With length 10 the stride is 12, so buffer 2 starts at byte 24.
    std::size_t stride = length + 2;
    allocate(count * stride);
    for (std::size_t i = 0; i < count; ++i) {
        pointers_[i] = block_ + i * stride;
        pointers_[i][0] = '\0';
    }
}

Text_buffer_array::Text_buffer_array(const std::vector<std::string>& texts)
    : count_(texts.size())
{
    std::size_t bytes = 0;
    for (const std::string& text : texts)
        bytes += text.size() + 1;
    allocate(bytes);
    char* next = block_;
    for (std::size_t i = 0; i < count_; ++i) {
        pointers_[i] = next;
        std::memcpy(next, texts[i].data(), texts[i].size());
        next[texts[i].size()] = '\0';
        next += texts[i].size() + 1;
    }
}

Text_buffer_array::~Text_buffer_array()
{
    std::free(pointers_);
    std::free(block_);
}

std::vector<std::string> Text_buffer_array::to_strings() const
{
    std::vector<std::string> strings;
    strings.reserve(count_);
    // Each text is read up to its first zero byte, whatever the buffer holds after it.
    for (std::size_t i = 0; i < count_; ++i)
        strings.emplace_back(pointers_[i]);
    return strings;
}

} // namespace Vexa_runtimecore::Geometry
