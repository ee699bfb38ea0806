/*
 * Builds the bytes of relationship parts in memory: a plain little-endian header, then the payload
 * as storages from storage_writer. The forward writer packs its lists into one array of 32-bit
 * values and stores that once, while the reverse writer stores each column on its own and records
 * where it starts. code_id_list is called by neither; its result has the form a caller can pass as
 * one of the forward writer's lists.
 */
#include "relationship_part_writer.h"

#include "Bit_writer.h"
#include "storage_writer.h"

std::string write_relationship_part(const std::vector<std::uint32_t>& field_numbers,
    const std::vector<std::vector<std::uint32_t>>& coded_lists, std::uint32_t block_size)
{
    std::string bytes;
    append_le(bytes, 0, 4);
    append_le(bytes, field_numbers.size(), 4);
    for (std::uint32_t number : field_numbers)
        append_le(bytes, number, 4);
    std::vector<std::uint32_t> values { static_cast<std::uint32_t>(coded_lists.size()) };
    // Zeroes hold the places of the list positions, which are known only as the lists are
    // appended. A position is an index into `values` itself, so it counts the key count and the
    // table. Lists {5} and {7, 8} give 2, 3, 5, 1, 5, 2, 7, 8: the first list starts at index 3,
    // the second at 5.
    values.resize(1 + coded_lists.size());
    for (std::size_t k = 0; k < coded_lists.size(); ++k) {
        values[1 + k] = static_cast<std::uint32_t>(values.size());
        values.push_back(static_cast<std::uint32_t>(coded_lists[k].size()));
        values.insert(values.end(), coded_lists[k].begin(), coded_lists[k].end());
    }
    return bytes + write_compressed_storage_uint32(values, block_size);
}

std::vector<std::uint32_t> code_id_list(const std::vector<std::uint32_t>& ids)
{
    std::vector<std::uint32_t> coded;
    for (std::size_t i = 0; i < ids.size();) {
        std::size_t end = i + 1;
        while (end < ids.size() && ids[end] == ids[end - 1] + 1)
            ++end;
        const std::size_t length = end - i;
        // The ids 4, 5, 6, 9, 10, 20 become 0xFFFFFFFF, 4, 3, then 0x80000009 for the pair, then
        // 20.
        if (length >= 3) {
            coded.insert(coded.end(), { 0xFFFFFFFFu, ids[i], static_cast<std::uint32_t>(length) });
        } else if (length == 2 && ids[i] < 0x80000000u) {
            coded.push_back(ids[i] | 0x80000000u);
        } else {
            // A pair whose first id already has the top bit set cannot be flagged, so only that id
            // is written and the scan resumes at the second one.
            coded.push_back(ids[i]);
            end = i + 1;
        }
        i = end;
    }
    return coded;
}

std::string write_reverse_relationship_part(std::uint32_t row_count, const std::vector<Reverse_column>& columns,
    std::uint32_t block_size, std::int64_t repeated_count, std::int64_t type_override)
{
    const std::size_t count = columns.size();
    std::string bytes;
    append_le(bytes, 0, 4);
    append_le(bytes, count, 4);
    for (const Reverse_column& column : columns)
        append_le(bytes, column.field_number, 4);
    append_le(bytes, row_count, 4);
    append_le(bytes, repeated_count < 0 ? count : std::uint64_t(repeated_count), 4);
    // The variant's index is the type code: 0 for 32-bit numbers, 1 for 64-bit ones, 2 for texts.
    // The order of the alternatives in Reverse_column is therefore part of the format.
    for (const Reverse_column& column : columns)
        append_le(bytes, type_override < 0 ? column.values.index() : std::uint64_t(type_override), 4);
    const std::size_t offset_table = bytes.size();
    bytes.resize(bytes.size() + 4 * count);
    for (std::size_t c = 0; c < count; ++c) {
        // Padding comes before the offset is taken, so that the offset names the aligned start of
        // the storage. With two columns the header and table fill 40 bytes, and the first offset
        // is 40.
        while (bytes.size() % 4)
            bytes.push_back('\0');
        std::string offset;
        append_le(offset, bytes.size(), 4);
        bytes.replace(offset_table + 4 * c, 4, offset);
        const auto& values = columns[c].values;
        if (auto* numbers = std::get_if<0>(&values))
            bytes += write_compressed_storage_uint32(*numbers, block_size);
        else if (auto* wide = std::get_if<1>(&values))
            bytes += write_compressed_storage_uint64(*wide, block_size);
        else
            bytes += write_compressed_storage_string(std::get<2>(values), block_size);
    }
    return bytes;
}
