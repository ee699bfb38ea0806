#pragma once

#include "geodatabase/names/Guid.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Item_definition;

// The item type codes (1 workspace, 2 table or feature class, 3 either kind
// of domain, 4 range domain, 5 coded value domain, 6 relationship class,
// 7 network dataset, 8 folder, 9 historical marker, 10 sync replica, 11 sync
// dataset, 12 GeoPackage tile table) and the relationship codes (1-5) against
// the type identifiers the catalog stores.

// In table order ("Table" before "Feature Class", "Range Domain" before
// "Coded Value Domain"); empty for 12 and unknown codes.
std::vector<Guid> type_identifiers(std::int32_t code);
// The code of a stored identifier; 0 for one without a code of its own (the
// plain domain, the sync types). Nothing maps back to 3, 10 or 11.
std::int32_t item_type_of(const Guid& identifier);
// The one identifier a new item is stored under; for a table, "Feature Class"
// when the definition has a geometry field. A code with two identifiers or
// none throws Common::Internal_error_exception (code 19).
Guid single_type_identifier(std::int32_t code, const Item_definition& definition);

// The all-zero identifier for an unknown code.
Guid relationship_type_identifier(std::int32_t code);
// 0 for an identifier without a code.
std::int32_t relationship_type_of(const Guid& identifier);

} // namespace Vexa_runtimecore::Geodatabase
