#pragma once

#include "geodatabase/schema/Schema_access.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// The GDB_ system tables of a new mobile geodatabase: the seven registry
// tables with their first rows, the spatial-type tables of CreateOGCTables,
// and the four catalog tables, registered like user tables, with their
// built-in item and relationship types. Runs inside the caller's
// transaction; the first failure passes through.
void create_system_tables(const Schema_access& database);
// The two halves: the registry and spatial-type tables, then the catalog
// tables (which the registry records).
void create_registry_tables(const Schema_access& database);
void create_catalog_tables(const Schema_access& database);

// Adds one to the change counter of a catalog table ("GDB_Items" or
// "GDB_ItemRelationships") in gdb_tables_last_modified.
void count_catalog_change(const Schema_access& database, const char* table);

// An item's stored document, in the column of the current row: text from
// this system, a blob from some writers, empty for NULL.
std::vector<std::uint8_t> stored_item_document(Database_command& command, int column);

} // namespace Vexa_runtimecore::Geodatabase
