#pragma once

#include "geodatabase/sql/Spatial_reference_record.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

namespace Vexa_runtimecore::Geodatabase {

class Deferred_index_entries;
class Index_entry_statements;

// One spatial reference the connection has read, with the schema it was read
// from and that schema's data version at the time.
struct Srs_cache_entry
{
    std::unique_ptr<Spatial_reference_record> record;
    std::u16string schema;
    int data_version = 0;
};

// The spatial SQL extension's record of one connection: the user data of its
// functions, made when the connection opens and freed when it closes.
struct Extension_context
{
    static constexpr std::size_t geometry_type_column_capacity = 19;

    // The schema the functions use when none is given.
    std::u16string database_name = u"main";
    std::u16string authorizer_text_2;
    std::u16string authorizer_text_5;
    std::int32_t authorizer_int_3 = -1;
    std::int32_t authorizer_int_4 = -1;
    std::vector<Srs_cache_entry> srs_cache;
    std::int32_t authorizer_int_6 = 0;
    bool main_read_only = false;
    // The main database holds gpkg_contents: its blobs are GeoPackage blobs.
    bool is_geopackage = false;
    bool host_little_endian = true;
    // The geometry-type column of gpkg_geometry_columns, at most 19 characters.
    std::string geometry_type_column = "geometry_type_name";
    // The connection whose functions it serves.
    sqlite3* connection = nullptr;
    // Where the index functions keep their inserts prepared, when the
    // connection's owner lends a place (the engine's own connections do);
    // null otherwise.
    Index_entry_statements* index_entry_statements = nullptr;
    // The boxes of one index held back while a batch of rows is stored, when
    // the connection's owner defers that index; null otherwise.
    Deferred_index_entries* deferred_index_entries = nullptr;
};

} // namespace Vexa_runtimecore::Geodatabase
