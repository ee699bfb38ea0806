#pragma once

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

// Combinations of key ids from several L1 dictionaries, one column each.
class Dictionary_l2
{
public:
    // Matches any key id in a tuple given to collect_rows.
    static constexpr std::uint32_t all = 0xFFFFFFFF;

    virtual ~Dictionary_l2() = default;

    // Appends the rows of every combination matching the tuple (`all`
    // matches any id); true when `rows` is not empty afterwards.
    virtual bool collect_rows(const std::vector<std::uint32_t>& tuple, std::vector<std::uint32_t>& rows) = 0;
    // The position of a complete combination.
    virtual bool find_tuple(const std::vector<std::uint32_t>& key_ids, std::uint32_t& position) = 0;
    virtual std::uint32_t column_count() const = 0;
    // The L1 dictionary number of a column; std::out_of_range "Index is out
    // of range" past the columns.
    virtual std::uint32_t column_dictionary(std::uint32_t column) const = 0;
    virtual std::uint32_t header_value() const = 0;
};

} // namespace Vexa_runtimecore::Geocoding
