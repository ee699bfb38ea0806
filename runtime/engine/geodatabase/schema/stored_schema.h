#pragma once

#include "common/text/Date_time.h"
#include "geodatabase/definitions/Field_definition.h"
#include "geodatabase/definitions/Index_definition.h"
#include "geodatabase/schema/Schema_access.h"

#include <string>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

class Table_definition;

// A table's fields as the file declares them, in column order, without the
// archive columns. An integer primary key is the object id; a string
// column's length is the number in its declared type's parentheses (0 when
// there is none or it is not a number, so such a table still opens).
std::vector<Field_definition> read_fields(const Schema_access& database, const std::string& table_name);
// The table's attribute indexes without SQLite's own and the change-tracking
// ones (unique indexes lose the archive column they were extended with),
// then its spatial index if the file has one.
std::vector<Index_definition> read_indexes(
    const Schema_access& database, const std::string& table_name, const std::vector<Field_definition>& fields);
// Only the archive columns the table has.
std::vector<Field_definition> read_archive_fields(const Schema_access& database, const std::string& table_name);
// The tables that have an editable view.
std::vector<std::string> editable_view_tables(const Schema_access& database);
// The newest time stamp of any row version of an archived table; 0 without.
Common::Date_time table_last_write_time(const Schema_access& database, const std::string& table_name);
Common::Date_time database_last_write_time(const Schema_access& database);
// Whether rows were inserted (0), updated (1) or deleted (2) since the moment.
bool archive_changes_exist(
    const Table_definition& definition, const Schema_access& database, int kind, Common::Date_time moment);

} // namespace Vexa_runtimecore::Geodatabase
