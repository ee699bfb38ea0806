/*
 * Answers whether a table exists and what it looks like, for a name that may be quoted. A
 * definition comes from the first source that knows the name: an open table, the stored catalog
 * item, a relationship class with its own table, and last the SQLite file. From the file, fields
 * are read out of the schema and then corrected by the registry tables, which supply geometry
 * details, object id, GlobalIDs and extent. A registry table that is absent just leaves its part
 * of the definition as it was.
 */
#include "geodatabase/tables/table_lookup.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/database/catalog_items.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/derived_names.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/schema/schema_objects.h"
#include "geodatabase/schema/stored_schema.h"
#include "geodatabase/tables/Table.h"

#include <cctype>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// The engine's geometry type codes of the stored type names of both kinds
// of file; 0 (any) for a name it does not know.
// The field's geometry type of a GeoPackage's registered type name.
std::int32_t geometry_type_code(std::string name)
{
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Strips one letter at a time, so "PointZM" becomes "pointz" and then "point". No name
    // compared below ends in z or m, so none is cut short.
    while (!name.empty() && (name.back() == 'z' || name.back() == 'm'))
        name.pop_back();
    if (name == "point")
        return 513;
    if (name == "multipoint")
        return 8710;
    if (name == "linestring" || name == "multilinestring")
        return 25607;
    if (name == "polygon" || name == "multipolygon")
        return 27656;
    return 0;
}

// The same of a spatial-type code, whose thousands carry the dimension.
std::int32_t geometry_type_code(std::int64_t code)
{
    constexpr const char* bases[]
        = { "geometry", "point", "linestring", "polygon", "multipoint", "multilinestring", "multipolygon" };
    // Code 3006 gives base 6, multipolygon, hence 27656; 1000 gives "geometry", which the name
    // overload does not know, hence 0. A negative code has a negative remainder in C++, so the
    // lower bound is tested before indexing.
    const std::int64_t base = code % 1000;
    return base >= 0 && base < 7 ? geometry_type_code(std::string(bases[base])) : 0;
}

// Returns the name as the file spells it, so the definition carries that spelling however the
// caller wrote it. Throws Item_not_found_exception when neither a table nor a view matches.
std::string stored_table_name(Database& database, const std::string& name)
{
    auto command = database.create_command(
        "select name from sqlite_master where (type = 'table' or type = 'view') and name = ? collate nocase");
    command->bind_string(1, unquote_identifier(name));
    if (!command->next_row())
        raise<Item_not_found_exception>(name);
    return command->get_string(0);
}

// Guards the registry queries, since SQLite cannot prepare a statement on a table that does not
// exist. Unlike the lookup above, it compares case exactly and ignores views.
bool has_table(Database& database, const char* name)
{
    auto command = database.create_command("select 1 from sqlite_master where type = 'table' and name = ?");
    command->bind_string(1, name);
    return command->next_row();
}

// Takes the type, spatial reference and dimensions from the first registry row for the table.
// Without the registry or a row, the field stays as it was read from the schema.
void complete_geometry_field(Database& database, const std::string& table, Field_definition& field)
{
    const bool geopackage = database.is_geopackage();
    const char* sql = geopackage
        ? "select geometry_type_name, srs_id, z, m from gpkg_geometry_columns where table_name = ? collate nocase"
        : "select geometry_type, srid, coord_dimension from st_geometry_columns where f_table_name = ? collate nocase";
    if (!has_table(database, geopackage ? "gpkg_geometry_columns" : "st_geometry_columns"))
        return;
    auto command = database.create_command(sql);
    command->bind_string(1, table);
    if (!command->next_row())
        return;
    // Stays 0 for a GeoPackage, whose column 0 holds a type name rather than a number.
    const std::int64_t code = geopackage || command->is_null(0) ? 0 : command->get_int64(0);
    field.set_geometry_type(geopackage
            ? geometry_type_code(command->is_null(0) ? std::string() : command->get_string(0))
            : geometry_type_code(code));
    const std::int32_t srid = command->is_null(1) ? 0 : static_cast<std::int32_t>(command->get_int64(1));
    field.set_spatial_ref(Spatial_ref::from_wkid(srid));
    if (geopackage) {
        // Only a 1 turns the dimension on; a null or any other number leaves it off.
        field.set_has_z(!command->is_null(2) && command->get_int64(2) == 1);
        field.set_has_m(!command->is_null(3) && command->get_int64(3) == 1);
    } else {
        // 1000 z, 2000 m, 3000 z and m.
        const std::int64_t series = code / 1000;
        // Code 2004 has series 2, so m without z; 3001 has series 3 and sets both.
        field.set_has_z(series == 1 || series == 3);
        field.set_has_m(series == 2 || series == 3);
    }
}

