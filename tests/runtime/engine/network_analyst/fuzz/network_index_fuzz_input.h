#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A fuzz input of the network index: the six files one after the other, each
// behind its little-endian uint32 length, in the order of file_suffixes.
namespace Tallyform_test::network_index_fuzz {

inline const std::array<const char*, 6> file_suffixes
    = { "_schema", "_adjacencies", "_weight_values", "_historical_traffic", "_edge_chains", "_source_data" };

inline std::array<std::string, 6> split(const std::uint8_t* data, std::size_t size)
{
    std::array<std::string, 6> files;
    std::size_t at = 0;
    for (std::string& file : files) {
        if (size - at < 4)
            break;
        std::size_t length = data[at] | data[at + 1] << 8 | data[at + 2] << 16 | std::size_t(data[at + 3]) << 24;
        at += 4;
        length = std::min(length, size - at);
        file.assign(reinterpret_cast<const char*>(data + at), length);
        at += length;
    }
    return files;
}

inline std::string join(const std::array<std::string, 6>& files)
{
    std::string input;
    for (const std::string& file : files) {
        const std::uint32_t length = static_cast<std::uint32_t>(file.size());
        for (int i = 0; i < 4; ++i)
            input.push_back(static_cast<char>(length >> (8 * i)));
        input += file;
    }
    return input;
}

} // namespace Tallyform_test::network_index_fuzz
