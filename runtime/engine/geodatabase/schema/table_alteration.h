#pragma once

#include "geodatabase/definitions/Field_definition.h"
#include "geodatabase/definitions/Index_definition.h"
#include "geodatabase/schema/Schema_access.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// Renaming, dropping, rebuilding and altering a table of a mobile
// geodatabase with its registry rows kept in step. Transactions nest in the
// caller's when one is open.
namespace Vexa_runtimecore::Geodatabase {

// Through RenameGeometryTable; a rename that changes only letter case goes
// through a temporary "t" + 32 hexadecimal digits name. The registry rows are
// renamed in one transaction; the old editable view goes (the caller makes
// the new one).
void rename_table(const Schema_access& database, const std::string& old_name, const std::string& new_name);
// Spatial index, geometry metadata, registry rows, the table and its
// editable view, in one transaction.
void delete_table(const Schema_access& database, const std::string& table_name);
// The table made anew with the given fields through a copy "<name>__temp".
// Without change tracking only the current version of each row is copied
// and the archive columns stay as ordinary columns. The copy runs at the
// fixed time given (0: the current time); the time is released whatever
// happens.
void rebuild_table(const Schema_access& database, const std::string& table_name,
    const std::vector<Field_definition>& fields, const std::vector<Index_definition>& indexes,
    const std::set<std::string>& names_not_copied, bool change_tracked, std::int64_t copy_time);
// Columns added in place (Cannot_update_schema_if_change_tracking_exception
// for a change-tracked table, before any change), then indexes dropped and
// created.
void alter_fields(const Schema_access& database, const std::string& table_name,
    const std::vector<Field_definition>& fields_to_add, const std::vector<Index_definition>& indexes_to_create,
    const std::vector<Index_definition>& indexes_to_drop, bool change_tracked);

} // namespace Vexa_runtimecore::Geodatabase
