#pragma once

#include "geocoding/configuration/Text_buffer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// One text of a request as the grammar walk reads it: a guard unit before
// the text, so that the unit before any position can be read, and the zero
// unit after it; with one exact flag per unit for the dictionary searches.
// Text variants rewrite the buffer in place from a position.
class Parse_text
{
public:
    static constexpr std::size_t initial_capacity = 256;

    Parse_text();

    // Only the guard and the terminator.
    void clear() { assign({}); }
    // A zero unit of the text becomes a blank.
    void assign(std::u16string_view text);

    // The first unit of the text; the text ends at a zero unit.
    const char16_t* begin() const { return buffer_.text.data() + 1; }
    const char16_t* end() const { return buffer_.text.data() + buffer_.text.size(); }
    std::size_t length() const { return buffer_.text.size() - 1; }
    std::size_t offset_of(const char16_t* position) const { return std::size_t(position - begin()); }
    // The whole buffer, guard first: a text offset is the buffer index minus one.
    Text_buffer& buffer() { return buffer_; }

private:
    Text_buffer buffer_;
};

} // namespace Vexa_runtimecore::Geocoding
