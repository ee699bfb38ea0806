#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

// The catalog's item kinds and link kinds that tables and relationship
// classes are stored and linked under.
namespace catalog_code {

inline constexpr std::int32_t table_item = 2;
inline constexpr std::int32_t relationship_class_item = 6;
inline constexpr std::int32_t workspace_item = 8;
// A table to a relationship class it takes part in.
inline constexpr std::int32_t dataset_related_through = 1;
// The workspace to each of its items.
inline constexpr std::int32_t item_in_workspace = 3;

} // namespace catalog_code

} // namespace Vexa_runtimecore::Geodatabase
