/*
 * Loads a table of id lists and hands out the list of one key at a time. load checks the header
 * and key count on local objects before it changes any member, while ids checks the position and
 * length of a list when that list is asked for.
 */
#include "geocoding/data/Relationship_impl.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/data/Comp_id_enum.h"
#include "geocoding/storage/Bit_stream.h"

#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

void Relationship_impl::load(std::shared_ptr<Bit_stream> bits, const Field_map& map)
{
    bits->skip_bits(32);
    const std::uint32_t count = bits->read_uint32();
    std::vector<std::uint32_t> fields = read_field_positions(*bits, count, map);
    Compressed_storage_uint32 lists;
    lists.load(bits, bits->byte_position(), max_cached_blocks);
    std::uint32_t keys = 0;
    // An empty storage has no value 0 to read; keys then stays 0 and the next check refuses the
    // part.
    if (lists.size() > 0)
        lists.get(0, keys);
    // Every key needs its position value behind the count.
    if (std::uint64_t(keys) + 1 > lists.size())
        throw Unsupported_file_format_exception();
    lists_ = std::move(lists);
    bits_ = std::move(bits);
    key_count_ = keys;
    fields_ = std::move(fields);
}

std::shared_ptr<Search_browser> Relationship_impl::ids(std::uint32_t key)
{
    std::vector<std::uint32_t> coded;
    // With stored values 2, 3, 5, 1, 40, 2, 7, 9, key 1 finds position 5 at index 2, length 2
    // there, and the coded ids 7 and 9.
    if (key < key_count_) {
        std::uint32_t position = 0;
        lists_.get(key + 1, position);
        if (position >= lists_.size())
            throw Unsupported_file_format_exception();
        std::uint32_t length = 0;
        lists_.get(position, length);
        // position is below size() here, so the subtraction cannot wrap. Position 5 of 8 values
        // leaves room for at most 2 ids.
        if (length > lists_.size() - position - 1)
            throw Unsupported_file_format_exception();
        coded.resize(length);
        for (std::uint32_t i = 0; i < length; ++i)
            lists_.get(position + 1 + i, coded[i]);
    }
    return std::make_shared<Comp_id_enum>(std::move(coded));
}

std::uint32_t Relationship_impl::field_position(std::uint32_t i)
{
    if (i >= fields_.size())
        throw std::out_of_range("Field position is out of range");
    return fields_[i];
}

} // namespace Vexa_runtimecore::Geocoding
