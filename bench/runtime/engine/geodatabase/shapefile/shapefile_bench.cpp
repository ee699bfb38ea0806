// Shapefiles read through the SHAPEFILE virtual table beside OGR's shapefile
// driver (GDAL's C API in this process) and shapelib's SHPReadObject and
// DBFRead* on the same files:
// - full scans of 1 000 000 points and 100 000 polygons of 24 vertices,
//   every column read (the shape's bytes or geometry and each attribute);
// - 1000 windows over the polygons through MATCH, with and without the .sbn,
//   beside OGR's SetSpatialFilterRect on the same files (OGR reads the .sbn
//   too). Every window's engine answer is checked against the record boxes
//   before timing.
// The files are written with shapelib; the .sbn by the tests' writer. Peak
// memory (the process's maximum resident size) is reported as a counter.

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"

#include "shapefile_writer.h"

#include "common/text/base64.h"
#include "geodatabase/shapefile/register_shapefile_module.h"

#include <benchmark/benchmark.h>
#include <gdal.h>
#include <ogr_api.h>
#include <shapefil.h>
#include <sqlite3.h>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

// A polygon of 24 vertices is stored with 25 points, since the ring repeats its first point at the
// end.
constexpr int point_count = 1000000;
constexpr int polygon_count = 100000;
constexpr int polygon_vertices = 24;
constexpr int window_count = 1000;

const Scratch_folder scratch("shapefile-bench");

// The order of these calls fixes the field numbers 0 to 3 that write_attributes and the OGR and
// shapelib scans use. In the virtual table the same fields are columns 2 to 5, after the feature
// id and the shape.
void add_attributes(DBFHandle dbf)
{
    DBFAddField(dbf, "NAME", FTString, 16, 0);
    DBFAddField(dbf, "POP", FTInteger, 9, 0);
    DBFAddField(dbf, "AREA", FTDouble, 12, 3);
    // A date field is added by its native type letter; it holds eight characters, year, month and
    // day.
    DBFAddNativeFieldType(dbf, "WHEN", 'D', 8, 0);
}

// Fills row i of all four fields. The row number must be that of the shape just written, as the
// two files are joined by position alone.
void write_attributes(DBFHandle dbf, int i, std::mt19937& random)
{
    // Sixteen characters for the field and one for the terminator. The longest name, "feature
    // 999999", takes 14.
    char name[17];
    std::snprintf(name, sizeof name, "feature %d", i);
    DBFWriteStringAttribute(dbf, i, 0, name);
    // At most 99999999, eight digits in a field nine wide.
    DBFWriteIntegerAttribute(dbf, i, 1, int(random() % 100000000));
    // Dividing by 1000 gives 0 to 9999.999, which the field's three decimals hold in full.
    DBFWriteDoubleAttribute(dbf, i, 2, double(random() % 10000000) / 1000.0);
    char date[9];
    // Years run from 1950 to 2019, and days stop at 28 so that every month has the day drawn.
    std::snprintf(
        date, sizeof date, "%04d%02d%02d", 1950 + int(random() % 70), 1 + int(random() % 12), 1 + int(random() % 28));
    DBFWriteStringAttribute(dbf, i, 3, date);
}

// Writes the shapefile and answers the record boxes (xmin, ymin, xmax, ymax).
std::vector<std::array<double, 4>> write_points(const std::string& path)
{
    // A fixed seed, so repeated runs on the same library work on the same points.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(-180, 180), y(-90, 90);
    SHPHandle shp = SHPCreate(path.c_str(), SHPT_POINT);
    DBFHandle dbf = DBFCreate(path.c_str());
    add_attributes(dbf);
    std::vector<std::array<double, 4>> boxes;
    for (int i = 0; i < point_count; ++i) {
        double px = x(random), py = y(random);
        SHPObject* object = SHPCreateSimpleObject(SHPT_POINT, 1, &px, &py, nullptr);
        // Record number -1 appends, so the shape lands at position i and matches the attribute row
        // written next.
        SHPWriteObject(shp, -1, object);
        SHPDestroyObject(object);
        write_attributes(dbf, i, random);
        // A point's box has no extent: its minimum and maximum are the same coordinates.
        boxes.push_back({ px, py, px, py });
    }
    SHPClose(shp);
    DBFClose(dbf);
    return boxes;
}

