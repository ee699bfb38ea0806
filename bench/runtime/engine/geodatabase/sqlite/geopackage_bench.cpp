// GeoPackage geometries and change-tracked inserts, each beside a peer on the
// same input:
// - 100 000 points and 10 000 polygons of 40 vertices written as GeoPackage
//   blobs from their WKT beside GDAL's GeoPackage driver in this process
//   (GDAL's C API): both open a copy of the same GeoPackage with the empty
//   table, read every geometry from the same WKT, insert it in one
//   transaction and close the file, all timed;
// - GDAL's file read back into geometries (the engine: every blob decoded)
//   beside GDAL reading every feature's geometry;
// - 100 000 rows inserted through the editable view of a change-tracked
//   table beside the same rows inserted into a plain table.
// Before timing, both sides' files are read by both readers: the same number
// of rows, and the engine's geometries of both files alike, row by row.
// TALLYFORM_GPKG_BENCH_POINTS and TALLYFORM_GPKG_BENCH_POLYGONS set the
// numbers of geometries (100 000 and 10 000).

#include "support/Gdal_layer_writer.h"
#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"
#include "support/environment_size.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/definitions/Table_definition.h"
#include "geodatabase/schema/editable_view.h"
#include "geodatabase/schema/table_schema.h"
#include "geodatabase/sqlite/initialize_geodatabase.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/formats/wkt/Operator_import_from_WKT.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"

#include <benchmark/benchmark.h>
#include <cpl_conv.h>
#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;
namespace fs = std::filesystem;

