/*
 * Lays out a compound file in memory and writes it to disk. add_stream and add_storage only queue
 * entries; container does the layout on each call and leaves the queue unchanged. It cuts the data
 * into pieces, gives each a record number and a file position, writes the directory payload from
 * these, then copies everything into place. Positions must be settled before the payload, because
 * the block records store them.
 */
#include "Locator_data_writer.h"

#include "Bit_writer.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <numeric>
#include <random>

namespace {

constexpr std::size_t directory_block = 4096;
constexpr std::size_t link_bytes = 8;

// One data block of an entry, or one continuation block of the directory.
struct Piece
{
    std::int32_t entry = -1; // -1: a directory block
    std::size_t index = 0; // the piece's number within its entry or the directory
    std::int64_t offset = 0;
};

} // namespace

// block_size must be above zero, since container steps through each entry's data by it.
Locator_data_writer::Locator_data_writer(std::int32_t block_size, std::uint32_t seed)
    : block_size_(block_size)
    , seed_(seed)
{ }

std::int32_t Locator_data_writer::add_stream(std::string name, std::string data)
{
    entries_.push_back({ std::move(name), std::move(data), false });
    return static_cast<std::int32_t>(entries_.size() - 1);
}

// The child list becomes the entry's ordinary data, so container cuts it into blocks just like a
// stream's.
std::int32_t Locator_data_writer::add_storage(std::string name, const Children& children)
{
    entries_.push_back({ std::move(name), substorage_directory(children), true });
    return static_cast<std::int32_t>(entries_.size() - 1);
}

std::string Locator_data_writer::substorage_directory(const Children& children)
{
    std::string out;
    append_le(out, children.size(), 4);
    for (const auto& [name, entry] : children) {
        out += name;
        out += '\0';
        append_le(out, static_cast<std::uint32_t>(entry), 4);
    }
    return out;
}

