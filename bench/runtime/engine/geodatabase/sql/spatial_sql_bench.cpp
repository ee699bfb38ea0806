// The spatial SQL functions beside SpatiaLite (mod_spatialite loaded into a
// connection of this process) on the same generated GeoPackage, as peer time
// over engine time:
// - ST_MinX, ST_MaxX, ST_MinY, ST_MaxY summed over 1 000 000 GeoPackage
//   blobs, half points without an envelope in the header, half short
//   two-point lines with one, beside SpatiaLite's ST_MinX(GeomFromGPB(g))…;
// - 100 000 inserts in one transaction into a GeoPackage table with GDAL's
//   R-tree triggers, answered by the engine's ST_IsEmpty and ST_MinX…
//   beside the same triggers answered by SpatiaLite's functions in its
//   GeoPackage mode, and beside the table without an index (the triggers'
//   overhead factor).
// Before timing, both sides' extents are compared row by row.

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"

#include "geodatabase/sqlite/initialize_geodatabase.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

constexpr int blob_count = 1000000;
constexpr int insert_count = 100000;

Scratch_folder scratch("spatial_sql_bench");

using Blob = std::vector<unsigned char>;

void put_uint32(Blob& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

void put_double(Blob& out, double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<unsigned char>(bits >> (8 * i)));
}

// Even rows: a point, header without envelope; odd rows: a two-point line
// with its envelope in the header, as GDAL writes them.
Blob make_blob(int row, std::mt19937_64& random)
{
    std::uniform_real_distribution<double> coordinate(-180, 180);
    const double x1 = coordinate(random);
    const double y1 = coordinate(random) / 2;
    Blob blob { 'G', 'P', 0, static_cast<unsigned char>(row % 2 == 0 ? 0x01 : 0x03) };
    put_uint32(blob, 4326);
    if (row % 2 == 0) {
        blob.push_back(1);
        put_uint32(blob, 1);
        put_double(blob, x1);
        put_double(blob, y1);
        return blob;
    }
    // Short lines, as features mostly are: boxes of a degree at most.
    std::uniform_real_distribution<double> step(0, 1);
    const double x2 = x1 + step(random);
    const double y2 = y1 + step(random);
    for (const double v : { std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2) })
        put_double(blob, v);
    blob.push_back(1);
    put_uint32(blob, 2);
    put_uint32(blob, 2);
    for (const double v : { x1, y1, x2, y2 })
        put_double(blob, v);
    return blob;
}

const std::vector<Blob>& all_blobs()
{
    static const std::vector<Blob> made = [] {
        std::mt19937_64 random(122);
        std::vector<Blob> all;
        all.reserve(blob_count);
        for (int i = 0; i < blob_count; ++i)
            all.push_back(make_blob(i, random));
        return all;
    }();
    return made;
}

void execute(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error != nullptr ? error : "?");
        std::abort();
    }
}

sqlite3* open(const std::string& name)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(scratch.path_of(name).c_str(), &db) != SQLITE_OK)
        std::abort();
    return db;
}

// The GeoPackage metadata the functions read: gpkg_contents makes the
// connection a GeoPackage one, gpkg_spatial_ref_sys holds 4326.
constexpr const char* metadata
    = "create table if not exists gpkg_contents (table_name text primary key);"
      "create table if not exists gpkg_spatial_ref_sys (srs_name text, srs_id integer primary key, organization "
      "text, organization_coordsys_id integer, definition text, description text);"
      "insert or ignore into gpkg_spatial_ref_sys values ('WGS 84', 4326, 'EPSG', 4326, 'undefined', '');";

// GDAL's triggers for table t, geometry g, key fid.
constexpr const char* rtree_triggers
    = "create virtual table rtree_t_g using rtree(id, minx, maxx, miny, maxy);"
      "CREATE TRIGGER \"rtree_t_g_insert\" AFTER INSERT ON \"t\" WHEN (new.\"g\" NOT NULL AND NOT "
      "ST_IsEmpty(NEW.\"g\")) BEGIN INSERT OR REPLACE INTO \"rtree_t_g\" VALUES (NEW.\"fid\",ST_MinX(NEW.\"g\"), "
      "ST_MaxX(NEW.\"g\"),ST_MinY(NEW.\"g\"), ST_MaxY(NEW.\"g\")); END;"
      "CREATE TRIGGER \"rtree_t_g_delete\" AFTER DELETE ON \"t\" WHEN old.\"g\" NOT NULL BEGIN DELETE FROM "
      "\"rtree_t_g\" WHERE id = OLD.\"fid\"; END;";

// The file of the extent queries, made once.
std::string extent_file()
{
    static const std::string name = [] {
        const std::string file = "extents.gpkg";
        sqlite3* db = open(file);
        execute(db, metadata);
        execute(db, "create table blobs (fid integer primary key, g blob); begin");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "insert into blobs (g) values (?)", -1, &insert, nullptr);
        for (const Blob& blob : all_blobs()) {
            sqlite3_bind_blob(insert, 1, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        execute(db, "commit");
        sqlite3_close(db);
        return file;
    }();
    return name;
}

// A connection with SpatiaLite's functions, which replace the engine's of
// the same names on it. Never closed: SpatiaLite's clean-up would reset the
// process's automatic extensions.
sqlite3* spatialite_connection(const std::string& file)
{
    sqlite3* db = open(file);
    sqlite3_enable_load_extension(db, 1);
    char* error = nullptr;
    if (sqlite3_load_extension(db, "mod_spatialite", nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "mod_spatialite: %s\n", error != nullptr ? error : "?");
        std::abort();
    }
    return db;
}

double sum_of(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::abort();
    }
    double sum = 0;
    while (sqlite3_step(statement) == SQLITE_ROW)
        sum += sqlite3_column_double(statement, 0);
    sqlite3_finalize(statement);
    return sum;
}

