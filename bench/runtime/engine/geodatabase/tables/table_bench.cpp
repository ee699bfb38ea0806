// Tables beside their peers on the same input, as peer time over engine
// time:
// - 100 000 points with 10 attributes inserted row by row through
//   Table::insert_row in one transaction, each row's point read from WKT,
//   into a plain geodatabase table, a GeoPackage table (made by ogr2ogr
//   without rows) and a change-tracked table; beside ogr2ogr writing the same
//   rows from a CSV file into a new GeoPackage, and beside bare SQLite
//   inserts of the attributes and coordinates through the C API;
// - 100 windows over 1 000 000 points: Table::search with relation 10 (the
//   R-tree alone answers) and relation 4 (the R-tree narrows, each candidate
//   decoded and tested exactly), beside SpatiaLite's SpatialIndex query with
//   ST_Intersects on the same points, through the sqlite3 C API with the
//   mod_spatialite extension loaded.
// GDAL's times include starting its process; at these sizes that is a few
// hundredths of its total.

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"
#include "support/run_command.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/schema/editable_view.h"
#include "geodatabase/schema/table_schema.h"
#include "geodatabase/sqlite/Sqlite_transaction.h"
#include "geodatabase/sqlite/initialize_geodatabase.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/tables/Table.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"
#include "geometry/model/Point.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
namespace fs = std::filesystem;

