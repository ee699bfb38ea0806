#pragma once

#include "geodatabase/shapefile/Shapefile_reader.h"
#include "geodatabase/values/Value_type.h"

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>

namespace Vexa_runtimecore::Geodatabase {

// A SHAPEFILE virtual table: the reader it owns, and the columns that lead
// an index, mapped to the index's ordinal and to the type of its first field
// (FID: ordinal 0, object id; shape with an .sbn: ordinal 1, geometry).
struct Shapefile_table : sqlite3_vtab
{
    std::unique_ptr<Shapefile_reader> reader;
    std::map<int, std::int32_t> index_columns;
    std::map<std::int32_t, Value_type> index_types;
};

} // namespace Vexa_runtimecore::Geodatabase
