#pragma once

#include "geodatabase/names/Guid.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Table_definition;

// The engine's small item kinds (1 workspace, 2 table, 3 domain, 4 range
// domain, 5 coded value domain, 6 relationship class, 7 network dataset,
// 8 folder, 9 historical marker, 10 sync replica, 11 sync dataset) and
// relationship kinds (1-5) against the catalog's type UUIDs.

// Empty for an unknown kind.
std::vector<Guid> item_type_uuids(std::int32_t kind);
// 0 for a UUID no kind answers to (the plain domain, the sync types).
std::int32_t item_kind_of(const Guid& uuid);
// The one UUID of the kind; for a table, Feature Class when the definition
// has a geometry field and Table otherwise. Any kind with several UUIDs or
// none throws Internal_error_exception (code 19).
Guid item_type_uuid(std::int32_t kind, const Table_definition& definition);

// The all-zero UUID for an unknown kind.
Guid relationship_type_uuid(std::int32_t kind);
// Kind 5 is written as DatasetOfReplicaDataset but read back from
// DatasetOfSyncDataset only, so a stored kind 5 relationship reads back as 0.
// Files written so depend on it; the asymmetry stays.
std::int32_t relationship_kind_of(const Guid& uuid);

} // namespace Vexa_runtimecore::Geodatabase
