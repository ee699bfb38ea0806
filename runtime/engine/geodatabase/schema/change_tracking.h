#pragma once

#include "geodatabase/definitions/Field_definition.h"
#include "geodatabase/definitions/Index_definition.h"

#include <cstdint>
#include <string>
#include <vector>

// The schema pieces that make a table change tracked.
namespace Vexa_runtimecore::Geodatabase {

// gdb_from_date and gdb_to_date (dates, nullable) and gdb_archive_oid (the
// versions' own key), appended after the table's fields.
std::vector<Field_definition> archive_field_definitions();
// GDB_CT1_n unique (K, gdb_from_date), GDB_CT2_n unique (K, gdb_to_date) and
// GDB_CT4_n (gdb_from_date, gdb_to_date), n the table's sqlite_master row id
// and K its object-id field ("ObjectID" when empty).
std::vector<Index_definition> change_tracking_index_definitions(
    std::int64_t table_rowid, const std::string& object_id_field);

} // namespace Vexa_runtimecore::Geodatabase
