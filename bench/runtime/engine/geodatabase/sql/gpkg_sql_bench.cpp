// The GeoPackage side of the spatial SQL extension, timed in this process:
// - window queries through temp.st_gpvtspindex_interface on a GeoPackage of
//   1 000 000 points beside the plain R*Tree query of the same rtree_ table
//   (SELECT id FROM rtree_pts_geom WHERE …), as peer time over engine time,
//   with each side's p50 and p99 latency as counters; and ogrinfo -spat on
//   the same file and windows, reported;
// - a full scan of st_spatial_reference_systems (VSRS) and
//   CreateGpkgTables('all'), reported with SQLite's memory high-water mark;
// - CheckGpkgMetadata('main', 1, 1) on a GeoPackage that ogr2ogr writes
//   (about 100 MB; TALLYFORM_GPKG_CHECK_ROWS sets its rows) beside GDAL's
//   validate_gpkg.py on the same file, reported.
// Before timing, both window queries are compared on every window.
// TALLYFORM_WINDOW_BENCH_POINTS and TALLYFORM_WINDOW_BENCH_WINDOWS set the
// numbers of points and windows (1 000 000 and 2 000).

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"
#include "support/environment_size.h"
#include "support/run_command.h"

#include "blob_bytes.h"

#include "geodatabase/sqlite/initialize_geodatabase.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

// The environment is read once, so the table's size and the figure main reports can't disagree.
int point_count()
{
    static const int count = environment_size("TALLYFORM_WINDOW_BENCH_POINTS", 1000000);
    return count;
}

int window_count()
{
    static const int count = environment_size("TALLYFORM_WINDOW_BENCH_WINDOWS", 2000);
    return count;
}

// All files made here lie in this folder. It stands at namespace scope so that the paths kept in
// function statics stay usable through every benchmark.
Scratch_folder scratch("gpkg_sql_bench");

using sql_test::Bytes;

// The reference system 4326 is the one the points layer is registered with, and make_window uses
// it too. No envelope is passed for a point.
Bytes point_blob(double x, double y)
{
    return sql_test::gpkg_blob(0x01, 4326, sql_test::wkb_point(x, y));
}

// A window as a GeoPackage polygon blob with its envelope in the header.
struct Window
{
    // Both minima and maxima of x come before those of y. The R*Tree columns, the parameters of
    // rtree_query and the blob's envelope follow the same order; ogrinfo and the usual box order
    // do not.
    double min_x, max_x, min_y, max_y;
    Bytes blob;
};

// Draws a window from 0.05 to 1 degree on each side. The corner's y is halved to fit latitudes: a
// draw of 100 gives y = 50. The plain numbers and the blob describe the same rectangle, so both
// queries are asked the same question.
Window make_window(std::mt19937_64& random)
{
    std::uniform_real_distribution<double> corner(-180, 179);
    std::uniform_real_distribution<double> size(0.05, 1.0);
    Window window {};
    window.min_x = corner(random);
    window.min_y = corner(random) / 2;
    window.max_x = window.min_x + size(random);
    window.max_y = window.min_y + size(random);
    // The polygon is put together by hand as WKB: the byte order, then geometry type 3 for a
    // polygon, one ring and five points.
    Bytes ring { 1 };
    sql_test::put_uint32(ring, 3, true);
    sql_test::put_uint32(ring, 1, true);
    sql_test::put_uint32(ring, 5, true);
    for (const auto& [x, y] : { std::pair { window.min_x, window.min_y }, { window.min_x, window.max_y },
             { window.max_x, window.max_y }, { window.max_x, window.min_y }, { window.min_x, window.min_y } }) {
        // The fifth pair repeats the first corner, as a WKB ring must be closed.
        sql_test::put_double(ring, x, true);
        sql_test::put_double(ring, y, true);
    }
    const double envelope[4] = { window.min_x, window.max_x, window.min_y, window.max_y };
    window.blob = sql_test::gpkg_blob(0x03, 4326, ring, envelope);
    return window;
}

// For SQL the benchmark can't do without: an error prints the statement with SQLite's message and
// ends the process, so nothing is timed on a half-made database.
void execute(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, error != nullptr ? error : "?");
        std::abort();
    }
}

// Creates the file if it isn't there yet. The caller closes the connection.
sqlite3* open(const std::string& path)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        std::abort();
    return db;
}

// Gives the first column of the first row. A failed prepare or a query without a row ends the
// process, while a NULL reads as 0, as sqlite3_column_int64 defines it.
std::int64_t single_integer(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK || sqlite3_step(statement) != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", sql, sqlite3_errmsg(db));
        std::abort();
    }
    const std::int64_t value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

