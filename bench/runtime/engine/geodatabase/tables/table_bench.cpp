// Tables beside their peers on the same input, as peer time over engine
// time:
// - 100 000 points with 10 attributes inserted row by row through
//   Table::insert_row in one transaction, each row's point read from WKT,
//   into a plain geodatabase table, a GeoPackage table and a change-tracked
//   table. The GeoPackage insert stands beside GDAL's GeoPackage driver in
//   this process (GDAL's C API): both open a copy of the same GeoPackage
//   with the empty table, read each point from the same WKT, insert every
//   row in one transaction and close the file, all timed; before timing
//   both files are read back with bare SQLite and compared row by row. The
//   other two beside bare SQLite inserts of the attributes and coordinates
//   through the C API;
// - 100 windows over 1 000 000 points: Table::search with relation 10 (the
//   R-tree alone answers) and relation 4 (the R-tree narrows, each candidate
//   decoded and tested exactly), beside SpatiaLite's SpatialIndex query with
//   ST_Intersects on the same points, through the sqlite3 C API with the
//   mod_spatialite extension loaded.

#include "support/Gdal_layer_writer.h"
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
#include <cpl_conv.h>
#include <gdal.h>
#include <ogr_api.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The GeoPackage with the empty table, made once by ogr2ogr from the CSV
// header; every insert into a GeoPackage starts from a copy of it.
const std::string& geopackage_template()
{
    static const std::string path = [] {
        const std::string made = scratch.path_of("template.gpkg");
        gdal_write(made, false);
        return made;
    }();
    return path;
}

std::string geopackage_copy(const char* name)
{
    const std::string path = scratch.path_of(name);
    fs::copy_file(geopackage_template(), path, fs::copy_options::overwrite_existing);
    return path;
}

std::shared_ptr<Gdb::Database> prepared_database(Target target)
{
    if (target == Target::geopackage)
        return Gdb::Database::open(geopackage_copy("engine.gpkg"));
    const std::string path = scratch.path_of("engine" + std::to_string(int(target)) + ".gdb");
    auto database = Gdb::Database::create(path, Gdb::Create_mode::overwrite_existing);
    const auto definition = attribute_table(target == Target::change_tracked);
    database->create_table_schema(definition);
    if (target == Target::change_tracked)
        Gdb::install_change_tracking(database->schema_access(), definition);
    return database;
}

void engine_insert(const std::shared_ptr<Gdb::Database>& database, Target target)
{
    const std::string geometry = target == Target::geopackage ? "geom" : "Shape";
    auto table = Gdb::Table::open(database, "pts");
    auto transaction = database->begin_transaction();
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
    table.reset();
    database->close();
}

void insert_rows(benchmark::State& state)
{
    const auto target = static_cast<Target>(state.range(0));
    rows();
    if (target == Target::geopackage)
        geopackage_template();
    for (auto _ : state) {
        state.PauseTiming();
        std::shared_ptr<Gdb::Database> database;
        std::string path;
        if (target == Target::geopackage)
            path = geopackage_copy("engine.gpkg");
        else
            database = prepared_database(target);
        state.ResumeTiming();
        // Opening the GeoPackage is timed, as it is on GDAL's side.
        if (!database)
            database = Gdb::Database::open(path);
        engine_insert(database, target);
    }
    state.SetItemsProcessed(state.iterations() * insert_count);
}

// The same rows through GDAL's GeoPackage driver: the file opened for
// update, each feature's fields set by index and its point read from the
// row's WKT, all in one transaction, the file closed (GDAL writes the
// extent and the feature count there).
void gdal_insert(const std::string& path)
{
    Gdal_layer_writer writer(path, "pts");
    int integer_fields[5];
    int real_fields[3];
    int text_fields[2];
    for (int k = 0; k < 5; ++k)
        integer_fields[k] = writer.field_index(integer_names[k]);
    for (int k = 0; k < 3; ++k)
        real_fields[k] = writer.field_index(real_names[k]);
    for (int k = 0; k < 2; ++k)
        text_fields[k] = writer.field_index(text_names[k]);
    for (const Row& row : rows()) {
        writer.insert(row.wkt, [&](OGRFeatureH feature) {
            for (int k = 0; k < 5; ++k)
                OGR_F_SetFieldInteger(feature, integer_fields[k], row.integers[k]);
            for (int k = 0; k < 3; ++k)
                OGR_F_SetFieldDouble(feature, real_fields[k], row.reals[k]);
            for (int k = 0; k < 2; ++k)
                OGR_F_SetFieldString(feature, text_fields[k], row.texts[k].c_str());
        });
    }
    writer.commit_and_close();
}