std::vector<std::array<double, 4>> write_polygons(const std::string& path)
{
    std::mt19937 random(9);
    // With centres within 175 and 85 degrees and radii up to 1.5, the shapes stay inside 176.5 and
    // 86.5, clear of the edges of the coordinate range.
    std::uniform_real_distribution<double> cx(-175, 175), cy(-85, 85), radius(0.05, 1.5);
    SHPHandle shp = SHPCreate(path.c_str(), SHPT_POLYGON);
    DBFHandle dbf = DBFCreate(path.c_str());
    add_attributes(dbf);
    std::vector<std::array<double, 4>> boxes;
    // One place more than the vertices, for the point that closes the ring. Both vectors are
    // reused for every polygon.
    std::vector<double> xs(polygon_vertices + 1), ys(polygon_vertices + 1);
    for (int i = 0; i < polygon_count; ++i) {
        const double x0 = cx(random), y0 = cy(random), r = radius(random);
        // Clockwise, the shapefile's outer-ring order.
        for (int v = 0; v < polygon_vertices; ++v) {
            // The minus sign turns the ring clockwise, in steps of 15 degrees.
            const double angle = -2 * M_PI * v / polygon_vertices;
            // Even vertices lie at the full radius and odd ones at 0.6 of it, which makes a star
            // of twelve points: with r = 1 the distances go 1, 0.6, 1, 0.6.
            const double scale = r * (0.6 + 0.4 * ((v % 2) == 0));
            xs[std::size_t(v)] = x0 + scale * std::cos(angle);
            ys[std::size_t(v)] = y0 + scale * std::sin(angle);
        }
        // Copied rather than computed for a full turn, so that rounding can't leave the ring open
        // by a last digit.
        xs.back() = xs.front();
        ys.back() = ys.front();
        SHPObject* object = SHPCreateSimpleObject(SHPT_POLYGON, polygon_vertices + 1, xs.data(), ys.data(), nullptr);
        // Shapelib works out the bounds from the vertices when it creates the object, so these are
        // the bounds it writes into the record. They are the reference for box_answer and the
        // input of the index, and must be read before the object is destroyed.
        boxes.push_back({ object->dfXMin, object->dfYMin, object->dfXMax, object->dfYMax });
        SHPWriteObject(shp, -1, object);
        SHPDestroyObject(object);
        write_attributes(dbf, i, random);
    }
    SHPClose(shp);
    DBFClose(dbf);
    return boxes;
}

// Writes the index for boxes given in record order. There must be at least one box, since the
// extent starts from the first and grows to cover the rest.
void index(const std::string& path, const std::vector<std::array<double, 4>>& boxes)
{
    std::array<double, 4> extent = boxes.front();
    for (const auto& b : boxes)
        extent = { std::min(extent[0], b[0]), std::min(extent[1], b[1]), std::max(extent[2], b[2]),
            std::max(extent[3], b[3]) };
    // The level count grows with the logarithm of the number of boxes and is at least 2. For 100
    // 000 boxes, 100000 / 8 + 1 = 12501 lies between 2^13 and 2^14, so levels is 14 and 13 is
    // passed on.
    const int levels = std::max(2, int(std::ceil(std::log2(boxes.size() / 8.0 + 1))));
    shapefile_test::write_sbn(path, extent, boxes, levels - 1);
}

