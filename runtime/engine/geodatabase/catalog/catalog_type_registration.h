#pragma once

#include "geodatabase/schema/Schema_access.h"

namespace Vexa_runtimecore::Geodatabase {

// Fill GDB_ItemTypes and GDB_ItemRelationshipTypes of a new geodatabase with
// the built-in types, in list order, and move each table's row-id generator
// past the built-in rows. The catalog calls them inside the transaction that
// creates its tables; failures pass through.
void insert_item_type_rows(const Schema_access& database);
void insert_relationship_type_rows(const Schema_access& database);

} // namespace Vexa_runtimecore::Geodatabase