constexpr const char* engine_extents = "select ST_MinX(g) + ST_MaxX(g) + ST_MinY(g) + ST_MaxY(g) from blobs";
constexpr const char* spatialite_extents = "select ST_MinX(GeomFromGPB(g)) + ST_MaxX(GeomFromGPB(g)) + "
                                           "ST_MinY(GeomFromGPB(g)) + ST_MaxY(GeomFromGPB(g)) from blobs";

bool same_extents()
{
    sqlite3* engine = open(extent_file());
    sqlite3* peer = spatialite_connection(extent_file());
    const char* pair = "select fid, ST_MinX(g), ST_MaxX(g), ST_MinY(g), ST_MaxY(g) from blobs order by fid";
    const char* peer_pair = "select fid, ST_MinX(GeomFromGPB(g)), ST_MaxX(GeomFromGPB(g)), ST_MinY(GeomFromGPB(g)), "
                            "ST_MaxY(GeomFromGPB(g)) from blobs order by fid";
    sqlite3_stmt* ours = nullptr;
    sqlite3_stmt* theirs = nullptr;
    sqlite3_prepare_v2(engine, pair, -1, &ours, nullptr);
    sqlite3_prepare_v2(peer, peer_pair, -1, &theirs, nullptr);
    bool same = true;
    long long rows = 0;
    while (same && sqlite3_step(ours) == SQLITE_ROW) {
        same = sqlite3_step(theirs) == SQLITE_ROW;
        for (int column = 1; same && column < 5; ++column)
            same = sqlite3_column_double(ours, column) == sqlite3_column_double(theirs, column);
        ++rows;
    }
    sqlite3_finalize(ours);
    sqlite3_finalize(theirs);
    sqlite3_close(engine);
    return same && rows == blob_count;
}

void engine_extent_functions(benchmark::State& state)
{
    sqlite3* db = open(extent_file());
    for (auto _ : state)
        benchmark::DoNotOptimize(sum_of(db, engine_extents));
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * blob_count);
}

void spatialite_extent_functions(benchmark::State& state)
{
    static sqlite3* db = spatialite_connection(extent_file());
    for (auto _ : state)
        benchmark::DoNotOptimize(sum_of(db, spatialite_extents));
    state.SetItemsProcessed(state.iterations() * blob_count);
}

// A fresh table (with GDAL's R-tree triggers or without) and the timed
// inserts of the first insert_count blobs in one transaction.
void insert_blobs(benchmark::State& state, sqlite3* db, bool indexed)
{
    for (auto _ : state) {
        state.PauseTiming();
        execute(db,
            "drop table if exists t; drop table if exists rtree_t_g;"
            "create table t (fid integer primary key autoincrement, g blob)");
        if (indexed)
            execute(db, rtree_triggers);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "insert into t (g) values (?)", -1, &insert, nullptr);
        state.ResumeTiming();
        execute(db, "begin");
        const auto& all = all_blobs();
        for (int i = 0; i < insert_count; ++i) {
            sqlite3_bind_blob(insert, 1, all[i].data(), static_cast<int>(all[i].size()), SQLITE_STATIC);
            if (sqlite3_step(insert) != SQLITE_DONE) {
                std::fprintf(stderr, "insert: %s\n", sqlite3_errmsg(db));
                std::abort();
            }
            sqlite3_reset(insert);
        }
        execute(db, "commit");
        state.PauseTiming();
        sqlite3_finalize(insert);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * insert_count);
}

// A connection to a file that held the GeoPackage metadata when it opened,
// so that it reads GeoPackage blobs.
sqlite3* geopackage_connection(const std::string& file)
{
    sqlite3* maker = open(file);
    execute(maker, metadata);
    sqlite3_close(maker);
    return open(file);
}

void engine_indexed_inserts(benchmark::State& state)
{
    static sqlite3* db = geopackage_connection("inserts_engine.gpkg");
    insert_blobs(state, db, true);
}

void unindexed_inserts(benchmark::State& state)
{
    static sqlite3* db = geopackage_connection("inserts_plain.gpkg");
    insert_blobs(state, db, false);
}

void spatialite_indexed_inserts(benchmark::State& state)
{
    static sqlite3* db = [] {
        sqlite3* made = spatialite_connection("inserts_spatialite.gpkg");
        execute(made, metadata);
        // SpatiaLite's functions read GeoPackage blobs in this mode.
        execute(made, "select EnableGpkgAmphibiousMode()");
        return made;
    }();
    insert_blobs(state, db, true);
}

} // namespace

BENCHMARK(engine_extent_functions)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(spatialite_extent_functions)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);
BENCHMARK(engine_indexed_inserts)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(spatialite_indexed_inserts)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(unindexed_inserts)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);

int main(int argc, char** argv)
{
    Gdb::initialize_geodatabase();
    if (!same_extents()) {
        std::fprintf(stderr, "the engine and SpatiaLite found different extents\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({
        { "engine_extent_functions/iterations:5/repeats:3", "spatialite_extent_functions/iterations:5/repeats:3" },
        { "engine_indexed_inserts/iterations:3/repeats:3", "spatialite_indexed_inserts/iterations:3/repeats:3" },
        { "engine_indexed_inserts/iterations:3/repeats:3", "unindexed_inserts/iterations:3/repeats:3" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