namespace {

int point_count()
{
    static const int count = environment_size("TALLYFORM_GPKG_BENCH_POINTS", 100000);
    return count;
}

int polygon_count()
{
    static const int count = environment_size("TALLYFORM_GPKG_BENCH_POLYGONS", 10000);
    return count;
}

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
    for (int i = 0; i < point_count(); ++i) {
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
    for (int i = 0; i < polygon_count(); ++i) {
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

// The GeoPackage with the empty table "geoms" (fid and a geometry column
// "geom" of points or polygons in EPSG 4326, no spatial index), made once by
// GDAL; every write starts from a copy of it. It has no gpkg_ogr_contents,
// GDAL's own table of feature counts: its triggers would run for every row
// the engine inserts, while GDAL drops them for its own inserts and makes
// them again as it closes the file, so the two would not do the same work.
const std::string& template_of(bool polygons)
{
    static const auto make = [](bool of_polygons) {
        const std::string path = scratch.path_of(of_polygons ? "polygons.gpkg" : "points.gpkg");
        GDALDriverH driver = GDALGetDriverByName("GPKG");
        const char* dataset_options[] = { "ADD_GPKG_OGR_CONTENTS=NO", nullptr };
        GDALDatasetH dataset
            = GDALCreate(driver, path.c_str(), 0, 0, 0, GDT_Unknown, const_cast<char**>(dataset_options));
        OGRSpatialReferenceH reference = OSRNewSpatialReference(nullptr);
        OSRImportFromEPSG(reference, 4326);
        const char* options[] = { "SPATIAL_INDEX=NO", "GEOMETRY_NAME=geom", nullptr };
        if (dataset == nullptr
            || GDALDatasetCreateLayer(
                   dataset, "geoms", reference, of_polygons ? wkbPolygon : wkbPoint, const_cast<char**>(options))
                == nullptr)
            std::abort();
        OSRDestroySpatialReference(reference);
        GDALClose(dataset);
        return path;
    };
    static const std::string points = make(false);
    static const std::string shapes = make(true);
    return polygons ? shapes : points;
}

std::string copy_of_template(bool polygons, const char* name)
{
    const std::string path = scratch.path_of(name);
    fs::copy_file(template_of(polygons), path, fs::copy_options::overwrite_existing);
    return path;
}

void engine_write(const std::string& path, bool polygons)
{
    auto connection = std::make_unique<Gdb::Sqlite_database>();
    connection->open(path);
    auto database = Gdb::make_shared_database(std::move(connection));
    auto reference = Gdb::Spatial_ref::from_wkid(4326);
    auto transaction = database->begin_transaction();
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

// Each row's geometry as the engine reads it: its 2D envelope and vertex
// count, or nothing.
struct Read_geometry
{
    double xmin = 0;
    double ymin = 0;
    double xmax = 0;
    double ymax = 0;
    int points = -1;
    bool operator==(const Read_geometry& other) const
    {
        return xmin == other.xmin && ymin == other.ymin && xmax == other.xmax && ymax == other.ymax
            && points == other.points;
    }
};

template <typename Visit>
void engine_read(const std::string& path, Visit&& visit)
{
    auto connection = std::make_unique<Gdb::Sqlite_database>();
    connection->open(path);
    auto database = Gdb::make_shared_database(std::move(connection));
    auto select = database->prepare_sql("select geom from geoms order by fid");
    select->set_geometry_storage(Gdb::Geometry_storage::geopackage);
    select->set_geometry_spatial_ref(Gdb::Spatial_ref::from_wkid(4326));
    while (select->next_row())
        visit(select->get_geometry(0));
}

std::vector<Read_geometry> engine_geometries(const std::string& path)
{
    std::vector<Read_geometry> result;
    engine_read(path, [&](const std::shared_ptr<Geo::Geometry>& geometry) {
        Read_geometry read;
        if (geometry) {
            Geo::Envelope_2D box;
            geometry->query_envelope_2D(box);
            read = { box.xmin, box.ymin, box.xmax, box.ymax,
                geometry->get_type() == Geo::Geometry_type::Point
                    ? 1
                    : static_cast<const Geo::Multi_vertex_geometry&>(*geometry).get_point_count() };
        }
        result.push_back(read);
    });
    return result;
}

void gdal_write(const std::string& path, bool polygons)
{
    Gdal_layer_writer writer(path, "geoms");
    for (const auto& wkt : wkts_of(polygons))
        writer.insert(wkt, [](OGRFeatureH) {});
    writer.commit_and_close();
}

// Every feature's geometry decoded by GDAL; answers how many had one.
std::size_t gdal_read(const std::string& path)
{
    GDALDatasetH dataset = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    if (dataset == nullptr)
        std::abort();
    OGRLayerH layer = GDALDatasetGetLayerByName(dataset, "geoms");
    std::size_t count = 0;
    OGR_L_ResetReading(layer);
    while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
        count += OGR_F_GetGeometryRef(feature) != nullptr;
        OGR_F_Destroy(feature);
    }
    GDALClose(dataset);
    return count;
}

// The files GDAL wrote, read by both sides' read benchmarks.
const std::string& gdal_file(bool polygons)
{
    static const auto make = [](bool of_polygons) {
        const std::string path = copy_of_template(of_polygons, of_polygons ? "read_polygons.gpkg" : "read_points.gpkg");
        gdal_write(path, of_polygons);
        return path;
    };
    static const std::string points = make(false);
    static const std::string shapes = make(true);
    return polygons ? shapes : points;
}

// Both writers' files hold the same geometries, as the engine reads them,
// and both readers find every one of them.
bool same_geometries(bool polygons)
{
    const std::string engine_path = copy_of_template(polygons, "check_engine.gpkg");
    engine_write(engine_path, polygons);
    const auto from_engine = engine_geometries(engine_path);
    const auto from_gdal = engine_geometries(gdal_file(polygons));
    const std::size_t count = wkts_of(polygons).size();
    return from_engine.size() == count && from_engine == from_gdal
        && std::none_of(from_engine.begin(), from_engine.end(), [](const Read_geometry& g) { return g.points < 0; })
        && gdal_read(engine_path) == count && gdal_read(gdal_file(polygons)) == count;
}

void engine_write_geometries(benchmark::State& state)
{
    const bool polygons = state.range(0) != 0;
    wkts_of(polygons);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = copy_of_template(polygons, "engine.gpkg");
        state.ResumeTiming();
        engine_write(path, polygons);
    }
    state.SetItemsProcessed(state.iterations() * (polygons ? polygon_count() : point_count()));
}

void gdal_write_geometries(benchmark::State& state)
{
    const bool polygons = state.range(0) != 0;
    wkts_of(polygons);
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = copy_of_template(polygons, "gdal.gpkg");
        state.ResumeTiming();
        gdal_write(path, polygons);
    }
    state.SetItemsProcessed(state.iterations() * (polygons ? polygon_count() : point_count()));
}

void engine_read_geometries(benchmark::State& state)
{
    const bool polygons = state.range(0) != 0;
    const std::string& path = gdal_file(polygons);
    for (auto _ : state) {
        std::size_t count = 0;
        engine_read(path, [&](const std::shared_ptr<Geo::Geometry>& geometry) { count += geometry != nullptr; });
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(state.iterations() * (polygons ? polygon_count() : point_count()));
}

void gdal_read_geometries(benchmark::State& state)
{
    const bool polygons = state.range(0) != 0;
    const std::string& path = gdal_file(polygons);
    for (auto _ : state)
        benchmark::DoNotOptimize(gdal_read(path));
    state.SetItemsProcessed(state.iterations() * (polygons ? polygon_count() : point_count()));
}

// A new geodatabase with its system tables.
std::shared_ptr<Gdb::Database> create(const std::string& path)
{
    return Gdb::Database::create(path, Gdb::Create_mode::overwrite_existing);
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
        const Gdb::Schema_access access { database, database->connection() };
        const auto definition = tracked_definition(through_view);
        Gdb::create_table(access, definition);
        if (through_view)
            Gdb::install_change_tracking(access, definition);
        state.ResumeTiming();
        auto transaction = database->begin_transaction();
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
    // GDAL would load SpatiaLite into its connections, whose clean-up resets
    // SQLite's automatic extensions for the whole process: the engine's
    // spatial SQL functions would be missing from every later connection.
    CPLSetConfigOption("SPATIALITE_LOAD", "NO");
    GDALAllRegister();
    if (!same_geometries(false) || !same_geometries(true)) {
        std::fprintf(stderr, "the engine and GDAL wrote or read different geometries\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("aim", "writing points and polygons and reading polygons at least 1");
    benchmark::AddCustomContext("geometries",
        std::to_string(point_count()) + " points, " + std::to_string(polygon_count()) + " polygons of "
            + std::to_string(polygon_vertices) + " vertices");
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