std::string Locator_data_writer::container(const Payload_patch& patch) const
{
    // A fresh engine per call makes repeated calls with one seed give the same layout.
    std::mt19937 random(seed_);
    const std::size_t size = static_cast<std::size_t>(block_size_);
    // Data pieces, entry by entry, and the block record each one gets.
    std::vector<Piece> pieces;
    std::vector<std::size_t> first_piece;
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        first_piece.push_back(pieces.size());
        for (std::size_t k = 0; k * size < entries_[e].data.size(); ++k)
            pieces.push_back({ static_cast<std::int32_t>(e), k });
    }
    const std::size_t block_count = pieces.size();
    // record[p] is the place of piece p in the block table. Shuffled, an entry's chain jumps about
    // the table: pieces 0, 1, 2 may get records 2, 0, 1.
    std::vector<std::int32_t> record(block_count);
    std::iota(record.begin(), record.end(), 0);
    std::shuffle(record.begin(), record.end(), random);

    Layout layout;
    // These sizes must match the appends further down field by field, or the offsets in layout
    // point at the wrong bytes. The 16 covers the four header words.
    std::size_t payload_size = 16;
    for (const Entry& entry : entries_) {
        layout.entry_records.push_back(payload_size);
        payload_size += 8 + 4 + 4 + entry.name.size() + 1 + 4;
    }
    payload_size += 4;
    for (std::size_t b = 0; b < block_count; ++b)
        layout.block_records.push_back(payload_size + 16 * b);
    payload_size += 16 * block_count;
    layout.directory_blocks = std::max<std::size_t>(1, (payload_size + directory_block - 1) / directory_block);

    // The directory's continuation blocks go among the data blocks.
    for (std::size_t d = 1; d < layout.directory_blocks; ++d)
        pieces.push_back({ -1, d });
    // Only the order is shuffled. In pieces the data stays at 0 to block_count - 1, ahead of the
    // directory blocks, as the later loops and record expect.
    std::vector<std::size_t> order(pieces.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    std::int64_t offset = static_cast<std::int64_t>(directory_block + link_bytes);
    std::vector<std::int64_t> directory_offsets(layout.directory_blocks, 0);
    for (std::size_t i : order) {
        Piece& piece = pieces[i];
        piece.offset = offset;
        if (piece.entry < 0) {
            directory_offsets[piece.index] = offset;
            offset += static_cast<std::int64_t>(directory_block + link_bytes);
        } else {
            const std::string& data = entries_[static_cast<std::size_t>(piece.entry)].data;
            offset += static_cast<std::int64_t>(std::min(size, data.size() - piece.index * size));
        }
    }

    std::string payload;
    append_le(payload, 0x0BADF00D, 4); // header word: any value
    append_le(payload, static_cast<std::uint32_t>(block_size_), 4);
    append_le(payload, entries_.size(), 4);
    append_le(payload, block_count, 4);
    for (std::size_t e = 0; e < entries_.size(); ++e) {
        const Entry& entry = entries_[e];
        append_le(payload, entry.data.size(), 8);
        const bool has_data = !entry.data.empty();
        // An empty entry has no piece of its own: first_piece holds the next entry's, or
        // block_count at the end, so it must not be looked up.
        append_le(payload, has_data ? static_cast<std::uint32_t>(record[first_piece[e]]) : 0xFFFFFFFFu, 4);
        append_le(payload, e * 3 + 1, 4); // spare word: any value
        payload += entry.name;
        payload += '\0';
        append_le(payload, entry.is_storage ? 1 : 0, 4);
    }
    append_le(payload, 0x7E57, 4); // block table word: any value
    std::vector<std::string> records(block_count);
    for (std::size_t p = 0; p < block_count; ++p) {
        const Piece& piece = pieces[p];
        const std::string& data = entries_[static_cast<std::size_t>(piece.entry)].data;
        // With blocks of 10 bytes and 25 bytes of data, pieces 0 and 1 hold 10 each and piece 2,
        // the last, holds 5.
        const bool last = (piece.index + 1) * size >= data.size();
        std::string& out = records[static_cast<std::size_t>(record[p])];
        // Pieces of one entry are adjacent, so p + 1 is its next piece unless this is the last.
        append_le(out, last ? 0xFFFFFFFFu : static_cast<std::uint32_t>(record[p + 1]), 4);
        append_le(out, static_cast<std::uint64_t>(piece.offset), 8);
        append_le(out, std::min(size, data.size() - piece.index * size), 4);
    }
    for (const std::string& out : records)
        payload += out;
    if (patch)
        patch(payload, layout);
    // Pads to whole blocks, also after a patch that shortened the payload; a short slice in the
    // replace below would shrink the file and shift all bytes behind it. What a patch adds beyond
    // the last block is not written.
    payload.resize(std::max(payload.size(), layout.directory_blocks * directory_block), '\0');

    // After the placing loop, offset lies just past the last piece, which is the file size.
    std::string file(static_cast<std::size_t>(offset), '\0');
    for (std::size_t d = 0; d < layout.directory_blocks; ++d) {
        const auto at = static_cast<std::size_t>(directory_offsets[d]);
        file.replace(at, directory_block, payload, d * directory_block, directory_block);
        std::string link;
        append_le(link, d + 1 < layout.directory_blocks ? directory_offsets[d + 1] : -1, 8);
        file.replace(at + directory_block, link_bytes, link);
    }
    for (std::size_t p = 0; p < block_count; ++p) {
        const Piece& piece = pieces[p];
        const std::string& data = entries_[static_cast<std::size_t>(piece.entry)].data;
        const std::string bytes = data.substr(piece.index * size, size);
        file.replace(static_cast<std::size_t>(piece.offset), bytes.size(), bytes);
    }
    return file;
}

std::string Locator_data_writer::write(const std::string& file_name, const Payload_patch& patch) const
{
    return write_temporary_file(file_name, container(patch));
}

// Falls back to /tmp when TMPDIR is unset, and replaces an existing file of that name.
std::string write_temporary_file(const std::string& file_name, const std::string& bytes)
{
    const char* folder = std::getenv("TMPDIR");
    const std::string path = std::string(folder ? folder : "/tmp") + "/" + file_name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}
