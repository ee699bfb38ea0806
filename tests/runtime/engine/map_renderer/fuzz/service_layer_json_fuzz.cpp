// Fuzz entry: service layer JSON turned into a table of a scratch in-memory
// cache. It makes a table or fails with one of the engine's errors (or the
// GUID parser's), within bounded time and memory.

#include "common/errors/Exception.h"
#include "common/json/JSON_object.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Vexa_runtimecore;
    const std::string input(reinterpret_cast<const char*>(data), size);
    try {
        auto layer = std::make_shared<Common::JSON_object>(input);
        auto cache = Map_renderer::Feature_cache::create({}, true);
        auto source = cache->add_feature_source(std::move(layer), 0);
        if (!source->table())
            __builtin_trap();
    } catch (const Common::Exception&) {
    } catch (const std::runtime_error&) { }
    return 0;
}
