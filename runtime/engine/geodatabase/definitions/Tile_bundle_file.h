#pragma once

namespace Vexa_runtimecore::Geodatabase {

// An open bundle file of a tile cache; the tile-cache layer implements its
// reading.
class Tile_bundle_file
{
public:
    virtual ~Tile_bundle_file() = default;
};

} // namespace Vexa_runtimecore::Geodatabase
