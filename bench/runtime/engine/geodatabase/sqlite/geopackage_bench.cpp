// GeoPackage geometries and change-tracked inserts, each beside a peer on the
// same input:
// - 100 000 points and 10 000 polygons of 40 vertices written as GeoPackage
//   blobs from their WKT (the engine: WKT read, blob bound, row inserted in
//   one transaction) beside GDAL's GeoPackage driver writing them through
//   ogr2ogr from a CSV file of the same WKT;
// - the same files read back into geometries (the engine: every blob
//   decoded) beside ogr2ogr reading the GeoPackage into GDAL's memory driver;
// - 100 000 rows inserted through the editable view of a change-tracked
//   table beside the same rows inserted into a plain table.
// GDAL's times include starting its process; at these sizes that is a few
// hundredths of its total.

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"
#include "support/run_command.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/database/registry_tables.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/schema/editable_view.h"
#include "geodatabase/schema/table_schema.h"
#include "geodatabase/sqlite/initialize_geodatabase.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
namespace fs = std::filesystem;

namespace {

constexpr int point_count = 100000;
constexpr int polygon_count = 10000;
constexpr int polygon_vertices = 40;
constexpr int tracked_rows = 100000;

// The benchmark's files, removed as the program ends.
const Scratch_folder scratch("geopackage-bench");

std::vector<std::string> point_wkts()
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(-180, 180);
    std::uniform_real_distribution<double> y(-90, 90);
    std::vector<std::string> wkts;
    for (int i = 0; i < point_count; ++i) {
        char text[80];
        std::snprintf(text, sizeof text, "POINT (%.9f %.9f)", x(random), y(random));
        wkts.emplace_back(text);
    }
    return wkts;
}

// Star-shaped rings around random centres: simple, counter-clockwise.
std::vector<std::string> polygon_wkts()
{
    std::mt19937 random(11);
    std::uniform_real_distribution<double> centre(-170, 170);
    std::uniform_real_distribution<double> radius(0.5, 1.0);
    std::vector<std::string> wkts;
    for (int i = 0; i < polygon_count; ++i) {
        const double cx = centre(random);
        const double cy = centre(random) / 2;
        std::string wkt = "POLYGON ((";
        std::string first;
        for (int k = 0; k < polygon_vertices; ++k) {
            const double angle = 2 * M_PI * k / polygon_vertices;
            const double r = radius(random);
            char vertex[64];
            std::snprintf(vertex, sizeof vertex, "%.9f %.9f", cx + r * std::cos(angle), cy + r * std::sin(angle));
            if (k == 0)
                first = vertex;
            wkt += vertex;
            wkt += ",";
        }
        wkts.push_back(wkt + first + "))");
    }
    return wkts;
}

const std::vector<std::string>& wkts_of(bool polygons)
{
    static const std::vector<std::string> points = point_wkts();
    static const std::vector<std::string> shapes = polygon_wkts();
    return polygons ? shapes : points;
}

std::string csv_of(bool polygons)
{
    const std::string path = scratch.path_of(polygons ? "polygons.csv" : "points.csv");
    if (!fs::exists(path)) {
        std::ofstream out(path);
        // GDAL's CSV driver does not take a file of one column.
        out << "id,WKT\n";
        int id = 0;
        for (const auto& wkt : wkts_of(polygons))
            out << ++id << ",\"" << wkt << "\"\n";
    }
    return path;
}

std::shared_ptr<Gdb::Database> create(const std::string& path)
{
    fs::remove(path);
    auto connection = std::make_unique<Gdb::Sqlite_database>();
    connection->create(path, false);
    return Gdb::make_shared_database(std::move(connection));
}

void engine_write(const std::string& path, bool polygons)
{
    auto database = create(path);
    database->connection().execute("create table geoms (fid integer primary key, geom blob)");
    auto reference = Gdb::Spatial_ref::create_from_wkid(4326);
    auto transaction = database->create_transaction();
    transaction->begin();
    auto insert = database->prepare_sql("insert into geoms (geom) values (?)");
    insert->set_geometry_storage(Gdb::Geometry_storage::geopackage);
    insert->set_geometry_spatial_ref(reference);
    const auto import = Geo::Operator_import_from_WKT::local();
    for (const auto& wkt : wkts_of(polygons)) {
        insert->bind_geometry(1, import->execute(0, 0, wkt, nullptr), false);
        insert->execute();
        insert->rewind();
    }
    insert.reset();
    transaction->commit();
    database->close();
}

