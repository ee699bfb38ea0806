#pragma once

#include "vocabulary/latin1_literal.h"

// The member names of the data-source and layer-source JSON objects.

namespace VexaRuntimeQt::data_source_keys {

inline constexpr QLatin1String type { "type"_latin1 };
inline constexpr QLatin1String data_source_name { "dataSourceName"_latin1 };
inline constexpr QLatin1String version { "version"_latin1 };
inline constexpr QLatin1String workspace_id { "workspaceId"_latin1 };
inline constexpr QLatin1String query { "query"_latin1 };
inline constexpr QLatin1String oid_fields { "oidFields"_latin1 };
inline constexpr QLatin1String geometry_type { "geometryType"_latin1 };
inline constexpr QLatin1String spatial_reference { "spatialReference"_latin1 };
inline constexpr QLatin1String join_type { "joinType"_latin1 };
inline constexpr QLatin1String left_table_key { "leftTableKey"_latin1 };
inline constexpr QLatin1String left_table_source { "leftTableSource"_latin1 };
inline constexpr QLatin1String right_table_key { "rightTableKey"_latin1 };
inline constexpr QLatin1String right_table_source { "rightTableSource"_latin1 };
inline constexpr QLatin1String map_layer_id { "mapLayerId"_latin1 };
inline constexpr QLatin1String gdb_version { "gdbVersion"_latin1 };
inline constexpr QLatin1String data_source { "dataSource"_latin1 };
inline constexpr QLatin1String map_layer_type { "mapLayer"_latin1 };
inline constexpr QLatin1String data_layer_type { "dataLayer"_latin1 };

} // namespace VexaRuntimeQt::data_source_keys
