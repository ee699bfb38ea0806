/*
 * Translates the type names of service JSON into field value types and geometry type codes through
 * two constant maps. An unknown name gives nullopt rather than an exception, which leaves the
 * decision to the caller; read_layer_fields answers it with "Invalid JSON.".
 */
#include "map_renderer/features/cache_names.h"

#include <map>

namespace Vexa_runtimecore::Map_renderer {

std::optional<Geodatabase::Value_type> field_type_of_name(const std::string& name)
{
    // Built once, thread-safely, and only read afterwards.
    using Geodatabase::Value_type;
    // No name here leads to Value_type::int64, so a field typed through this map never arrives as
    // one.
    static const std::map<std::string, Value_type> types {
        { "vexaFieldTypeSmallInteger", Value_type::int16 },
        { "vexaFieldTypeInteger", Value_type::int32 },
        { "vexaFieldTypeSingle", Value_type::float32 },
        { "vexaFieldTypeDouble", Value_type::float64 },
        { "vexaFieldTypeString", Value_type::string },
        { "vexaFieldTypeDate", Value_type::date },
        { "vexaFieldTypeOID", Value_type::object_id },
        { "vexaFieldTypeGeometry", Value_type::geometry },
        { "vexaFieldTypeBlob", Value_type::blob },
        { "vexaFieldTypeRaster", Value_type::raster },
        { "vexaFieldTypeGUID", Value_type::guid },
        { "vexaFieldTypeGlobalID", Value_type::global_id },
        { "vexaFieldTypeXML", Value_type::xml },
    };
    const auto found = types.find(name);
    // The explicit optional is needed: nullopt and a bare Value_type have no common type for the
    // conditional.
    return found == types.end() ? std::nullopt : std::optional<Value_type>(found->second);
}

std::optional<std::int32_t> geometry_type_of_name(const std::string& name)
{
    // Built on the first call and constant from then on, like the field type map.
    static const std::map<std::string, std::int32_t> types {
        { "vexaGeometryPoint", 513 },
        { "vexaGeometryEnvelope", 3077 },
        { "vexaGeometryMultipoint", 8710 },
        { "vexaGeometryPolyline", 25607 },
        { "vexaGeometryPolygon", 27656 },
    };
    const auto found = types.find(name);
    return found == types.end() ? std::nullopt : std::optional<std::int32_t>(found->second);
}

} // namespace Vexa_runtimecore::Map_renderer
