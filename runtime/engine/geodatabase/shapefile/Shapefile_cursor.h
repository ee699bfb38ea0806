#pragma once

#include "geodatabase/values/Row_value.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

struct Shapefile_table;

// A cursor over a SHAPEFILE table: a full scan of the records, or the list
// of records a filter selected, with the values of the record it stands on.
// The shape and the dBASE values are read when a column first asks for them,
// so a query of some columns reads only their part of the files.
struct Shapefile_cursor : sqlite3_vtab_cursor
{
    Shapefile_table* table = nullptr;
    std::vector<Row_value> row;
    bool shape_read = false;
    bool attributes_read = false;
    bool scan = true;
    std::int32_t current = 0;
    std::int32_t end = 0;
    std::vector<std::int32_t> records;
    std::size_t position = 0;
};

} // namespace Vexa_runtimecore::Geodatabase
