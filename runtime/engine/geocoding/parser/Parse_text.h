#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// One text of a request as the grammar walk reads it: a guard unit before
// the text, so that the unit before any position can be read, and the zero
// unit after it; with one exact flag per unit for the dictionary searches.
class Parse_text
{
public:
    static constexpr std::size_t initial_capacity = 256;

    Parse_text();

    // Only the guard and the terminator.
    void clear() { assign({}); }
    void assign(std::u16string_view text);

    // The first unit of the text; the text ends at a zero unit.
    const char16_t* begin() const { return units_.data() + 1; }
    const char16_t* end() const { return units_.data() + units_.size(); }
    std::size_t length() const { return units_.size() - 1; }
    std::size_t offset_of(const char16_t* position) const { return std::size_t(position - begin()); }
    std::vector<bool>& exact_flags() { return exact_; }

private:
    std::u16string units_;
    std::vector<bool> exact_;
};

} // namespace Vexa_runtimecore::Geocoding
