#pragma once

#include "geodatabase/values/Value_type.h"

#include <cstdint>
#include <optional>
#include <string>

// The names service JSON gives field types and geometry types, matched
// exactly, case included.
namespace Vexa_runtimecore::Map_renderer {

inline constexpr const char* service_items_table = "GDB_ServiceItems";
inline constexpr const char* service_layer_info_table = "GDB_ServiceLayerInfo";

// "vexaFieldTypeInteger" and its kin; none for another name.
std::optional<Geodatabase::Value_type> field_type_of_name(const std::string& name);
// "vexaGeometryPoint" and its kin as geometry type codes; none for another
// name.
std::optional<std::int32_t> geometry_type_of_name(const std::string& name);

} // namespace Vexa_runtimecore::Map_renderer