// The extent the registry keeps for the table, when it holds one.
void read_stored_extent(Database& database, const std::string& table, Table_definition& definition)
{
    const bool geopackage = database.is_geopackage();
    if (!has_table(database, geopackage ? "gpkg_contents" : "GDB_Layers"))
        return;
    auto command = database.create_command(geopackage
            ? "select min_x, min_y, max_x, max_y from gpkg_contents where table_name = ? collate nocase"
            : "select minx, miny, maxx, maxy from GDB_Layers where table_name = ? collate nocase");
    command->bind_string(1, table);
    if (!command->next_row())
        return;
    for (int column = 0; column < 4; ++column)
        if (command->is_null(column))
            return;
    const double xmin = command->get_double(0);
    const double ymin = command->get_double(1);
    const double xmax = command->get_double(2);
    const double ymax = command->get_double(3);
    // A new layer holds reversed bounds until its first shape.
    if (xmin > xmax || ymin > ymax)
        return;
    // Equal bounds get this far, so a layer holding a single point keeps its zero-size extent.
    Geometry::Envelope extent;
    extent.set_coords(xmin, ymin, xmax, ymax);
    definition.set_extent(extent);
}

// Empty when the registry, the row or the column value is missing; the caller compares the result
// with field names, and an empty one matches no named field.
std::string registered_object_id(Database& database, const std::string& table)
{
    if (!has_table(database, "GDB_TableRegistry"))
        return {};
    auto command
        = database.create_command("select rowid_column from GDB_TableRegistry where table_name = ? collate nocase");
    command->bind_string(1, table);
    return command->next_row() && !command->is_null(0) ? command->get_string(0) : std::string();
}

// Registered with the GlobalID flag (256) beside its GUID type.
bool is_registered_global_id(Database& database, const std::string& table, const std::string& column)
{
    if (!has_table(database, "GDB_ColumnRegistry"))
        return false;
    auto command = database.create_command("select 1 from GDB_ColumnRegistry where table_name = ? collate nocase and "
                                           "column_name = ? collate nocase and (object_flags & 256) != 0");
    command->bind_string(1, table);
    command->bind_string(2, column);
    return command->next_row();
}

Table_definition definition_from_file(Database& database, const std::string& name)
{
    const std::string table = stored_table_name(database, name);
    const Schema_access access = database.schema_access();
    std::vector<Field_definition> fields = read_fields(access, table);
    const std::string object_id = registered_object_id(database, table);
    // A geometry field is completed in place, while an object id or GlobalID field is replaced by
    // a new definition that keeps just its name.
    for (Field_definition& field : fields) {
        if (field.type() == Value_type::geometry)
            complete_geometry_field(database, table, field);
        // A change-tracked table keys its versions by their own column; the
        // registry names the object id. GlobalIDs are registered as such.
        else if (equal_nocase(field.name(), object_id))
            field = Field_definition(field.name(), Value_type::object_id, 0);
        else if (field.type() == Value_type::guid && is_registered_global_id(database, table, field.name()))
            field = Field_definition(field.name(), Value_type::global_id, 0);
    }
    // Read after the loop so that read_indexes gets the corrected field types, and before the
    // fields are moved into the definition.
    std::vector<Index_definition> indexes = read_indexes(access, table, fields);
    Table_definition definition;
    definition.set_name(table);
    definition.set_fields(std::move(fields), std::move(indexes));
    // The existence of its editable view is what marks a table as change-tracked.
    definition.set_change_tracked(schema_object_exists(access, "view", unquote_identifier(editable_view_name(table))));
    read_stored_extent(database, table, definition);
    return definition;
}

} // namespace

// A name known to the open tables or the catalog counts as existing without a look at the file's
// own schema.
bool table_or_view_exists(Database& database, const std::string& name)
{
    if (database.table_cache().find(name) || stored_table_definition(database, unquote_identifier(name)))
        return true;
    auto command = database.create_command(
        "select 1 from sqlite_master where (type = 'table' or type = 'view') and name = ? collate nocase");
    command->bind_string(1, unquote_identifier(name));
    return command->next_row();
}

Table_definition read_table_definition(Database& database, const std::string& name)
{
    // The open table comes first, so callers get the definition it is working with rather than one
    // read afresh.
    if (const auto open = database.table_cache().find(name))
        return open->definition();
    const std::string bare = unquote_identifier(name);
    if (auto stored = stored_table_definition(database, bare))
        return *stored;
    // The table a relationship class keeps its rows in: its fields as the
    // class's item describes them (aliases and domains the file lacks).
    if (auto relationship = stored_relationship_class(database, bare)) {
        // A class without a table of its own goes on to the file, where an unknown name ends in
        // Item_not_found_exception.
        if (relationship->has_relationship_table()) {
            Table_definition definition;
            definition.set_name(bare);
            definition.set_fields(relationship->fields(), relationship->indexes());
            definition.set_change_tracked(relationship->is_change_tracked());
            return definition;
        }
    }
    return definition_from_file(database, name);
}

// The database must already be owned by a shared_ptr, here and in the two functions below;
// otherwise shared_from_this throws std::bad_weak_ptr.
std::shared_ptr<Table> open_table_by_name(Database& database, const std::string& name)
{
    return Table::open(database.shared_from_this(), name);
}

Table_definition get_table_definition_by_name(Database& database, const std::string& name)
{
    // The temporary shared_ptr lives until the call returns, so the database cannot be destroyed
    // during the read.
    return read_table_definition(*database.shared_from_this(), name);
}

bool table_exists_by_name(Database& database, const std::string& name)
{
    return table_or_view_exists(*database.shared_from_this(), name);
}

} // namespace Vexa_runtimecore::Geodatabase