namespace {

constexpr int insert_count = 100000;
constexpr int window_points = 1000000;
constexpr int window_count = 100;

// The benchmark's files, removed as the program ends.
const Scratch_folder scratch("table-bench");

// One row: five integers, three doubles, two texts and a point.
struct Row
{
    std::int32_t integers[5];
    double reals[3];
    std::string texts[2];
    double x;
    double y;
    std::string wkt;
};

const std::vector<Row>& rows()
{
    static const std::vector<Row> all = [] {
        std::mt19937 random(5);
        std::uniform_real_distribution<double> coordinate(-180, 180);
        std::vector<Row> result(insert_count);
        for (int i = 0; i < insert_count; ++i) {
            Row& row = result[static_cast<std::size_t>(i)];
            for (int k = 0; k < 5; ++k)
                row.integers[k] = i * (k + 1);
            for (int k = 0; k < 3; ++k)
                row.reals[k] = i * 0.25 + k;
            row.texts[0] = "name " + std::to_string(i);
            row.texts[1] = "note " + std::to_string(i % 97);
            row.x = coordinate(random);
            row.y = coordinate(random) / 2;
            char text[80];
            std::snprintf(text, sizeof text, "POINT (%.9f %.9f)", row.x, row.y);
            row.wkt = text;
        }
        return result;
    }();
    return all;
}

const char* const integer_names[] = { "i0", "i1", "i2", "i3", "i4" };
const char* const real_names[] = { "r0", "r1", "r2" };
const char* const text_names[] = { "t0", "t1" };

std::string csv_path(bool with_rows)
{
    const std::string path = scratch.path_of(with_rows ? "rows.csv" : "empty.csv");
    if (fs::exists(path))
        return path;
    std::ofstream out(path);
    out << "i0,i1,i2,i3,i4,r0,r1,r2,t0,t1,WKT\n";
    if (with_rows) {
        for (const Row& row : rows()) {
            for (const std::int32_t value : row.integers)
                out << value << ",";
            for (const double value : row.reals)
                out << value << ",";
            out << row.texts[0] << "," << row.texts[1] << ",\"" << row.wkt << "\"\n";
        }
    }
    std::ofstream types(path.substr(0, path.size() - 3) + "csvt");
    types << "Integer,Integer,Integer,Integer,Integer,Real,Real,Real,String,String,WKT\n";
    return path;
}

void gdal_write(const std::string& path, bool with_rows)
{
    fs::remove(path);
    run_command("ogr2ogr -f GPKG " + path + " " + csv_path(with_rows)
        + " -a_srs EPSG:4326 -nln pts -nlt POINT -gt 1000000 -lco SPATIAL_INDEX=NO -lco GEOMETRY_NAME=geom");
}

Gdb::Table_definition attribute_table(bool change_tracked)
{
    Gdb::Table_definition definition;
    definition.set_name("pts");
    definition.set_change_tracked(change_tracked);
    definition.add_field(Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
    for (const char* name : integer_names)
        definition.add_field(Gdb::Field_definition(name, Gdb::Value_type::int32, 0), Gdb::Add_field_mode::fail);
    for (const char* name : real_names)
        definition.add_field(Gdb::Field_definition(name, Gdb::Value_type::float64, 0), Gdb::Add_field_mode::fail);
    for (const char* name : text_names)
        definition.add_field(Gdb::Field_definition(name, Gdb::Value_type::string, 20), Gdb::Add_field_mode::fail);
    definition.add_field(Gdb::Field_definition::geometry("Shape", 513, 4326), Gdb::Add_field_mode::fail);
    return definition;
}

enum class Target { plain = 0, geopackage = 1, change_tracked = 2 };

std::shared_ptr<Gdb::Database> prepared_database(Target target)
{
    const std::string path = scratch.path_of(
        target == Target::geopackage ? "engine.gpkg" : "engine" + std::to_string(int(target)) + ".gdb");
    if (target == Target::geopackage) {
        gdal_write(path, false);
        return Gdb::Database::open(path);
    }
    auto database = Gdb::Database::create(path, Gdb::Create_mode::overwrite);
    const auto definition = attribute_table(target == Target::change_tracked);
    database->create_table_schema(definition);
    if (target == Target::change_tracked)
        Gdb::install_change_tracking(database->schema_access(), definition);
    return database;
}

void insert_rows(benchmark::State& state)
{
    const auto target = static_cast<Target>(state.range(0));
    const std::string geometry = target == Target::geopackage ? "geom" : "Shape";
    rows();
    for (auto _ : state) {
        state.PauseTiming();
        auto database = prepared_database(target);
        auto table = Gdb::Table::open(database, "pts");
        state.ResumeTiming();
        auto transaction = database->create_transaction();
        transaction->begin();
        const auto import = Geo::Operator_import_from_WKT::local();
        for (const Row& row : rows()) {
            Gdb::Row_values values;
            for (int k = 0; k < 5; ++k)
                values.emplace(integer_names[k], Gdb::Row_value(row.integers[k]));
            for (int k = 0; k < 3; ++k)
                values.emplace(real_names[k], Gdb::Row_value(row.reals[k]));
            for (int k = 0; k < 2; ++k)
                values.emplace(text_names[k], Gdb::Row_value(row.texts[k]));
            values.emplace(geometry, Gdb::Row_value(import->execute(0, 0, row.wkt, nullptr)));
            table->insert_row(values);
        }
        transaction->commit();
        state.PauseTiming();
        table.reset();
        database->close();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * insert_count);
}

void ogr2ogr_rows(benchmark::State& state)
{
    csv_path(true);
    for (auto _ : state)
        gdal_write(scratch.path_of("gdal.gpkg"), true);
    state.SetItemsProcessed(state.iterations() * insert_count);
}

void bare_sqlite_rows(benchmark::State& state)
{
    rows();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = scratch.path_of("bare.sqlite");
        fs::remove(path);
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
            "create table pts (OBJECTID integer primary key, i0 int32, i1 int32, i2 int32, i3 int32, i4 int32, r0 "
            "float64, r1 float64, r2 float64, t0 text(20), t1 text(20), x float64, y float64)",
            nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "insert into pts (i0,i1,i2,i3,i4,r0,r1,r2,t0,t1,x,y) values (?,?,?,?,?,?,?,?,?,?,?,?)",
            -1, &insert, nullptr);
        for (const Row& row : rows()) {
            for (int k = 0; k < 5; ++k)
                sqlite3_bind_int(insert, k + 1, row.integers[k]);
            for (int k = 0; k < 3; ++k)
                sqlite3_bind_double(insert, k + 6, row.reals[k]);
            for (int k = 0; k < 2; ++k)
                sqlite3_bind_text(insert, k + 9, row.texts[k].c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 11, row.x);
            sqlite3_bind_double(insert, 12, row.y);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * insert_count);
}

struct Window
{
    double xmin;
    double ymin;
    double xmax;
    double ymax;
};

// Points spread over 1000 x 1000; each window about 30 x 30, some 900 points.
const std::vector<Window>& windows()
{
    static const std::vector<Window> all = [] {
        std::mt19937 random(9);
        std::uniform_real_distribution<double> corner(0, 970);
        std::vector<Window> result;
        for (int i = 0; i < window_count; ++i) {
            const double x = corner(random);
            const double y = corner(random);
            result.push_back({ x, y, x + 30, y + 30 });
        }
        return result;
    }();
    return all;
}

std::vector<std::pair<double, double>> window_point_coordinates()
{
    std::mt19937 random(13);
    std::uniform_real_distribution<double> coordinate(0, 1000);
    std::vector<std::pair<double, double>> points(window_points);
    for (auto& point : points)
        point = { coordinate(random), coordinate(random) };
    return points;
}

std::shared_ptr<Gdb::Database> window_database()
{
    static std::shared_ptr<Gdb::Database> database = [] {
        auto made = Gdb::Database::create(scratch.path_of("windows.gdb"), Gdb::Create_mode::overwrite);
        Gdb::Table_definition definition;
        definition.set_name("pts");
        definition.add_field(
            Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
        definition.add_field(Gdb::Field_definition::geometry("Shape", 513, 4326), Gdb::Add_field_mode::fail);
        made->create_table_schema(definition);
        auto transaction = made->create_transaction();
        transaction->begin();
        auto insert = made->prepare_sql("insert into pts (Shape) values (?)");
        insert->set_geometry_spatial_ref(Gdb::Spatial_ref::create_from_wkid(4326));
        for (const auto& [x, y] : window_point_coordinates()) {
            insert->bind_geometry(1, std::make_shared<Geo::Point>(x, y), true);
            insert->execute();
            insert->rewind();
        }
        insert.reset();
        Gdb::create_index(made->schema_access(), "pts", { Gdb::Index_kind::spatial, "", { "Shape" } }, false);
        transaction->commit();
        return made;
    }();
    return database;
}

std::string box_wkt(const Window& w)
{
    char text[200];
    std::snprintf(text, sizeof text, "POLYGON ((%.6f %.6f,%.6f %.6f,%.6f %.6f,%.6f %.6f,%.6f %.6f))", w.xmin, w.ymin,
        w.xmin, w.ymax, w.xmax, w.ymax, w.xmax, w.ymin, w.xmin, w.ymin);
    return text;
}

void engine_windows(benchmark::State& state)
{
    const auto relation = static_cast<std::int32_t>(state.range(0));
    auto database = window_database();
    auto table = Gdb::Table::open(database, "pts");
    std::vector<std::shared_ptr<Geo::Geometry>> boxes;
    for (const Window& w : windows())
        boxes.push_back(Geo::Operator_import_from_WKT::local()->execute(0, 0, box_wkt(w), nullptr));
    std::int64_t found = 0;
    for (auto _ : state) {
        for (const auto& box : boxes) {
            Gdb::Query_filter filter("OBJECTID", "", "");
            filter.set_spatial_filter(relation, box);
            auto cursor = table->search(filter);
            while (cursor->next_row())
                ++found;
        }
    }
    state.counters["rows"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

sqlite3* spatialite_database()
{
    static sqlite3* db = [] {
        const std::string path = scratch.path_of("windows.spatialite");
        sqlite3* made = nullptr;
        sqlite3_open(path.c_str(), &made);
        sqlite3_enable_load_extension(made, 1);
        char* error = nullptr;
        if (sqlite3_load_extension(made, "mod_spatialite", nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "mod_spatialite: %s\n", error != nullptr ? error : "?");
            std::abort();
        }
        sqlite3_exec(made, "select InitSpatialMetadata(1)", nullptr, nullptr, nullptr);
        sqlite3_exec(made, "create table pts (id integer primary key)", nullptr, nullptr, nullptr);
        sqlite3_exec(made, "select AddGeometryColumn('pts', 'geom', 4326, 'POINT', 'XY')", nullptr, nullptr, nullptr);
        sqlite3_exec(made, "begin", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(made, "insert into pts (geom) values (MakePoint(?, ?, 4326))", -1, &insert, nullptr);
        for (const auto& [x, y] : window_point_coordinates()) {
            sqlite3_bind_double(insert, 1, x);
            sqlite3_bind_double(insert, 2, y);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(made, "commit", nullptr, nullptr, nullptr);
        sqlite3_exec(made, "select CreateSpatialIndex('pts', 'geom')", nullptr, nullptr, nullptr);
        return made;
    }();
    return db;
}

void spatialite_windows(benchmark::State& state)
{
    sqlite3* db = spatialite_database();
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db,
            "select id from pts where ROWID in (select ROWID from SpatialIndex where f_table_name = 'pts' and "
            "search_frame = BuildMbr(?1, ?2, ?3, ?4, 4326)) and ST_Intersects(geom, BuildMbr(?1, ?2, ?3, ?4, 4326))",
            -1, &query, nullptr)
        != SQLITE_OK) {
        std::fprintf(stderr, "spatialite query: %s\n", sqlite3_errmsg(db));
        std::abort();
    }
    std::int64_t found = 0;
    for (auto _ : state) {
        for (const Window& w : windows()) {
            sqlite3_bind_double(query, 1, w.xmin);
            sqlite3_bind_double(query, 2, w.ymin);
            sqlite3_bind_double(query, 3, w.xmax);
            sqlite3_bind_double(query, 4, w.ymax);
            while (sqlite3_step(query) == SQLITE_ROW)
                ++found;
            sqlite3_reset(query);
        }
    }
    sqlite3_finalize(query);
    state.counters["rows"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(insert_rows)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ogr2ogr_rows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(bare_sqlite_rows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(engine_windows)->Arg(10)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(spatialite_windows)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    Gdb::initialize_geodatabase();
    benchmark::Initialize(&argc, argv);
    // Real times: GDAL works in a child process.
    Ratio_reporter reporter({
        { "insert_rows/1/iterations:3", "ogr2ogr_rows/iterations:3" },
        { "insert_rows/0/iterations:3", "bare_sqlite_rows/iterations:3" },
        { "insert_rows/1/iterations:3", "bare_sqlite_rows/iterations:3" },
        { "insert_rows/2/iterations:3", "bare_sqlite_rows/iterations:3" },
        { "engine_windows/10/iterations:5", "spatialite_windows/iterations:5" },
        { "engine_windows/4/iterations:5", "spatialite_windows/iterations:5" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
