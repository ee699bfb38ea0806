// Fuzz entry: a query reply stored into a fixed point layer of a scratch
// in-memory cache. The features are stored or the reply fails with one of
// the engine's errors (or the GUID parser's), within bounded time and
// memory; the layer's rows stay readable.

#include "common/errors/Exception.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

constexpr const char* layer_json = R"({"id":0,"name":"Points","type":"Feature Layer",
"geometryType":"vexaGeometryPoint","objectIdField":"OBJECTID","hasAttachments":true,
"extent":{"spatialReference":{"wkid":4326}},"fields":[
{"name":"OBJECTID","type":"vexaFieldTypeOID","alias":"OBJECTID"},
{"name":"NAME","type":"vexaFieldTypeString","alias":"Name","length":50},
{"name":"COUNT","type":"vexaFieldTypeInteger","alias":"Count"},
{"name":"WHEN","type":"vexaFieldTypeDate","alias":"When"},
{"name":"GID","type":"vexaFieldTypeGlobalID","alias":"Gid"}]})";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Vexa_runtimecore;
    static const auto cache = Map_renderer::Feature_cache::create({}, true);
    static const auto source = cache->add_feature_source(std::make_shared<Common::JSON_object>(layer_json), 0);
    const std::string input(reinterpret_cast<const char*>(data), size);
    try {
        Common::JSON_parser parser(input);
        source->add_features(parser, true);
    } catch (const Common::Exception&) {
    } catch (const std::runtime_error&) { }
    source->clear(true);
    if (source->row_count() != 0)
        __builtin_trap();
    return 0;
}
