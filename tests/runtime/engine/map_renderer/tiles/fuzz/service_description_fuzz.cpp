// Fuzz entry: a tile package's "mapserver.json" is outside input. Reading it
// ends in bounded time, either with the description read or with the JSON
// parser's exception, and never with a scale range the wrong way round.

#include "map_renderer/tiles/Cache_tile_layer.h"

#include "common/errors/Exception.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Vexa_runtimecore;
    const auto layer = Map_renderer::Cache_tile_layer::create(nullptr);
    try {
        if (!layer->read_service_description(std::vector<std::uint8_t>(data, data + size)))
            return 0;
    } catch (const Common::Exception&) {
        return 0;
    }
    const double min_scale = layer->min_scale();
    const double max_scale = layer->max_scale();
    if (min_scale > 0 && max_scale > 0 && max_scale > min_scale)
        __builtin_trap();
    return 0;
}