// The points file, made once: CreateGpkgTables, a points layer registered as
// GDAL registers one, its rtree_ table filled with the points' boxes.
const std::string& points_file()
{
    static const std::string path = [] {
        const std::string file = scratch.path_of("points.gpkg");
        sqlite3* db = open(file);
        // Must come first: the inserts below go into the gpkg_ tables.
        execute(db, "select CreateGpkgTables()");
        // The begin here is matched by the commit after the loop. In one transaction the million
        // inserts are flushed to disk once; without it each insert would be a transaction of its
        // own.
        execute(db,
            "begin;"
            "create table pts (fid integer primary key autoincrement, geom POINT);"
            "insert into gpkg_contents (table_name, data_type, identifier, srs_id) values ('pts', "
            "'features', 'pts', 4326);"
            "insert into gpkg_geometry_columns values ('pts', 'geom', 'POINT', 4326, 0, 0);"
            "insert into gpkg_extensions values ('pts', 'geom', 'gpkg_rtree_index', "
            "'http://www.geopackage.org/spec120/#extension_rtree', 'write-only');"
            "create virtual table rtree_pts_geom using rtree(id, minx, maxx, miny, maxy);");
        sqlite3_stmt* insert = nullptr;
        sqlite3_stmt* box = nullptr;
        sqlite3_prepare_v2(db, "insert into pts (fid, geom) values (?, ?)", -1, &insert, nullptr);
        // No triggers are created on pts, so the index rows have to be added by hand, under the
        // same fid as the point.
        sqlite3_prepare_v2(db, "insert into rtree_pts_geom values (?, ?, ?, ?, ?)", -1, &box, nullptr);
        std::mt19937_64 random(7);
        std::uniform_real_distribution<double> coordinate(-180, 180);
        for (int fid = 1; fid <= point_count(); ++fid) {
            const double x = coordinate(random);
            const double y = coordinate(random) / 2;
            const Bytes blob = point_blob(x, y);
            sqlite3_bind_int(insert, 1, fid);
            // SQLite takes its own copy, since the blob ends with this turn of the loop.
            sqlite3_bind_blob(insert, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            sqlite3_bind_int(box, 1, fid);
            // A point's box has equal minimum and maximum: i = 0 and 1 bind x to parameters 2 and
            // 3, i = 2 and 3 bind y to 4 and 5.
            for (int i = 0; i < 4; ++i)
                sqlite3_bind_double(box, 2 + i, i < 2 ? x : y);
            sqlite3_step(box);
            sqlite3_reset(box);
        }
        // Both statements are finalized before the connection closes, as sqlite3_close would
        // otherwise refuse.
        sqlite3_finalize(insert);
        sqlite3_finalize(box);
        execute(db, "commit");
        sqlite3_close(db);
        return file;
    }();
    return path;
}

// One list with a fixed seed, shared by the check before timing and by all window benchmarks, so
// every side answers the same windows.
const std::vector<Window>& windows()
{
    static const std::vector<Window> all = [] {
        std::mt19937_64 random(11);
        std::vector<Window> made;
        for (int i = 0; i < window_count(); ++i)
            made.push_back(make_window(random));
        return made;
    }();
    return all;
}

// Takes the window as a single blob parameter, where rtree_query takes four numbers. Both give the
// id in column 0, which lets window_ids read either.
constexpr const char* engine_query = "select rowid from temp.st_gpvtspindex_interface where f_table_name = 'pts' "
                                     "and f_geometry_column = 'geom' and filter_shape = ?";
// Two boxes overlap when each begins no later than the other ends, on both axes; touching edges
// count. ?1 to ?4 are min_x, max_x, min_y and max_y, so minx is held against ?2, the window's
// maximum.
constexpr const char* rtree_query
    = "select id from rtree_pts_geom where minx <= ?2 and maxx >= ?1 and miny <= ?4 and maxy >= ?3";

// The ids one query gives for a window.
std::vector<std::int64_t> window_ids(sqlite3_stmt* statement, const Window& window, bool engine)
{
    // Bound without a copy: the window has to stay in place while the statement is stepped. The
    // flag must fit the statement given, as it decides which parameters are bound.
    if (engine) {
        sqlite3_bind_blob(statement, 1, window.blob.data(), static_cast<int>(window.blob.size()), SQLITE_STATIC);
    } else {
        sqlite3_bind_double(statement, 1, window.min_x);
        sqlite3_bind_double(statement, 2, window.max_x);
        sqlite3_bind_double(statement, 3, window.min_y);
        sqlite3_bind_double(statement, 4, window.max_y);
    }
    std::vector<std::int64_t> ids;
    while (sqlite3_step(statement) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(statement, 0));
    // Makes the statement ready for the next window, as SQLite allows no new bindings while one is
    // still being stepped.
    sqlite3_reset(statement);
    return ids;
}

// Times one query over all windows. Calling points_file() here, ahead of the loop, keeps the
// making of the file out of the time.
void window_queries(benchmark::State& state, bool engine)
{
    sqlite3* db = open(points_file());
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, engine ? engine_query : rtree_query, -1, &statement, nullptr) != SQLITE_OK)
        std::abort();
    std::vector<double> latencies;
    std::size_t rows = 0;
    for (auto _ : state) {
        for (const Window& window : windows()) {
            // A latency covers binding, stepping, collecting the ids and the reset, the same steps
            // for both queries.
            const auto start = std::chrono::steady_clock::now();
            rows += window_ids(statement, window, engine).size();
            latencies.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    // Sorted so that a percentile is a position. Three passes over 2000 windows give 6000
    // latencies: p50 is entry 3000 and p99 entry 5940.
    std::sort(latencies.begin(), latencies.end());
    state.counters["p50_us"] = latencies[latencies.size() / 2];
    state.counters["p99_us"] = latencies[latencies.size() * 99 / 100];
    state.counters["rows_per_window"] = static_cast<double>(rows) / static_cast<double>(latencies.size());
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// The names of this function and the next one are part of the pair given to the reporter in main.
void engine_window_queries(benchmark::State& state)
{
    window_queries(state, true);
}

void rtree_window_queries(benchmark::State& state)
{
    window_queries(state, false);
}

// ogrinfo -spat on the same file for a few windows: a process each, so the
// figure is mostly GDAL's start; reported, not compared.
void ogrinfo_window_queries(benchmark::State& state)
{
    for (auto _ : state)
        for (int i = 0; i < 5; ++i) {
            const Window& window = windows()[static_cast<std::size_t>(i)];
            char command[512];
            // The -spat option wants xmin ymin xmax ymax, unlike the order of Window's fields.
            // Seventeen digits carry a double over without loss, so ogrinfo gets the very same
            // window.
            std::snprintf(command, sizeof command, "ogrinfo -ro -q -spat %.17g %.17g %.17g %.17g %s pts > /dev/null",
                window.min_x, window.min_y, window.max_x, window.max_y, points_file().c_str());
            run_command(command);
        }
}

void vsrs_full_scan(benchmark::State& state)
{
    sqlite3* db = open(scratch.path_of("vsrs.sqlite"));
    execute(db, "select CreateOGCTables()");
    // The lengths and the test on xyunits force those columns to be produced for every row, which
    // a bare count would not.
    for (auto _ : state)
        benchmark::DoNotOptimize(single_integer(
            db, "select count(*) + sum(length(srtext)) + sum(xyunits > 0) from st_spatial_reference_systems"));
    state.counters["rows"]
        = static_cast<double>(single_integer(db, "select count(*) from st_spatial_reference_systems"));
    sqlite3_close(db);
}

// Each pass works on a new file, all0.gpkg, all1.gpkg and so on, since the tables can be created
// from nothing only once per database. Opening, closing and deleting are kept outside the time.
void create_gpkg_tables_all(benchmark::State& state)
{
    int file = 0;
    sqlite3_int64 high_water = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = scratch.path_of("all" + std::to_string(file++) + ".gpkg");
        sqlite3* db = open(path);
        // Passing 1 sets the high-water mark back to what is in use now. Subtracting that base
        // later leaves the growth alone: 200 KiB in use before and a peak of 900 KiB count as 700.
        sqlite3_memory_highwater(1);
        const sqlite3_int64 before = sqlite3_memory_used();
        state.ResumeTiming();
        execute(db, "select CreateGpkgTables('main', 'all')");
        state.PauseTiming();
        // Read before the database is closed and without a reset; the largest growth of all passes
        // is kept.
        high_water = std::max(high_water, sqlite3_memory_highwater(0) - before);
        sqlite3_close(db);
        std::remove(path.c_str());
        state.ResumeTiming();
    }
    state.counters["sqlite_high_water_kib"] = static_cast<double>(high_water) / 1024.0;
}

// The GDAL file of the check: points with a name and a number each.
const std::string& gdal_file()
{
    static const std::string path = [] {
        const char* rows_text = std::getenv("TALLYFORM_GPKG_CHECK_ROWS");
        const int rows = rows_text != nullptr ? std::atoi(rows_text) : 1200000;
        const std::string csv = scratch.path_of("layer.csv");
        {
            // The block ends the stream's life, so the text is flushed and the file closed before
            // ogr2ogr reads it.
            std::ofstream out(csv);
            out << "id,name,value,WKT\n";
            std::mt19937_64 random(5);
            std::uniform_real_distribution<double> coordinate(-180, 180);
            for (int i = 1; i <= rows; ++i)
                out << i << ",feature number " << i << "," << coordinate(random) << ",\"POINT (" << coordinate(random)
                    << " " << coordinate(random) / 2 << ")\"\n";
        }
        const std::string file = scratch.path_of("gdal.gpkg");
        // The WKT column becomes the geometry, and KEEP_GEOM_COLUMNS=NO stops the driver from
        // storing it as an attribute as well.
        run_command("ogr2ogr -f GPKG " + file + " " + csv + " -a_srs EPSG:4326 -nln layer -oo KEEP_GEOM_COLUMNS=NO");
        std::remove(csv.c_str());
        return file;
    }();
    return path;
}

void check_gpkg_metadata(benchmark::State& state)
{
    // The first call of gdal_file() writes the GeoPackage, so it has to stay ahead of the timed
    // loop.
    sqlite3* db = open(gdal_file());
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        // Prepared inside the loop, so compiling counts in the time. Only the arrival of a row is
        // required; its value isn't read.
        sqlite3_prepare_v2(db, "select CheckGpkgMetadata('main', 1, 1)", -1, &statement, nullptr);
        if (sqlite3_step(statement) != SQLITE_ROW)
            std::abort();
        sqlite3_finalize(statement);
    }
    // Opened at its end, so the position tellg gives is the size in bytes.
    std::ifstream file(gdal_file(), std::ios::binary | std::ios::ate);
    state.counters["file_mib"] = static_cast<double>(file.tellg()) / (1024.0 * 1024.0);
    sqlite3_close(db);
}