void gdal_rows(benchmark::State& state)
{
    rows();
    geopackage_template();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = geopackage_copy("gdal.gpkg");
        state.ResumeTiming();
        gdal_insert(path);
    }
    state.SetItemsProcessed(state.iterations() * insert_count);
}

// One stored row as bare SQLite reads it: the attributes and the point of
// the GeoPackage blob (its header checked, its WKB point decoded).
struct Stored_row
{
    std::int64_t integers[5];
    double reals[3];
    std::string texts[2];
    std::int32_t srid;
    double x;
    double y;
    bool operator==(const Stored_row& other) const
    {
        return std::equal(integers, integers + 5, other.integers) && std::equal(reals, reals + 3, other.reals)
            && texts[0] == other.texts[0] && texts[1] == other.texts[1] && srid == other.srid && x == other.x
            && y == other.y;
    }
};

double little_double(const std::uint8_t* at)
{
    double value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

std::vector<Stored_row> stored_rows(const std::string& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(
            db, "select i0, i1, i2, i3, i4, r0, r1, r2, t0, t1, geom from pts order by fid", -1, &select, nullptr)
        != SQLITE_OK)
        std::abort();
    std::vector<Stored_row> result;
    while (sqlite3_step(select) == SQLITE_ROW) {
        Stored_row row {};
        for (int k = 0; k < 5; ++k)
            row.integers[k] = sqlite3_column_int64(select, k);
        for (int k = 0; k < 3; ++k)
            row.reals[k] = sqlite3_column_double(select, 5 + k);
        for (int k = 0; k < 2; ++k)
            row.texts[k] = reinterpret_cast<const char*>(sqlite3_column_text(select, 8 + k));
        const auto* blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(select, 10));
        const int size = sqlite3_column_bytes(select, 10);
        // Little-endian header without envelope, then a little-endian WKB
        // point: 8 + 21 bytes.
        if (size != 29 || blob[0] != 'G' || blob[1] != 'P' || blob[2] != 0 || (blob[3] & 0x0F) != 0x01 || blob[8] != 1
            || blob[9] != 1 || blob[10] != 0 || blob[11] != 0 || blob[12] != 0)
            std::abort();
        std::memcpy(&row.srid, blob + 4, sizeof row.srid);
        row.x = little_double(blob + 13);
        row.y = little_double(blob + 21);
        result.push_back(row);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return result;
}

// Both sides write the same rows: every attribute and coordinate equal, the
// count that of the input, the SRID 4326.
bool same_geopackage_rows()
{
    engine_insert(Gdb::Database::open(geopackage_copy("check_engine.gpkg")), Target::geopackage);
    gdal_insert(geopackage_copy("check_gdal.gpkg"));
    const auto engine = stored_rows(scratch.path_of("check_engine.gpkg"));
    const auto gdal = stored_rows(scratch.path_of("check_gdal.gpkg"));
    return engine.size() == static_cast<std::size_t>(insert_count) && engine == gdal && engine.front().srid == 4326;
}

// A row's ten attributes into parameters 1 to 10 of a bare insert.
void bind_attributes(sqlite3_stmt* insert, const Row& row)
{
    for (int k = 0; k < 5; ++k)
        sqlite3_bind_int(insert, k + 1, row.integers[k]);
    for (int k = 0; k < 3; ++k)
        sqlite3_bind_double(insert, k + 6, row.reals[k]);
    for (int k = 0; k < 2; ++k)
        sqlite3_bind_text(insert, k + 9, row.texts[k].c_str(), -1, SQLITE_TRANSIENT);
}

