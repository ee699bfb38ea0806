#pragma once

#include "Value_coder_writer.h"

#include <cstdint>
#include <string>
#include <vector>

struct Storage_writer_options
{
    // The second header form: a 0xFFFFFFFF marker and 64-bit table offsets.
    bool wide_header = false;
    // The coder of every block.
    Value_coder_writer::Options coder;
    bool compressed_text = false;
};

// Compressed storages as bytes that start at the storage's base: the header,
// the blocks of `block_size` values (each a coded array starting on a
// word), then the block offset table.
std::string write_compressed_storage_uint32(
    const std::vector<std::uint32_t>& values, std::uint32_t block_size, const Storage_writer_options& options = {});
std::string write_compressed_storage_uint64(
    const std::vector<std::uint64_t>& values, std::uint32_t block_size, const Storage_writer_options& options = {});
std::string write_compressed_storage_string(
    const std::vector<std::u16string>& texts, std::uint32_t block_size, const Storage_writer_options& options = {});
