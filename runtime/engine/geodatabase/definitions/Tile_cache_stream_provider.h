#pragma once

#include <memory>

namespace Vexa_runtimecore::Geodatabase {

// The seam through which a tile cache's bundle files are found and opened,
// under its "_alllayers" folder; the tile-cache layer implements it. Shared:
// it hands out references to itself.
class Tile_cache_stream_provider : public std::enable_shared_from_this<Tile_cache_stream_provider>
{
public:
    virtual ~Tile_cache_stream_provider() = default;
};

} // namespace Vexa_runtimecore::Geodatabase