// The floor under the engine's GeoPackage insert: the statements it has
// SQLite run, through the C API on a copy of the same file, with the blob
// built by hand (the 8-byte header and the WKB point of the WKT's numbers).
// Arg 0 runs the insert alone, on a copy without the file's feature-count
// trigger (GDAL drops it while it writes and restores it on closing); arg 1
// leaves the trigger in place, as the engine does; arg 2 adds the update of
// gpkg_contents' last_change that the engine runs after every edit.
void bare_geopackage_rows(benchmark::State& state)
{
    const int statements = static_cast<int>(state.range(0));
    rows();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = geopackage_copy("bare.gpkg");
        if (statements == 0) {
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            sqlite3_exec(db, "drop trigger trigger_insert_feature_count_pts", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        state.ResumeTiming();
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "begin deferred transaction", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db,
            "insert into pts (i0, i1, i2, i3, i4, r0, r1, r2, t0, t1, geom) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            -1, &insert, nullptr);
        sqlite3_stmt* last_change = nullptr;
        sqlite3_prepare_v2(db,
            "update gpkg_contents set last_change = strftime('%Y-%m-%dT%H:%M:%fZ', 'now') where table_name = ? "
            "collate nocase",
            -1, &last_change, nullptr);
        sqlite3_bind_text(last_change, 1, "pts", -1, SQLITE_STATIC);
        std::uint8_t blob[29] = { 'G', 'P', 0, 1, 0xE6, 0x10, 0, 0, 1, 1, 0, 0, 0 };
        for (const Row& row : rows()) {
            bind_attributes(insert, row);
            const char* numbers = row.wkt.c_str() + 7;
            char* end = nullptr;
            const double x = std::strtod(numbers, &end);
            const double y = std::strtod(end, nullptr);
            std::memcpy(blob + 13, &x, sizeof x);
            std::memcpy(blob + 21, &y, sizeof y);
            sqlite3_bind_blob(insert, 11, blob, sizeof blob, SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE)
                std::abort();
            sqlite3_reset(insert);
            if (statements == 2) {
                sqlite3_step(last_change);
                sqlite3_reset(last_change);
            }
        }
        sqlite3_finalize(insert);
        sqlite3_finalize(last_change);
        sqlite3_exec(db, "commit transaction", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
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
            bind_attributes(insert, row);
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
        auto made = Gdb::Database::create(scratch.path_of("windows.gdb"), Gdb::Create_mode::overwrite_existing);
        Gdb::Table_definition definition;
        definition.set_name("pts");
        definition.add_field(
            Gdb::Field_definition("OBJECTID", Gdb::Value_type::object_id, 0), Gdb::Add_field_mode::fail);
        definition.add_field(Gdb::Field_definition::geometry("Shape", 513, 4326), Gdb::Add_field_mode::fail);
        made->create_table_schema(definition);
        auto transaction = made->begin_transaction();
        transaction->begin();
        auto insert = made->prepare_sql("insert into pts (Shape) values (?)");
        insert->set_geometry_spatial_ref(Gdb::Spatial_ref::from_wkid(4326));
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
BENCHMARK(gdal_rows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(bare_geopackage_rows)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(bare_sqlite_rows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(engine_windows)->Arg(10)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(spatialite_windows)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    Gdb::initialize_geodatabase();
    // GDAL would load SpatiaLite into its connections, whose clean-up resets
    // SQLite's automatic extensions for the whole process: the engine's
    // spatial SQL functions would be missing from every later connection.
    CPLSetConfigOption("SPATIALITE_LOAD", "NO");
    GDALAllRegister();
    if (!same_geopackage_rows()) {
        std::fprintf(stderr, "the engine and GDAL wrote different GeoPackage rows\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({
        { "insert_rows/1/iterations:3", "gdal_rows/iterations:3" },
        { "bare_geopackage_rows/0/iterations:3", "gdal_rows/iterations:3" },
        { "bare_geopackage_rows/1/iterations:3", "gdal_rows/iterations:3" },
        { "bare_geopackage_rows/2/iterations:3", "gdal_rows/iterations:3" },
        { "insert_rows/1/iterations:3", "bare_geopackage_rows/2/iterations:3" },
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
