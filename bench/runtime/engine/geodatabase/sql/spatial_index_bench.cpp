// CreateSpatialIndex over 1 000 000 points of a spatial-type table (the
// engine's st_geometry_columns layout, blobs on the 4326 grid of
// st_spatial_reference_systems) beside SpatiaLite's CreateSpatialIndex
// (mod_spatialite loaded into a connection of this process) on the same
// points, as peer time over engine time. Each side's index is dropped
// between runs; the growth of the process's peak resident size while a side
// runs is reported as its memory figure (the engine runs first).
// TALLYFORM_SPATIAL_INDEX_BENCH_ROWS sets the number of points (1 000 000).

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"
#include "support/environment_size.h"

#include "blob_bytes.h"

#include "geodatabase/sqlite/initialize_geodatabase.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

// The variable is read once, at the first call, so the generated points, the row checks and the
// items figures all rest on the same number for the whole run.
int point_count()
{
    static const int count = environment_size("TALLYFORM_SPATIAL_INDEX_BENCH_ROWS", 1000000);
    return count;
}

Scratch_folder scratch("spatial_index_bench");

struct Point
{
    double x;
    double y;
};

// Built at the first call and then shared. The fixed seed, and the braces at the assignment, which
// evaluate x before y, give both sides the same points in the same order.
const std::vector<Point>& all_points()
{
    static const std::vector<Point> made = [] {
        std::mt19937_64 random(122);
        std::uniform_real_distribution<double> x(-180, 180);
        std::uniform_real_distribution<double> y(-90, 90);
        std::vector<Point> points(point_count());
        for (Point& point : points)
            point = { x(random), y(random) };
        return points;
    }();
    return made;
}

// Runs all statements of a semicolon-separated string. The first failure ends the process, so no
// timing is reported for work that did not happen.
void execute(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql.c_str(), error != nullptr ? error : "?");
        std::abort();
    }
}

// First column of the first row. A query that gives no row, or does not prepare, answers 0, which
// the callers' count checks then treat as a mismatch.
double number(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    const double value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_double(statement, 0) : 0;
    sqlite3_finalize(statement);
    return value;
}

sqlite3* open(const std::string& name)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(scratch.path_of(name).c_str(), &db) != SQLITE_OK)
        std::abort();
    return db;
}

// Linux gives ru_maxrss in kilobytes, so 2048000 becomes 2000. It is a high-water mark that never
// falls: only differences between two calls tell anything about one stretch of work.
double peak_resident_mb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// The points as spatial-type blobs in a registered table.
sqlite3* engine_connection()
{
    sqlite3* db = open("engine.db");
    execute(db,
        "select CreateOGCTables(); create table pts (id integer primary key);"
        "select AddGeometryColumn(NULL, 'pts', 'shape', 4326, 'point', 'xy')");
    // The grid's origin and scale come from the connection's own reference system row, so the
    // blobs agree with the srid they carry.
    const double false_x = number(db, "select falsex from st_spatial_reference_systems where srid = 4326");
    const double false_y = number(db, "select falsey from st_spatial_reference_systems where srid = 4326");
    const double units = number(db, "select xyunits from st_spatial_reference_systems where srid = 4326");
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "insert into pts (shape) values (?)", -1, &insert, nullptr);
    // One transaction around all rows; otherwise each insert would commit on its own and the
    // set-up would take far longer.
    execute(db, "begin");
    for (const Point& point : all_points()) {
        // Grid coordinates are whole steps from the false origin. The cast cuts off the fraction,
        // so adding 0.5 rounds to the nearest step as long as the value is not negative: with an
        // origin of -400 and 10 units, x = -179.96 gives 2200.4 + 0.5, stored as 2200.
        const auto blob = sql_test::st_line(4326,
            { { static_cast<std::int64_t>((point.x - false_x) * units + 0.5),
                static_cast<std::int64_t>((point.y - false_y) * units + 0.5) } });
        // The blob lives for one pass of the loop only, so SQLite is told to take its own copy.
        sqlite3_bind_blob(insert, 1, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            std::fprintf(stderr, "insert: %s\n", sqlite3_errmsg(db));
            std::abort();
        }
        sqlite3_reset(insert);
    }
    execute(db, "commit");
    sqlite3_finalize(insert);
    return db;
}