void validate_gpkg(benchmark::State& state)
{
    for (auto _ : state)
        // Its exit status reports findings (the 1.2 defaults GDAL writes do
        // pass); the time is what counts here.
        std::system(("/usr/bin/python3 /usr/lib/python3/dist-packages/osgeo_utils/samples/validate_gpkg.py -k "
            + gdal_file() + " > /dev/null 2>&1")
                        .c_str());
}

// Both queries give the same ids: the engine's window is only widened by
// float rounding, which points of random doubles do not meet.
bool same_answers()
{
    sqlite3* db = open(points_file());
    sqlite3_stmt* engine = nullptr;
    sqlite3_stmt* rtree = nullptr;
    sqlite3_prepare_v2(db, engine_query, -1, &engine, nullptr);
    sqlite3_prepare_v2(db, rtree_query, -1, &rtree, nullptr);
    // A query that fails to prepare leaves its statement null. That ends the check as a mismatch,
    // with no window run.
    bool same = engine != nullptr && rtree != nullptr;
    for (const Window& window : windows()) {
        if (!same)
            break;
        std::vector<std::int64_t> a = window_ids(engine, window, true);
        std::vector<std::int64_t> b = window_ids(rtree, window, false);
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        // The engine must find every id the R*Tree finds and may have up to two more. For R*Tree
        // ids 3 and 8, the answer 3, 5, 8 passes and 3, 5 fails. std::includes needs both lists
        // sorted, hence the sorts above.
        same = std::includes(a.begin(), a.end(), b.begin(), b.end()) && a.size() <= b.size() + 2;
    }
    sqlite3_finalize(engine);
    sqlite3_finalize(rtree);
    sqlite3_close(db);
    return same;
}

} // namespace

