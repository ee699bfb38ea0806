#pragma once

namespace Vexa_runtimecore::Geodatabase {

class Database;

// Fill the catalog's GDB_ItemTypes and GDB_ItemRelationshipTypes of a new
// geodatabase with the built-in types, in list order, and move each table's
// row-id generator past the built-in rows. The catalog calls them inside the
// transaction that creates its tables; failures pass through.
void register_item_types(Database& database);
void register_relationship_types(Database& database);

} // namespace Vexa_runtimecore::Geodatabase
