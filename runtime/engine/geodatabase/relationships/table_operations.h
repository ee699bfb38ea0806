#pragma once

#include "geodatabase/definitions/Table_definition.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

class Database;
class Table;

// Whole tables with everything kept in step: the file's table and view, the
// catalog item and its links, the attachment table and relationship
// classes, and the open objects. They sit above the tables and
// relationship classes they coordinate.

// Adds "ObjectID" when the definition has no object-id field; a table or
// view named like the spatial index throws
// Invalid_spatial_index_name_exception (3055) before anything is written.
// Everything is written in one transaction.
std::shared_ptr<Table> create_table(const std::shared_ptr<Database>& database, Table_definition& definition);

// Applies the definition's pending changes in place or through a rebuild,
// in one transaction: a failure leaves table, catalog and open objects as
// they were. An open Table keeps working under a new name.
void alter_table(const std::shared_ptr<Database>& database, Table_definition& definition);

// Drops the table with its relationship classes and attachment table; open
// objects become stale.
void drop_table(const std::shared_ptr<Database>& database, const std::string& name);

} // namespace Vexa_runtimecore::Geodatabase
