#pragma once

#include "geodatabase/schema/Schema_access.h"

#include <cstdint>
#include <string>

// The engine side of a table's row-id generator in GDB_RowIDGenerators:
// base_id is the next id it hands out. A table without registry or
// generator row is left alone.
namespace Vexa_runtimecore::Geodatabase {

void increment_row_id_base(const Schema_access& database, const std::string& table_name);
void advance_row_id_base(const Schema_access& database, const std::string& table_name, std::int32_t count);
// Common::Internal_error_exception without a generator row.
std::int64_t get_row_id_base(const Schema_access& database, const std::string& table_name);
// Raises base_id above the column's maximum; never lowers it.
void resync_row_id_base(const Schema_access& database, const std::string& table_name, const std::string& column_name);

} // namespace Vexa_runtimecore::Geodatabase