// The same points through SpatiaLite's own metadata. Never closed:
// SpatiaLite's clean-up would reset the process's automatic extensions.
sqlite3* spatialite_connection()
{
    sqlite3* db = open("spatialite.db");
    // SQLite refuses to load extensions until the connection allows it.
    sqlite3_enable_load_extension(db, 1);
    char* error = nullptr;
    if (sqlite3_load_extension(db, "mod_spatialite", nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "mod_spatialite: %s\n", error != nullptr ? error : "?");
        std::abort();
    }
    execute(db,
        "select InitSpatialMetadata(1); create table pts (id integer primary key);"
        "select AddGeometryColumn('pts', 'geom', 4326, 'POINT', 'XY')");
    sqlite3_stmt* insert = nullptr;
    // MakePoint builds SpatiaLite's own blob from the plain doubles, so no grid rounding happens
    // on this side.
    sqlite3_prepare_v2(db, "insert into pts (geom) values (MakePoint(?, ?, 4326))", -1, &insert, nullptr);
    execute(db, "begin");
    for (const Point& point : all_points()) {
        sqlite3_bind_double(insert, 1, point.x);
        sqlite3_bind_double(insert, 2, point.y);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    execute(db, "commit");
    sqlite3_finalize(insert);
    return db;
}

void engine_create_spatial_index(benchmark::State& state)
{
    // Static, because the benchmark function is entered again for each repetition: the table is
    // filled once, before the loop and outside the timing.
    static sqlite3* db = engine_connection();
    // Taken after the table is filled, so the counter shows only growth beyond the set-up's peak.
    // A later repetition shows only what exceeds the earlier ones.
    const double before = peak_resident_mb();
    for (auto _ : state) {
        execute(db, "select CreateSpatialIndex(NULL, 'pts', 'shape', 'RTREEXY')");
        // Checking and dropping the index stay out of the measured time. The drop has to succeed,
        // as the next run creates the same index again.
        state.PauseTiming();
        if (number(db, "select count(*) from st_spindex__pts_shape") != point_count())
            std::abort();
        execute(db, "select DropSpatialIndex(NULL, 'pts', 'shape')");
        state.ResumeTiming();
    }
    state.counters["peak_rss_growth_mb"] = peak_resident_mb() - before;
    state.SetItemsProcessed(state.iterations() * point_count());
}

void spatialite_create_spatial_index(benchmark::State& state)
{
    static sqlite3* db = spatialite_connection();
    const double before = peak_resident_mb();
    for (auto _ : state) {
        execute(db, "select CreateSpatialIndex('pts', 'geom')");
        state.PauseTiming();
        // The R-tree must hold one entry for each point, or the time would belong to an incomplete
        // index.
        if (number(db, "select count(*) from idx_pts_geom") != point_count())
            std::abort();
        // Disabling leaves the index table in place, so it is dropped separately.
        execute(db, "select DisableSpatialIndex('pts', 'geom'); drop table idx_pts_geom");
        state.ResumeTiming();
    }
    state.counters["peak_rss_growth_mb"] = peak_resident_mb() - before;
    state.SetItemsProcessed(state.iterations() * point_count());
}

} // namespace

// Iteration and repetition counts become part of the reported name; the pair given to the reporter
// in main must change with them.
BENCHMARK(engine_create_spatial_index)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(spatialite_create_spatial_index)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char** argv)
{
    // Runs before any benchmark opens a connection, since the engine's SQL functions reach
    // connections as they open.
    Gdb::initialize_geodatabase();
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("aim", "engine_create_spatial_index at least 1");
    benchmark::AddCustomContext("rows", std::to_string(point_count()));
    // The engine's name comes first and its peer's second.
    Ratio_reporter reporter(
        std::vector<std::pair<std::string, std::string>> { { "engine_create_spatial_index/iterations:1/repeats:3",
            "spatialite_create_spatial_index/iterations:1/repeats:3" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