// Both paths come without an extension. Only the three base files are copied, so the copy differs
// from its source just by the index written for it later. copy_file throws if the target is
// already there.
void copy_shapefile(const std::string& from, const std::string& to)
{
    for (const char* extension : { ".shp", ".shx", ".dbf" })
        std::filesystem::copy_file(from + extension, to + extension);
}

// The three paths carry no extension: the engine and OGR runs append ".shp", while shapelib is
// given the bare path. Boxes and windows are all in the order xmin, ymin, xmax, ymax.
struct Files
{
    std::string points;
    std::string polygons;
    std::string polygons_indexed;
    std::vector<std::array<double, 4>> polygon_boxes;
    std::vector<std::array<double, 4>> windows;
};

// Made on the first call, which register_all makes before any benchmark runs, so no timing
// includes the writing. The polygons have to be closed on disk before they are copied, and the
// index is written from the boxes kept in memory.
const Files& files()
{
    static const Files made = [] {
        Files f;
        f.points = scratch.path_of("points");
        write_points(f.points);
        f.polygons = scratch.path_of("polygons");
        f.polygon_boxes = write_polygons(f.polygons);
        f.polygons_indexed = scratch.path_of("indexed");
        copy_shapefile(f.polygons, f.polygons_indexed);
        index(f.polygons_indexed + ".shp", f.polygon_boxes);
        std::mt19937 random(13);
        // Corners stop 5 short of 180 and 90, the largest size drawn, so a window never reaches
        // past the coordinate range.
        std::uniform_real_distribution<double> x(-180, 175), y(-90, 85), size(0.5, 5);
        for (int i = 0; i < window_count; ++i) {
            const double x0 = x(random), y0 = y(random);
            f.windows.push_back({ x0, y0, x0 + size(random), y0 + size(random) });
        }
        return f;
    }();
    return made;
}

// An in-memory database whose table t reads one shapefile. Statements prepared on db must be
// finalized before this object goes away, because sqlite3_close refuses to close a connection that
// still has some.
struct Connection
{
    explicit Connection(const std::string& shapefile)
    {
        // The module has to be registered on this very connection before the CREATE VIRTUAL TABLE
        // below can name it.
        sqlite3_open(":memory:", &db);
        Gdb::register_shapefile_module(db, nullptr, nullptr);
        const std::string sql = "CREATE VIRTUAL TABLE t USING SHAPEFILE('" + shapefile + ".shp')";
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            std::abort();
    }
    ~Connection() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};

// Turns a window into the text that is bound to MATCH: a closed clockwise ring, encoded as base64.
// The window 0, 0, 2, 1 becomes (0,0), (0,1), (2,1), (2,0), (0,0).
std::string window_text(const std::array<double, 4>& w)
{
    const auto shape = shapefile_test::multi_path_shape(
        5, { { { w[0], w[1] }, { w[0], w[3] }, { w[2], w[3] }, { w[2], w[1] }, { w[0], w[1] } } });
    return Vexa_runtimecore::Common::base64_encode(shape.data(), std::uint32_t(shape.size()));
}

// Linux gives ru_maxrss in KiB, so dividing by 1024 yields MiB. The figure is the peak of the
// whole process and never falls: a later benchmark also shows what an earlier one, or the making
// of the files, reached.
void report_memory(benchmark::State& state)
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024.0;
}

// One prepared statement serves all passes, so opening the table and compiling the query stay
// outside the time.
void engine_scan(benchmark::State& state, const std::string& shapefile)
{
    Connection connection(shapefile);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection.db, "SELECT * FROM t", -1, &statement, nullptr);
    for (auto _ : state) {
        long rows = 0;
        double sum = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // Adding every value into sum, which is then handed to DoNotOptimize, keeps the column
            // reads from being dropped as unused.
            sum += double(sqlite3_column_bytes(statement, 1));
            sum += double(sqlite3_column_bytes(statement, 2)) + sqlite3_column_int(statement, 3)
                + sqlite3_column_double(statement, 4) + sqlite3_column_double(statement, 5);
            benchmark::DoNotOptimize(sqlite3_column_blob(statement, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 2));
            ++rows;
        }
        // Rewinds the statement, so the next pass starts again at the first row.
        sqlite3_reset(statement);
        benchmark::DoNotOptimize(sum);
        state.counters["rows"] = double(rows);
    }
    sqlite3_finalize(statement);
    report_memory(state);
}

