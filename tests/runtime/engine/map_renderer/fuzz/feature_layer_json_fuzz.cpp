// Fuzz entry: layer JSON configuring a feature layer over a fixed table of a
// scratch in-memory cache, once as the layer information and once as the
// advanced drawing information beside a valid one. Hostile drawing, labeling
// and time information and extents end in one of the engine's errors (or
// the JSON family's), within bounded time and memory.

#include "common/errors/Exception.h"
#include "common/json/JSON_object.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"
#include "map_renderer/features/Feature_source_layer.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* fuzz_table_json
    = R"({"id":0,"name":"Fuzz","type":"Feature Layer","geometryType":"vexaGeometryPolygon",)"
      R"("objectIdField":"OBJECTID","extent":{"xmin":0,"ymin":0,"xmax":10,"ymax":10,)"
      R"("spatialReference":{"wkid":4326}},"fields":[{"name":"OBJECTID","type":"vexaFieldTypeOID","alias":"OBJECTID"},)"
      R"({"name":"NAME","type":"vexaFieldTypeString","alias":"NAME","length":20}]})";

void configure(const std::shared_ptr<Vexa_runtimecore::Map_renderer::Feature_cache::Feature_source>& source,
    const std::shared_ptr<Vexa_runtimecore::Common::JSON_object>& layer_info,
    const std::shared_ptr<Vexa_runtimecore::Common::JSON_object>& advanced)
{
    using namespace Vexa_runtimecore;
    try {
        const auto layer = Map_renderer::Feature_source_layer::create(nullptr);
        layer->initialize_from_json(source, layer_info, advanced, nullptr);
        if (layer->initialized() && layer->extent() && !(layer->extent()->xmin <= layer->extent()->xmax))
            __builtin_trap();
    } catch (const Common::Exception&) {
    } catch (const std::runtime_error&) { }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Vexa_runtimecore;
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<Common::JSON_object> json;
    try {
        json = std::make_shared<Common::JSON_object>(input);
    } catch (const Common::Exception&) {
        return 0;
    }
    const auto cache = Map_renderer::Feature_cache::create({}, true);
    const auto source = cache->add_feature_source(std::make_shared<Common::JSON_object>(fuzz_table_json), 0);
    configure(source, json, nullptr);
    configure(source, std::make_shared<Common::JSON_object>(fuzz_table_json), json);
    return 0;
}
