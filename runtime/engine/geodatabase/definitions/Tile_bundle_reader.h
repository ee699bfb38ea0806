#pragma once

#include "geodatabase/definitions/Tile_bundle_file.h"
#include "geodatabase/definitions/Tile_cache_stream_provider.h"

#include <cstdint>
#include <memory>

namespace Vexa_runtimecore::Geodatabase {

// The bundle a cache tile layer has open and what it needs to open the next
// one. A bundle holds the tiles of one level over a square of packet_size by
// packet_size tiles whose corner row and column are multiples of
// packet_size, in the file "R%04xC%04x.bundle" of its row and column origin.
struct Tile_bundle_reader
{
    // Takes ownership of a newly made provider (which becomes its first
    // shared owner) and the packet size; no bundle is open, so the first tile
    // asked for opens one. Opens and reads nothing.
    Tile_bundle_reader(Tile_cache_stream_provider* stream_provider, std::int32_t packet);

    std::int32_t level = -1;
    std::int32_t column_origin = -1;
    std::int32_t row_origin = -1;
    std::int32_t packet_size = 0;
    std::shared_ptr<Tile_cache_stream_provider> provider;
    std::unique_ptr<Tile_bundle_file> bundle;
    // The tiles of the open bundle; 0 until one is opened, which reads them
    // as first row, last row, first column, last column.
    std::int32_t last_column = 0;
    std::int32_t first_column = 0;
    std::int32_t last_row = 0;
    std::int32_t first_row = 0;
};

} // namespace Vexa_runtimecore::Geodatabase