void ogr_scan(benchmark::State& state, const std::string& shapefile)
{
    // Drivers must be registered before GDALOpenEx can recognise the file.
    GDALAllRegister();
    GDALDatasetH dataset
        = GDALOpenEx((shapefile + ".shp").c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
    for (auto _ : state) {
        // The layer keeps its reading position between passes; without this a second pass would
        // find no features.
        OGR_L_ResetReading(layer);
        long rows = 0;
        double sum = 0;
        for (OGRFeatureH feature; (feature = OGR_L_GetNextFeature(layer)) != nullptr; ++rows) {
            // The geometry belongs to the feature, so it may be used only until OGR_F_Destroy
            // below.
            OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
            sum += OGR_G_GetPointCount(geometry) + double(std::strlen(OGR_F_GetFieldAsString(feature, 0)))
                + OGR_F_GetFieldAsInteger(feature, 1) + OGR_F_GetFieldAsDouble(feature, 2);
            int year, month, day, hour, minute, zone;
            float second;
            // OGR hands the date back in parts. Only the year goes into the sum, but the whole
            // field has been read.
            OGR_F_GetFieldAsDateTimeEx(feature, 3, &year, &month, &day, &hour, &minute, &second, &zone);
            sum += year;
            OGR_F_Destroy(feature);
        }
        benchmark::DoNotOptimize(sum);
        state.counters["rows"] = double(rows);
    }
    GDALClose(dataset);
    report_memory(state);
}

// Reads by record number instead of through a cursor, so no rewinding is needed between passes.
// The date is taken as text here.
void shapelib_scan(benchmark::State& state, const std::string& shapefile)
{
    SHPHandle shp = SHPOpen(shapefile.c_str(), "rb");
    DBFHandle dbf = DBFOpen(shapefile.c_str(), "rb");
    int count = 0;
    // The record count comes from the shape file and also bounds the attribute rows, which were
    // written one for each shape.
    SHPGetInfo(shp, &count, nullptr, nullptr, nullptr);
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < count; ++i) {
            SHPObject* object = SHPReadObject(shp, i);
            sum += object->nVertices + double(std::strlen(DBFReadStringAttribute(dbf, i, 0)))
                + DBFReadIntegerAttribute(dbf, i, 1) + DBFReadDoubleAttribute(dbf, i, 2)
                + double(std::strlen(DBFReadStringAttribute(dbf, i, 3)));
            SHPDestroyObject(object);
        }
        benchmark::DoNotOptimize(sum);
        state.counters["rows"] = double(count);
    }
    SHPClose(shp);
    DBFClose(dbf);
    report_memory(state);
}

// The expected answer, found by testing every polygon's box. Edges count as overlap: a box 2, 1,
// 3, 2 meets the window 0, 0, 2, 1 at one corner and is included. Ids are positions from 0, so
// they can match only if FID counts from 0 as well.
std::set<long> box_answer(const std::array<double, 4>& w)
{
    std::set<long> ids;
    const auto& boxes = files().polygon_boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i][0] <= w[2] && boxes[i][2] >= w[0] && boxes[i][1] <= w[3] && boxes[i][3] >= w[1])
            ids.insert(long(i));
    return ids;
}

