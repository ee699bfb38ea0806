#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Map_renderer::Tiles_testing {

// The bytes of a small stored zip archive written field by field, so that
// tests can damage any field: the local records first, then the central
// directory, then its end record. Offsets of the parts are kept.
struct Zip_bytes
{
    explicit Zip_bytes(const std::vector<std::pair<std::string, std::string>>& entries);

    std::string bytes;
    std::vector<std::size_t> local_offsets;
    std::vector<std::size_t> central_offsets;
    std::size_t end_offset = 0;

    void put16(std::size_t at, std::uint16_t value);
    void put32(std::size_t at, std::uint32_t value);
};

} // namespace Vexa_runtimecore::Map_renderer::Tiles_testing
