/*
 * Loads a level-2 dictionary from one stream and then answers tuple queries by forwarding them to
 * the sparse array. Until load succeeds the column list is empty, so column_dictionary throws for
 * any index.
 */
#include "geocoding/search/Dictionary_l2_impl.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/storage/Bit_stream.h"

#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

void Dictionary_l2_impl::load(std::shared_ptr<Bit_stream> bits, const Number_map& map_number, bool in_memory)
{
    bits->skip_bits(32);
    const std::uint32_t header = bits->read_uint32();
    const std::uint32_t count = bits->read_uint32();
    // The product is taken in 64 bits: a count of 0x08000000 times 32 would wrap to 0 in 32 bits
    // and pass.
    if (count > Sparse_array::max_key_count || std::uint64_t(count) * 32 > bits->remaining_bits())
        throw Unsupported_file_format_exception();
    std::vector<std::uint32_t> columns(count);
    for (auto& column : columns)
        column = map_number(bits->read_uint32());
    // The stream now stands just past the columns. The members below are assigned last, so a throw
    // here leaves the earlier columns and header value in place.
    combinations_.load(bits, in_memory);
    columns_ = std::move(columns);
    header_value_ = header;
}

bool Dictionary_l2_impl::collect_rows(const std::vector<std::uint32_t>& tuple, std::vector<std::uint32_t>& rows)
{
    return combinations_.enumerate(tuple, rows);
}

bool Dictionary_l2_impl::find_tuple(const std::vector<std::uint32_t>& key_ids, std::uint32_t& position)
{
    return combinations_.lookup(key_ids, position);
}

std::uint32_t Dictionary_l2_impl::column_dictionary(std::uint32_t column) const
{
    if (column >= columns_.size())
        throw std::out_of_range("Index is out of range");
    return columns_[column];
}

} // namespace Vexa_runtimecore::Geocoding
