#pragma once

#include "geodatabase/definitions/Table_definition.h"

#include <memory>
#include <string>

// Tables and views of a database by name, for the code that reaches tables
// before it opens them.
namespace Vexa_runtimecore::Geodatabase {

class Database;
class Table;

// Whether the table cache, the catalog or the file's schema has a table or
// view of that name (letter case ignored).
bool table_or_view_exists(Database& database, const std::string& name);
// The open table's definition, else the catalog's (a relationship class's
// table taking the class's fields), else the one the file's schema gives (fields, indexes, geometry column, change tracking, stored
// extent). Item_not_found_exception (message: the name) without a table.
Table_definition read_table_definition(Database& database, const std::string& name);

// The Database's members that reach tables by name: each takes the
// database's own shared reference (std::bad_weak_ptr for a Database no
// shared pointer holds).
std::shared_ptr<Table> open_table_by_name(Database& database, const std::string& name);
Table_definition get_table_definition_by_name(Database& database, const std::string& name);
bool table_exists_by_name(Database& database, const std::string& name);

} // namespace Vexa_runtimecore::Geodatabase