std::size_t engine_read(const std::string& path)
{
    auto connection = std::make_unique<Gdb::Sqlite_database>();
    connection->open(path);
    auto database = Gdb::make_shared_database(std::move(connection));
    auto select = database->prepare_sql("select geom from geoms");
    select->set_geometry_storage(Gdb::Geometry_storage::geopackage);
    select->set_geometry_spatial_ref(Gdb::Spatial_ref::create_from_wkid(4326));
    std::size_t count = 0;
    while (select->next_row())
        count += select->get_geometry(0) != nullptr;
    return count;
}

void gdal_write(const std::string& path, bool polygons)
{
    fs::remove(path);
    run_command("ogr2ogr -f GPKG " + path + " " + csv_of(polygons) + " -a_srs EPSG:4326 -nln geoms -nlt "
        + (polygons ? "POLYGON" : "POINT") + " -gt 1000000 -lco SPATIAL_INDEX=NO");
}

void gdal_read(const std::string& path)
{
    run_command("ogr2ogr -f Memory /vsimem/out " + path);
}

void engine_write_geometries(benchmark::State& state)
{
    const bool polygons = state.range(0) != 0;
    wkts_of(polygons);
    for (auto _ : state)
        engine_write(scratch.path_of("engine.gpkg"), polygons);
    state.SetItemsProcessed(state.iterations() * (polygons ? polygon_count : point_count));
}

void gdal_write_geometries(benchmark::State& state)
{
    const bool polygons = state.range(0) != 0;
    csv_of(polygons);
    for (auto _ : state)
        gdal_write(scratch.path_of("gdal.gpkg"), polygons);
    state.SetItemsProcessed(state.iterations() * (polygons ? polygon_count : point_count));
}

void engine_read_geometries(benchmark::State& state)
{
    const bool polygons = state.range(0) != 0;
    const std::string path = scratch.path_of(polygons ? "read_polygons.gpkg" : "read_points.gpkg");
    gdal_write(path, polygons);
    for (auto _ : state)
        benchmark::DoNotOptimize(engine_read(path));
    state.SetItemsProcessed(state.iterations() * (polygons ? polygon_count : point_count));
}

void gdal_read_geometries(benchmark::State& state)
{
    const bool polygons = state.range(0) != 0;
    const std::string path = scratch.path_of(polygons ? "read_polygons.gpkg" : "read_points.gpkg");
    gdal_write(path, polygons);
    for (auto _ : state)
        gdal_read(path);
    state.SetItemsProcessed(state.iterations() * (polygons ? polygon_count : point_count));
}

Gdb::Table_definition tracked_definition(bool change_tracked)
{
    Gdb::Table_definition definition;
    definition.set_name("Rows");
    definition.set_change_tracked(change_tracked);
    definition.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition("NAME", Gdb::Value_type::string, 50), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition("VALUE", Gdb::Value_type::float64, 0), Gdb::Add_field_mode::fail);
    return definition;
}

void insert_rows(bool through_view, benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto database = create(scratch.path_of(through_view ? "tracked.geodatabase" : "plain.geodatabase"));
        Gdb::create_registry_tables(*database);
        const Gdb::Schema_access access { database, database->connection() };
        const auto definition = tracked_definition(through_view);
        Gdb::create_table(access, definition);
        if (through_view)
            Gdb::install_change_tracking(access, definition);
        state.ResumeTiming();
        auto transaction = database->create_transaction();
        transaction->begin();
        auto insert = database->prepare_sql(through_view ? "insert into Rows_evw (NAME, VALUE) values (?, ?)"
                                                         : "insert into Rows (NAME, VALUE) values (?, ?)");
        for (int i = 0; i < tracked_rows; ++i) {
            insert->bind_string(1, "row " + std::to_string(i));
            insert->bind_double(2, i * 0.5);
            insert->execute();
            insert->rewind();
        }
        insert.reset();
        transaction->commit();
        state.PauseTiming();
        database->close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * tracked_rows);
}

void insert_through_view(benchmark::State& state)
{
    insert_rows(true, state);
}

void insert_into_table(benchmark::State& state)
{
    insert_rows(false, state);
}

} // namespace

BENCHMARK(engine_write_geometries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(gdal_write_geometries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(engine_read_geometries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(gdal_read_geometries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(insert_through_view)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(insert_into_table)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    Gdb::initialize_geodatabase();
    benchmark::Initialize(&argc, argv);
    // Real times: GDAL works in a child process.
    Ratio_reporter reporter({
        { "engine_write_geometries/0/iterations:3", "gdal_write_geometries/0/iterations:3" },
        { "engine_write_geometries/1/iterations:3", "gdal_write_geometries/1/iterations:3" },
        { "engine_read_geometries/0/iterations:3", "gdal_read_geometries/0/iterations:3" },
        { "engine_read_geometries/1/iterations:3", "gdal_read_geometries/1/iterations:3" },
        { "insert_through_view/iterations:3", "insert_into_table/iterations:3" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
