#include "geodatabase/catalog/Geopackage_catalog.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/definitions/Spatial_ref.h"
#include "geodatabase/definitions/Workspace_definition.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"
#include "geodatabase/schema/stored_schema.h"

#include <cctype>

namespace Vexa_runtimecore::Geodatabase {

namespace {

constexpr char cannot_create[] = "Cannot create datasets in Geopackage databases";
constexpr char cannot_update[] = "Cannot update dataset schema in Geopackage databases";
// spelled as published; do not correct
constexpr char cannot_delete[] = "Cannot delete datasets Geopackage databases";

std::string geopackage_data_type(std::int32_t item_type)
{
    if (item_type == 2)
        return "features";
    if (item_type == 12)
        return "tiles";
    raise<Item_not_found_exception>("Item type not supported in Geopackage");
}

bool table_exists(const Schema_access& database, const std::string& name)
{
    auto command = database.create_select(
        "select 1 from sqlite_master where type in ('table','view') and name = ? collate nocase");
    command->bind_string(1, name);
    return command->next_row();
}

std::vector<std::uint8_t> fixed_workspace_document()
{
    Workspace_definition workspace;
    workspace.set_major_version(0);
    workspace.set_minor_version(0);
    workspace.set_bugfix_version(0);
    Xml_item_writer writer;
    workspace.write_xml(writer, true);
    const std::string_view text = writer.text();
    return { text.begin(), text.end() };
}

Field_definition geometry_field_of(const Schema_access& database, const std::string& table, Database_command& row)
{
    auto reference_query = database.create_select("select srs_id, definition from gpkg_spatial_ref_sys where srs_id "
                                                  "= (select srs_id from gpkg_geometry_columns where table_name = ?)");
    reference_query->bind_string(1, table);
    const bool has_reference = reference_query->next_row();
    const std::string column = row.get_string(0);
    const std::int32_t type = geometry_type_from_gpkg_name(row.is_null(1) ? std::string() : row.get_string(1));
    Field_definition field = Field_definition::geometry(
        column, type, has_reference && !reference_query->is_null(1) ? reference_query->get_string(1) : "undefined");
    if (has_reference && field.spatial_ref())
        field.spatial_ref()->srid = static_cast<std::int32_t>(reference_query->get_int64(0));
    field.set_spatial_index_kind(2);
    field.set_has_z(!row.is_null(2) && row.get_int64(2) > 0);
    field.set_has_m(!row.is_null(3) && row.get_int64(3) > 0);
    return field;
}

Geometry::Envelope contents_extent(const Schema_access& database, const std::string& table)
{
    Geometry::Envelope extent;
    auto command = database.create_select("SELECT min_x, min_y, max_x, max_y FROM gpkg_contents where table_name = ?");
    command->bind_string(1, table);
    if (!command->next_row() || command->is_null(0) || command->is_null(1) || command->is_null(2)
        || command->is_null(3))
        return extent;
    extent.set_coords(command->get_double(0), command->get_double(1), command->get_double(2), command->get_double(3));
    return extent;
}

} // namespace

std::int32_t geometry_type_from_gpkg_name(const std::string& name)
{
    std::string upper = name;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper == "POINT")
        return 513;
    if (upper == "MULTIPOINT")
        return 8710;
    if (upper == "LINESTRING" || upper == "MULTILINESTRING")
        return 25607;
    if (upper == "POLYGON" || upper == "MULTIPOLYGON")
        return 27656;
    return 0;
}

void Geopackage_catalog::open(const Schema_access& database)
{
    database_.attach(database);
    auto command
        = database.create_select("select 1 from sqlite_master where type = 'table' and name = 'gpkg_contents'");
    if (!command->next_row())
        raise<Item_not_found_exception>("gpkg_contents");
}

void Geopackage_catalog::create(const Schema_access&)
{
    raise<Common::Not_implemented_exception>("Cannot create Geopackage databases");
}

