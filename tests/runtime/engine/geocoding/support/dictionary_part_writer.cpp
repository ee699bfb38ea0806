/*
 * Builds each part as a short run of 4-byte header fields followed directly by a compressed
 * storage of 32-bit values.
 */
#include "dictionary_part_writer.h"

#include "Bit_writer.h"

std::string write_dictionary_part(std::uint32_t dictionary_number, const std::vector<std::uint32_t>& node_values,
    std::uint32_t block_size, const Storage_writer_options& options)
{
    std::string bytes;
    append_le(bytes, 0x00D1C7, 4); // skipped by the reader: any value
    append_le(bytes, dictionary_number, 4);
    return bytes + write_compressed_storage_uint32(node_values, block_size, options);
}

// The cells start after 12 bytes plus 4 for each column, at byte 24 for three columns, so the
// count must match the numbers that follow it.
std::string write_level2_part(std::uint32_t header_value, const std::vector<std::uint32_t>& column_numbers,
    const std::vector<std::uint32_t>& sparse_cells, std::uint32_t block_size)
{
    std::string bytes;
    append_le(bytes, 0x12D, 4); // skipped by the reader: any value
    append_le(bytes, header_value, 4);
    append_le(bytes, column_numbers.size(), 4);
    for (auto number : column_numbers)
        append_le(bytes, number, 4);
    return bytes + write_compressed_storage_uint32(sparse_cells, block_size);
}