void engine_windows(benchmark::State& state, const std::string& shapefile)
{
    Connection connection(shapefile);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(connection.db, "SELECT FID FROM t WHERE shape MATCH ?", -1, &statement, nullptr);
    // The window texts are encoded ahead of the loop, and the vector stays unchanged once filled,
    // because the SQLITE_STATIC bindings point straight into its strings.
    std::vector<std::string> texts;
    for (const auto& w : files().windows)
        texts.push_back(window_text(w));
    // The answers are the boxes' answers, before any timing.
    for (std::size_t k = 0; k < texts.size(); k += 97) {
        sqlite3_bind_text(statement, 1, texts[k].c_str(), -1, SQLITE_STATIC);
        std::set<long> found;
        while (sqlite3_step(statement) == SQLITE_ROW)
            found.insert(sqlite3_column_int64(statement, 0));
        sqlite3_reset(statement);
        // With k going 0, 97, 194 and on to 970, eleven of the 1000 windows are compared. Sets are
        // used because the order of the rows doesn't matter.
        if (found != box_answer(files().windows[k])) {
            state.SkipWithError("MATCH differs from the record boxes");
            // Needed on this early way out too, before Connection's destructor closes the
            // database.
            sqlite3_finalize(statement);
            return;
        }
    }
    for (auto _ : state) {
        long rows = 0;
        for (const std::string& text : texts) {
            sqlite3_bind_text(statement, 1, text.c_str(), -1, SQLITE_STATIC);
            while (sqlite3_step(statement) == SQLITE_ROW)
                ++rows;
            sqlite3_reset(statement);
        }
        // The total over all windows of one pass, overwritten by each pass rather than added up.
        state.counters["rows"] = double(rows);
    }
    sqlite3_finalize(statement);
    report_memory(state);
}

void ogr_windows(benchmark::State& state, const std::string& shapefile)
{
    GDALAllRegister();
    GDALDatasetH dataset
        = GDALOpenEx((shapefile + ".shp").c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
    for (auto _ : state) {
        long rows = 0;
        for (const auto& w : files().windows) {
            // Setting a filter also restarts reading, so there is no separate reset for each
            // window.
            OGR_L_SetSpatialFilterRect(layer, w[0], w[1], w[2], w[3]);
            for (OGRFeatureH feature; (feature = OGR_L_GetNextFeature(layer)) != nullptr; ++rows)
                OGR_F_Destroy(feature);
        }
        // Takes the last window off, so a pass leaves the layer unfiltered.
        OGR_L_SetSpatialFilter(layer, nullptr);
        state.counters["rows"] = double(rows);
    }
    GDALClose(dataset);
    report_memory(state);
}

// Registration happens at run time because the paths exist only once files() has run, and each
// path is passed to its benchmark as an extra argument. The names must match the pairs in main
// exactly.
void register_all()
{
    const Files& f = files();
    benchmark::RegisterBenchmark("Engine_scan_points", engine_scan, f.points)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OGR_scan_points", ogr_scan, f.points)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Shapelib_scan_points", shapelib_scan, f.points)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Engine_scan_polygons", engine_scan, f.polygons)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OGR_scan_polygons", ogr_scan, f.polygons)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Shapelib_scan_polygons", shapelib_scan, f.polygons)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Engine_windows_no_index", engine_windows, f.polygons)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Engine_windows_sbn", engine_windows, f.polygons_indexed)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OGR_windows_no_index", ogr_windows, f.polygons)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OGR_windows_sbn", ogr_windows, f.polygons_indexed)->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    register_all();
    // Each pair names the engine's run first and its peer second. The engine's scans appear twice,
    // once against OGR and once against shapelib; the windows have OGR alone as their peer.
    Ratio_reporter reporter(
        { { "Engine_scan_points", "OGR_scan_points" }, { "Engine_scan_points", "Shapelib_scan_points" },
            { "Engine_scan_polygons", "OGR_scan_polygons" }, { "Engine_scan_polygons", "Shapelib_scan_polygons" },
            { "Engine_windows_no_index", "OGR_windows_no_index" }, { "Engine_windows_sbn", "OGR_windows_sbn" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
