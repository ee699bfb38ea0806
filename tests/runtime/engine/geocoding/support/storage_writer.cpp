/*
 * Lays out a compressed storage: header, coded blocks, then a coded table of block offsets.
 * write_storage does the layout for every value type, and the three public functions differ only
 * in the callback that codes one block. The blocks are built first because the header in front of
 * them must name the table's offset.
 */
#include "storage_writer.h"

#include "Bit_writer.h"
#include "coded_array_writer.h"

#include <algorithm>
#include <functional>

namespace {

// `write_block(out, first, count)` writes one block of the values from `first`.
std::string write_storage(std::size_t count, std::uint32_t block_size, const Storage_writer_options& options,
    const std::function<void(Bit_writer&, std::size_t, std::size_t)>& write_block)
{
    // Sizes of the two headers written below: 4 + 8 + 4 + 4 + 4 bytes, or 4 + 4 + 4.
    const std::size_t header_size = options.wide_header ? 24 : 12;
    std::string blocks;
    std::vector<std::uint64_t> offsets;
    // `block_size` must not be zero, or the loop would never advance. The last block may be short:
    // 20 values in blocks of 16 make one of 16 and one of 4.
    for (std::size_t first = 0; first < count; first += block_size) {
        // Offsets count from the start of the storage, header included, so the first narrow block
        // is at 12.
        offsets.push_back(header_size + blocks.size());
        Bit_writer out;
        write_block(out, first, std::min<std::size_t>(block_size, count - first));
        blocks += out.words();
    }
    const std::uint64_t table_offset = header_size + blocks.size();
    std::string bytes;
    if (options.wide_header) {
        append_le(bytes, 0xFFFFFFFF, 4);
        append_le(bytes, table_offset, 8);
        append_le(bytes, count, 4);
        append_le(bytes, 0x5EA5E, 4); // spare: any value
    } else {
        append_le(bytes, table_offset, 4);
        append_le(bytes, count, 4);
    }
    append_le(bytes, block_size, 4);
    bytes += blocks;
    // Without values there are no blocks and no table; the table offset in the header then equals
    // the storage's size.
    if (count == 0)
        return bytes;
    // The table is written with the array writer's default coder, as `options.coder` applies to
    // the blocks alone.
    Bit_writer table;
    if (options.wide_header)
        write_coded_uint64_array(table, offsets);
    else
        write_coded_uint32_array(table, std::vector<std::uint32_t>(offsets.begin(), offsets.end()));
    return bytes + table.words();
}

template <typename T>
std::vector<T> slice(const std::vector<T>& values, std::size_t first, std::size_t count)
{
    return std::vector<T>(values.begin() + static_cast<std::ptrdiff_t>(first),
        values.begin() + static_cast<std::ptrdiff_t>(first + count));
}

} // namespace

std::string write_compressed_storage_uint32(
    const std::vector<std::uint32_t>& values, std::uint32_t block_size, const Storage_writer_options& options)
{
    // Capturing by reference is enough here, since write_storage calls the lambda only before it
    // returns.
    return write_storage(values.size(), block_size, options, [&](Bit_writer& out, std::size_t first, std::size_t n) {
        write_coded_uint32_array(out, slice(values, first, n), options.coder);
    });
}

std::string write_compressed_storage_uint64(
    const std::vector<std::uint64_t>& values, std::uint32_t block_size, const Storage_writer_options& options)
{
    return write_storage(values.size(), block_size, options, [&](Bit_writer& out, std::size_t first, std::size_t n) {
        write_coded_uint64_array(out, slice(values, first, n), options.coder);
    });
}

std::string write_compressed_storage_string(
    const std::vector<std::u16string>& texts, std::uint32_t block_size, const Storage_writer_options& options)
{
    return write_storage(texts.size(), block_size, options, [&](Bit_writer& out, std::size_t first, std::size_t n) {
        // Texts are steered by `compressed_text`; the `coder` option plays no part for them.
        write_coded_text_array(out, slice(texts, first, n), options.compressed_text);
    });
}