std::vector<std::string> Geopackage_catalog::get_item_names(const Item_key& key)
{
    const std::string data_type = geopackage_data_type(key.type);
    const Schema_access database = access();
    auto command = database.create_select("SELECT table_name FROM gpkg_contents where data_type = ?");
    command->bind_string(1, data_type);
    std::vector<std::string> names;
    while (command->next_row())
        if (!command->is_null(0))
            names.push_back(command->get_string(0));
    command.reset();
    std::vector<std::string> present;
    for (std::string& name : names)
        if (table_exists(database, name))
            present.push_back(std::move(name));
    return present;
}

std::vector<Item_key> Geopackage_catalog::get_items()
{
    const Schema_access database = access();
    auto command = database.create_select("SELECT table_name, data_type FROM gpkg_contents");
    std::vector<Item_key> items;
    while (command->next_row()) {
        if (command->is_null(0))
            continue;
        const std::string data_type = command->is_null(1) ? std::string() : command->get_string(1);
        items.push_back({ data_type == "features" ? 2 : data_type == "tiles" ? 12 : 0, command->get_string(0) });
    }
    command.reset();
    std::vector<Item_key> present;
    for (Item_key& item : items)
        if (table_exists(database, item.name))
            present.push_back(std::move(item));
    return present;
}

bool Geopackage_catalog::item_exists(const Item_key& key)
{
    if (key.type != 2)
        return false;
    const Schema_access database = access();
    auto command
        = database.create_select("SELECT 1 FROM gpkg_contents WHERE table_name = ? collate nocase AND data_type = ?");
    command->bind_string(1, key.name);
    command->bind_string(2, "features");
    return command->next_row() && table_exists(database, key.name);
}

Catalog_table_info Geopackage_catalog::get_item(const Item_key& key)
{
    if (key.type == 1)
        return { 1, fixed_workspace_document(), -1 };
    if (key.type != 2)
        raise<Item_not_found_exception>("Item type not supported by Geopackage");
    const Schema_access database = access();
    std::vector<Field_definition> fields = read_fields(database, key.name);
    if (fields.empty())
        raise<Item_not_found_exception>(key.name);
    auto geometry = database.create_select(
        "select column_name, geometry_type_name, z, m from gpkg_geometry_columns where table_name = ?");
    geometry->bind_string(1, key.name);
    if (geometry->next_row() && !geometry->is_null(0)) {
        Field_definition field = geometry_field_of(database, key.name, *geometry);
        // A registered column the table lacks replaces nothing.
        for (Field_definition& column : fields)
            if (equal_nocase(unquote_identifier(column.name()), unquote_identifier(field.name())))
                column = field;
    }
    geometry.reset();
    const Geometry::Envelope extent = contents_extent(database, key.name);
    std::vector<Index_definition> indexes = read_indexes(database, key.name, fields);
    return { 2, std::move(indexes), std::move(fields), extent };
}

void Geopackage_catalog::insert_item(const Item_key&, const Item_definition&, const std::vector<std::uint8_t>*)
{
    raise<Common::Not_implemented_exception>(cannot_create);
}

void Geopackage_catalog::update_item(const Item_key&, const Item_definition&)
{
    raise<Common::Not_implemented_exception>(cannot_update);
}

void Geopackage_catalog::delete_item(const Item_key&)
{
    raise<Common::Not_implemented_exception>(cannot_delete);
}

void Geopackage_catalog::add_relationship(Item_relationship_type, const Item_key&, const Item_key&)
{
    raise<Common::Not_implemented_exception>(cannot_create);
}

void Geopackage_catalog::delete_relationships(const Item_key&, const Item_key&)
{
    raise<Common::Not_implemented_exception>(cannot_delete);
}

void Geopackage_catalog::update_sync_replica(const Sync_replica_definition&)
{
    raise<Common::Not_implemented_exception>("Replicas not supported in Geopackage databases");
}

} // namespace Vexa_runtimecore::Geodatabase
