#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// A set of UTF-16 code units written as a character-range text ('a-zA-Z',
// '^0-9'): one bit per code unit between the smallest and the largest unit
// of the text. Read-only once built, so any number of threads may test it.
class Charset
{
public:
    // With `literal` every code unit of the text is a member (no "^", no
    // ranges). Throws std::invalid_argument for an empty set, a range whose
    // beginning is above its end, or a chained range.
    Charset(std::u16string_view text, bool literal);

    bool contains(char16_t c) const
    {
        if (c >= first_ && static_cast<std::uint32_t>(c - first_) / 8 < bits_.size()) {
            const std::uint32_t offset = c - first_;
            return (((bits_[offset / 8] >> (offset % 8)) & 1) != 0) != negated_;
        }
        return negated_;
    }
    bool negated() const { return negated_; }

private:
    void set(std::uint32_t c);

    std::vector<std::uint8_t> bits_;
    char16_t first_ = 0;
    std::uint32_t span_ = 0;
    bool negated_ = false;
};

} // namespace Vexa_runtimecore::Geocoding