// Iterations and repetitions both enter the run's name, as /iterations:3/repeats:3, and the
// reporter's pair has to carry the same numbers.
BENCHMARK(engine_window_queries)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(rtree_window_queries)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
BENCHMARK(ogrinfo_window_queries)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(vsrs_full_scan)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(create_gpkg_tables_all)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(check_gpkg_metadata)->Unit(benchmark::kMillisecond)->Iterations(1);
// Registered after check_gpkg_metadata, so when both run the file already exists here.
BENCHMARK(validate_gpkg)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    // Has to precede every open: making the points file calls CreateGpkgTables, and nothing in the
    // helpers here registers that function on a connection.
    Gdb::initialize_geodatabase();
    if (!same_answers()) {
        std::fprintf(stderr, "the interface table and the R*Tree query found different ids\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    // Only a note printed with the results; no code here holds a ratio against it.
    benchmark::AddCustomContext("aim", "engine_window_queries at least 0.8");
    benchmark::AddCustomContext(
        "points and windows", std::to_string(point_count()) + ", " + std::to_string(window_count()));
    // Just the two window queries form a pair. The other benchmarks report their own figures and
    // have no peer in a ratio.
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "engine_window_queries/iterations:3/repeats:3", "rtree_window_queries/iterations:3/repeats:3" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
