#pragma once

#include "geodatabase/schema/Schema_access.h"

#include <cstdint>
#include <string>

// Lookups in SQLite's schema table.
namespace Vexa_runtimecore::Geodatabase {

// Exact name comparison, the name unquoted.
bool schema_object_exists(const Schema_access& database, const std::string& type, const std::string& name);
// Item_not_found_exception without such an object.
std::int64_t schema_object_rowid(const Schema_access& database, const std::string& type, const std::string& name);
// The view's name as stored (its letter case may differ);
// Common::Internal_error_exception without one.
std::string editable_view_stored_name(const Schema_access& database, const std::string& table_name);

} // namespace Vexa_runtimecore::Geodatabase
