#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// A decoded coded text array: N 16-bit offsets, then the texts as UTF-16
// code units, each ended by U+0000. Offsets are 16-bit, so a block holds at
// most 65535 code units.
class Text_block
{
public:
    static constexpr std::size_t max_units = 65535;

    Text_block() = default;
    // `units` holds `count` offset slots followed by the text bytes as
    // code units; the separators are found, checked and set here. Throws
    // std::invalid_argument "Invalid array format" when a text has none.
    Text_block(std::vector<char16_t> units, std::uint32_t count);

    std::uint32_t size() const { return count_; }
    std::u16string_view text(std::uint32_t index) const;
    // The buffer's size in bytes, as the caches count it.
    std::size_t byte_size() const { return units_.size() * 2; }

private:
    std::vector<char16_t> units_;
    std::uint32_t count_ = 0;
};

} // namespace Vexa_runtimecore::Geocoding
