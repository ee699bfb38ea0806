#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

// The catalog's item kinds and link kinds that tables and relationship
// classes are stored and linked under.
namespace catalog_code {

// The workspace item, named "Workspace".
inline constexpr std::int32_t workspace_item = 1;
inline constexpr std::int32_t table_item = 2;
// A domain of either kind, for look-ups.
inline constexpr std::int32_t domain_item = 3;
inline constexpr std::int32_t relationship_class_item = 6;
// The root folder (empty name) every dataset sits in.
inline constexpr std::int32_t folder_item = 8;
// A table to a relationship class it takes part in.
inline constexpr std::int32_t dataset_related_through = 1;
// A table to a domain one of its fields names.
inline constexpr std::int32_t domain_in_dataset = 2;
// A folder to each dataset in it.
inline constexpr std::int32_t dataset_in_folder = 3;

} // namespace catalog_code

} // namespace Vexa_runtimecore::Geodatabase
