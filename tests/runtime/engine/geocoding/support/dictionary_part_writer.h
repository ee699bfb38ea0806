#pragma once

#include "storage_writer.h"

#include <cstdint>
#include <string>
#include <vector>

// The bytes of a dictionary part (".GGD", ".GGW", ".STD"): a skipped 32-bit
// value, the dictionary number, then the node array as a compressed storage
// of 32-bit values in blocks of `block_size`.
std::string write_dictionary_part(std::uint32_t dictionary_number, const std::vector<std::uint32_t>& node_values,
    std::uint32_t block_size = 64, const Storage_writer_options& options = {});

// The bytes of a level-2 dictionary part (".L2D"): a skipped value, the
// header value, the column count and the columns' dictionary numbers, then
// the sparse array's cells as a compressed storage.
std::string write_level2_part(std::uint32_t header_value, const std::vector<std::uint32_t>& column_numbers,
    const std::vector<std::uint32_t>& sparse_cells, std::uint32_t block_size = 16);
