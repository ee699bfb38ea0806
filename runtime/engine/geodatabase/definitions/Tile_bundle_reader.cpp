#include "geodatabase/definitions/Tile_bundle_reader.h"

namespace Vexa_runtimecore::Geodatabase {

Tile_bundle_reader::Tile_bundle_reader(Tile_cache_stream_provider* stream_provider, std::int32_t packet)
    : packet_size(packet)
    , provider(stream_provider)
{ }

} // namespace Vexa_runtimecore::Geodatabase
