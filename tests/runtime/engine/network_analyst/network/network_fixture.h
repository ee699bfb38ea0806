#pragma once

#include "network_analyst/Network_index_writer.h"
#include "network_analyst/Sample_network_definition.h"

#include "geodatabase/catalog/Catalog_dataset_base.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/relationships/table_operations.h"
#include "geodatabase/tables/Table.h"
#include "geodatabase/values/Row_value.h"
#include "network_analyst/network/network_index_path.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// A real geodatabase file made through the geodatabase area, holding the
// feature classes of the sample network's sources, its time-zone table (Caracas,
// Kolkata and a name that is no Windows zone) and its profiles table (three
// slice fields after another field, named in other letter cases; profiles 1
// and 2), with the index files beside it.
namespace network_fixture {

namespace Gdb = Vexa_runtimecore::Geodatabase;

inline std::string scratch_folder(const std::string& name)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("network_" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

// A feature class when geometry_type is not 0 (513 points, 25607 polylines).
inline std::shared_ptr<Gdb::Table> make_table(const std::shared_ptr<Gdb::Database>& database, const std::string& name,
    const std::vector<std::pair<std::string, Gdb::Value_type>>& fields, std::int32_t geometry_type = 0,
    std::int32_t wkid = 4326)
{
    Gdb::Table_definition definition;
    definition.set_name(name);
    definition.add_field(Gdb::Field_definition("ObjectID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    for (const auto& [field, type] : fields)
        definition.add_field(
            Gdb::Field_definition(field, type, type == Gdb::Value_type::string ? 64 : 0), Gdb::Add_field_mode::fail);
    if (geometry_type != 0)
        definition.add_field(Gdb::Field_definition::geometry("Shape", geometry_type, wkid), Gdb::Add_field_mode::fail);
    return Gdb::create_table(database, definition);
}

inline void add_profile(Gdb::Table& table, double a, double b, double c)
{
    table.insert_row({ { "Before", Gdb::Row_value(9.0) }, { "speedfactor_0730", Gdb::Row_value(a) },
        { "SpeedFactor_0745", Gdb::Row_value(b) }, { "SPEEDFACTOR_2345", Gdb::Row_value(c) } });
}

// One edge between two junctions, no weights: enough for the index to open.
inline void write_index(const std::string& geodatabase_path, const std::string& network)
{
    Tallyform_test::Network_description description;
    description.junction_count = 2;
    description.edge_count = 1;
    description.max_adjacency_records = 1;
    description.junction_hierarchy_ranges = { { 2, 1 } };
    description.edge_hierarchy_ranges = { { 1, 1 } };
    description.sources = { { 1, 1, 1 }, { 0, 1, 2 } };
    description.edges = { { 1, 2 } };
    const std::string base = Gdb::network_index_base_path(geodatabase_path, network);
    std::filesystem::create_directories(std::filesystem::path(base).parent_path());
    Tallyform_test::write_network_index(description, base);
}

struct City
{
    std::string path;
    std::shared_ptr<Gdb::Database> database;
    std::shared_ptr<Gdb::Table> profiles;
    std::shared_ptr<Gdb::Table> time_zones;
};

// The city network stored as "City_ND" (the definition may be changed first
// by the caller through store_network).
inline void store_network(City& city, const Gdb::Transportation_network_definition& definition)
{
    city.database->catalog()->insert_item({ 7, definition.name() }, definition, nullptr);
    write_index(city.path, definition.name());
}

// The feature classes in the spatial reference of that well-known id.
inline City make_city(const std::string& name, bool store = true, std::int32_t wkid = 4326)
{
    City city;
    city.path = scratch_folder(name) + "/city.geodatabase";
    city.database = Gdb::Database::create(city.path, Gdb::Create_mode::overwrite_existing);
    const std::pair<const char*, std::int32_t> sources[] = { { "Streets", 25607 }, { "Ferries", 25607 },
        { "Stops", 513 }, { "City_ND_Junctions", 513 }, { "Turns", 25607 } };
    for (const auto& [source, geometry_type] : sources)
        make_table(city.database, source, { { "Name", Gdb::Value_type::string } }, geometry_type, wkid);
    city.time_zones = make_table(city.database, "TimeZones", { { "MSTIMEZONE", Gdb::Value_type::string } });
    for (const char* zone : { "Venezuela Standard Time", "India Standard Time", "Mars Standard Time" })
        city.time_zones->insert_row({ { "MSTIMEZONE", Gdb::Row_value(zone) } });
    city.profiles = make_table(city.database, "DailyProfiles",
        { { "Before", Gdb::Value_type::float64 }, { "speedfactor_0730", Gdb::Value_type::float64 },
            { "SpeedFactor_0745", Gdb::Value_type::float64 }, { "SPEEDFACTOR_2345", Gdb::Value_type::float64 } });
    add_profile(*city.profiles, 0.5, 0.25, 1.0);
    add_profile(*city.profiles, 2.0, 4.0, 0.8);
    if (store)
        store_network(city, network_samples::city_definition());
    return city;
}

} // namespace network_fixture
