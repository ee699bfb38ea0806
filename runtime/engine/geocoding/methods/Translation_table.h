#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Geocoding {

// Code unit to code unit: 256 rows of 256 entries, a row made only once a
// mapping is written into it. An entry is 0xFFFF (keep), 0 (remove) or the
// replacement.
class Translation_table
{
public:
    // From the units of `from` to the unit at the same position of `to`, 0
    // once `to` is exhausted; a unit given twice takes its last mapping.
    void build(std::u16string_view from, std::u16string_view to);
    std::u16string translate(std::u16string_view text) const;

private:
    using Row = std::array<char16_t, 256>;
    std::array<std::unique_ptr<Row>, 256> rows_;
};

} // namespace Vexa_runtimecore::Geocoding
