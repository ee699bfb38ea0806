#pragma once

#include "geodatabase/definitions/Relationship_class_definition.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

class Database;
class Relationship_class;

// The database's operations on relationship classes. They live above the
// tables they need, so they take the database rather than being its members.

// The live object of that name, else a new one from the catalog's
// definition; Item_not_found_exception when the catalog has none.
std::shared_ptr<Relationship_class> open_relationship_class(
    const std::shared_ptr<Database>& database, const std::string& name);

// Stores the class and, for a many-to-many or attributed class, creates its
// relationship table, in one transaction; a second class between the same
// origin and destination throws Item_already_exists_exception (3054) and
// stores nothing. Empty primary keys default to the table's GlobalID field,
// else its object-id field.
std::shared_ptr<Relationship_class> create_relationship_class(
    const std::shared_ptr<Database>& database, Relationship_class_definition definition);

// Applies a changed definition: renames, alters in place or rebuilds the
// relationship table and replaces the catalog item, in one transaction (a
// failed rebuild leaves the old schema whole).
void alter_relationship_class(const std::shared_ptr<Database>& database, Relationship_class_definition& definition);

// Drops the relationship table and the catalog item; an open object becomes
// stale.
void delete_relationship_class(const std::shared_ptr<Database>& database, const std::string& name);

// The key a relationship class uses when none is given: the table's GlobalID
// field, else its object-id field.
std::string default_key_field(Database& database, const std::string& table_name);

} // namespace Vexa_runtimecore::Geodatabase
