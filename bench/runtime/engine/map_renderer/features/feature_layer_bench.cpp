// A feature layer's frame beside GDAL burning the same features: ms per
// 1920 x 1080 frame of 10 000 and 100 000 points, lines or polygons drawn
// with a simple renderer from a feature cache table, beside gdal_rasterize
// burning the same features, stored as a GeoPackage by ogr2ogr, into a
// same-sized four-band raster. The peer's time is its process time less
// that of burning a single feature, so that starting the tool and opening
// the file do not count against it. A label pass over the same table, as
// the label data source prepares it (rows read, geometry clipped, symbol
// measured, text evaluated), beside the sqlite3 C API stepping the same
// columns of the same file.

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"
#include "support/canvas_frame_request.h"
#include "support/run_command.h"

#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "hal/device/display_dpi.h"
#include "labeling/classes/Label_class_.h"
#include "labeling/engine/Feature_data_2D_.h"
#include "map_renderer/canvas/Canvas_renderer.h"
#include "map_renderer/canvas/Image_sandwich.h"
#include "map_renderer/canvas/Render_properties.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"
#include "map_renderer/features/Feature_source_layer.h"
#include "map_renderer/features/Feature_source_layer_label_data_source.h"
#include "map_renderer/features/Transaction.h"
#include "map_renderer/labels/Label_extent_2D.h"
#include "map_renderer/symbols/Label_text_symbol_impl.h"
#include "map_renderer/symbols/Texture_font_symbol.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace Mr = Vexa_runtimecore::Map_renderer;
namespace Common = Vexa_runtimecore::Common;
namespace Labeling = Vexa_runtimecore::Labeling;

// The frame size feeds the vertex ranges, both sides' raster size and the label view, while
// layer_json spells 1920 and 1080 out in its extent, so a new size has to be written there as
// well.
constexpr int width = 1920;
constexpr int height = 1080;

// The numbers matter: they index kind_names and the tables in layer_json, go into the data seed,
// and appear in the benchmark names main pairs, such as "label_pass/2/100000" for polygons.
enum Kind { points = 0, lines = 1, polygons = 2 };

const char* const kind_names[] = { "points", "lines", "polygons" };

// Made on first use and kept to the end of the process, so the files of one data set stay in place
// for later benchmarks that reuse it.
const Scratch_folder& folder()
{
    static const Scratch_folder scratch("feature_layer_bench");
    return scratch;
}

// Map units are pixels of the frame, y up; a 6-point circle is 8 pixels
// across at 96 DPI, a 0.75-point line one pixel wide.
std::string layer_json(Kind kind)
{
    static const char* const geometry_types[] = { "vexaGeometryPoint", "vexaGeometryPolyline", "vexaGeometryPolygon" };
    static const char* const symbols[] = {
        R"({"type":"vexaSMS","style":"vexaSMSCircle","color":[200,30,30,255],"size":6})",
        R"({"type":"vexaSLS","style":"vexaSLSSolid","color":[30,60,200,255],"width":0.75})",
        R"({"type":"vexaSFS","style":"vexaSFSSolid","color":[30,160,60,255]})",
    };
    // OBJECTID and NAME must match the attribute names data_set writes for its features, and wkid
    // 3857 the spatial reference of its reply.
    return std::string(R"({"id":0,"name":"Features","type":"Feature Layer","geometryType":")") + geometry_types[kind]
        + R"(","objectIdField":"OBJECTID","extent":{"xmin":0,"ymin":0,"xmax":1920,"ymax":1080,)"
          R"("spatialReference":{"wkid":3857}},"fields":[)"
          R"({"name":"OBJECTID","type":"vexaFieldTypeOID","alias":"OBJECTID"},)"
          R"({"name":"NAME","type":"vexaFieldTypeString","alias":"NAME","length":32}],)"
          R"("drawingInfo":{"renderer":{"type":"simple","symbol":)"
        + symbols[kind] + "}}}";
}

// One feature's vertices: a point, a short random walk of 2 to 8 vertices
// for a line, or a ring of 3 to 7 such vertices closed for a polygon, all
// within the frame.
std::vector<std::pair<double, double>> vertices_of(Kind kind, std::mt19937& random)
{
    // The first vertex starts at least 20 units inside the frame: x from 20 to 1900, y from 20 to
    // 1060.
    std::uniform_real_distribution<double> x(20, width - 20);
    std::uniform_real_distribution<double> y(20, height - 20);
    std::uniform_real_distribution<double> step(-20, 20);
    // The drawn count includes the first vertex, so the loop below adds one fewer: a 5 adds four
    // steps. For a polygon it leaves out the closing vertex, so a 5 ends as six pairs.
    std::uniform_int_distribution<int> count(kind == lines ? 2 : 3, kind == lines ? 8 : 7);
    std::vector<std::pair<double, double>> vertices { { x(random), y(random) } };
    if (kind == points)
        return vertices;
    // Steps are taken from the vertex before, not from the start, which keeps neighbours within 20
    // units of each other on either axis.
    for (int i = count(random) - 1; i > 0; --i)
        vertices.emplace_back(vertices.back().first + step(random), vertices.back().second + step(random));
    // GeoJSON requires a ring's last position to repeat its first.
    if (kind == polygons)
        vertices.push_back(vertices.front());
    return vertices;
}

// Writes nested JSON arrays: (1, 2) and (3, 4) become [[1.000000,2.000000],[3.000000,4.000000]]. A
// text longer than the opening bracket means a pair is already there, so a comma is due. Both
// formats take this same text, so the six-decimal rounding is equal on both sides.
std::string coordinates_text(const std::vector<std::pair<double, double>>& vertices)
{
    std::string text = "[";
    for (const auto& [x, y] : vertices)
        text += (text.size() > 1 ? ",[" : "[") + std::to_string(x) + "," + std::to_string(y) + "]";
    return text + "]";
}

// The feature cache file and the GeoPackage of the same features.
struct Data_set
{
    std::shared_ptr<Mr::Feature_cache> cache;
    // Null until data_set has filled the entry, which is how it tells a finished set from a new
    // one.
    std::shared_ptr<Mr::Feature_cache::Feature_source> source;
    // sqlite_label_rows opens this file a second time, through the plain SQLite API.
    std::string cache_path;
    // Table and field names are taken from the source once it exists, so that the peer's SQL names
    // the same columns without assuming how the cache calls them.
    std::string table;
    std::string oid_field;
    std::string shape_field;
    std::string geopackage_path;
};

// Builds both files on the first request for a kind and count and returns the kept set afterwards.
// References stay valid while further sets are added, since std::map does not move its elements;
// gdal_rasterize_frame relies on this when startup_seconds adds a one-feature set. Callers ask
// before their timing loop, as building is slow.
const Data_set& data_set(Kind kind, int count)
{
    static std::map<std::pair<int, int>, Data_set> made;
    Data_set& set = made[{ kind, count }];
    if (set.source)
        return set;
    // The seed depends only on count and kind, 158 + 10000 + 2 = 10160 for 10 000 polygons, so a
    // repeated run gets the same features.
    std::mt19937 random(static_cast<std::uint32_t>(158 + count + kind));
    std::string reply = R"({"features":[)";
    std::string geojson = R"({"type":"FeatureCollection","features":[)";
    for (int id = 1; id <= count; ++id) {
        const auto vertices = vertices_of(kind, random);
        const std::string coordinates = coordinates_text(vertices);
        std::string geometry;
        std::string geojson_geometry;
        if (kind == points) {
            geometry
                = "{\"x\":" + std::to_string(vertices[0].first) + ",\"y\":" + std::to_string(vertices[0].second) + "}";
            geojson_geometry = "{\"type\":\"Point\",\"coordinates\":[" + std::to_string(vertices[0].first) + ","
                + std::to_string(vertices[0].second) + "]}";
        } else if (kind == lines) {
            // A line's vertices are wrapped in a list of paths here but stand bare in a GeoJSON
            // LineString; a polygon needs the list of rings in both formats.
            geometry = "{\"paths\":[" + coordinates + "]}";
            geojson_geometry = "{\"type\":\"LineString\",\"coordinates\":" + coordinates + "}";
        } else {
            geometry = "{\"rings\":[" + coordinates + "]}";
            geojson_geometry = "{\"type\":\"Polygon\",\"coordinates\":[" + coordinates + "]}";
        }
        const std::string attributes
            = "\"OBJECTID\":" + std::to_string(id) + ",\"NAME\":\"feature " + std::to_string(id) + "\"";
        reply
            += (id > 1 ? "," : "") + std::string("{\"geometry\":") + geometry + ",\"attributes\":{" + attributes + "}}";
        geojson += (id > 1 ? "," : "") + std::string("{\"type\":\"Feature\",\"geometry\":") + geojson_geometry
            + ",\"properties\":{" + attributes + "}}";
    }
    reply += R"(],"spatialReference":{"wkid":3857}})";

    const std::string name = std::string(kind_names[kind]) + "_" + std::to_string(count);
    set.cache_path = folder().path_of(name + ".geodatabase");
    set.cache = Mr::Feature_cache::create(set.cache_path, true);
    set.source = set.cache->add_feature_source(std::make_shared<Common::JSON_object>(layer_json(kind)), 0);
    {
        // All features go in under one transaction, and the block ends it before the rows are
        // counted.
        Common::JSON_parser parser(reply);
        Mr::Feature_cache::Transaction batch(*set.cache);
        set.source->add_features(parser, true);
        batch.commit();
    }
    // A short table would give the engine less to draw than the peer, so the run stops instead of
    // reporting a ratio.
    if (set.source->row_count() != count)
        std::abort();
    set.table = set.source->table()->definition().name();
    set.oid_field = set.source->oid_field();
    set.shape_field = set.source->geometry_field();

    const std::string geojson_path = folder().path_of(name + ".geojson");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before ogr2ogr reads it.
    std::ofstream(geojson_path) << geojson << "]}";
    set.geopackage_path = folder().path_of(name + ".gpkg");
    // The -a_srs option assigns the reference without reprojecting, so coordinates remain pixels
    // of the frame. The layer name Features is the one rasterize_command asks for.
    run_command("ogr2ogr -f GPKG -a_srs EPSG:3857 '" + set.geopackage_path + "' '" + geojson_path + "' -nln Features");
    return set;
}

std::shared_ptr<Mr::Feature_source_layer> layer_over(const Data_set& set)
{
    auto layer = Mr::Feature_source_layer::create(nullptr);
    layer->initialize(set.source, nullptr);
    if (!layer->renderer())
        std::abort();
    return layer;
}

// Data, layer and renderer are set up once outside the loop; a timed iteration makes a fresh frame
// request and draws it. An incomplete frame marks the run as failed, so that its time is not taken
// for a full one.
void draw_frames(benchmark::State& state, bool anti_aliased)
{
    Vexa_runtimecore::HAL::set_display_dpi(96, 72);
    const Data_set& set = data_set(static_cast<Kind>(state.range(0)), static_cast<int>(state.range(1)));
    const auto layer = layer_over(set);
    // Render mode 1 draws without anti-aliasing, as the peer burns pixels.
    if (!anti_aliased)
        layer->set_render_mode(1);
    const auto renderer = std::make_shared<Mr::Canvas_renderer>();
    for (auto _ : state) {
        const auto request = canvas_frame_request(width, height);
        renderer->draw({ request, renderer, layer, 0 });
        if (!request->sandwich->complete())
            state.SkipWithError("the frame did not complete");
    }
    // Counting features rather than frames makes the reported rate features per second, comparable
    // between the two counts.
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

void engine_frame(benchmark::State& state)
{
    draw_frames(state, true);
}

void engine_frame_aliased(benchmark::State& state)
{
    draw_frames(state, false);
}

// Wall-clock time around the whole call, process start included, which is why startup_seconds
// measures its share the same way. The steady clock cannot jump when the system time is set.
double seconds_of(const std::string& command)
{
    const auto start = std::chrono::steady_clock::now();
    run_command(command);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Four burn values make four bands, in the colour of the polygon symbol. The extent equals the
// size in pixels, so one map unit is one pixel, as in the engine's frame.
std::string rasterize_command(const std::string& geopackage)
{
    return "gdal_rasterize -q -burn 30 -burn 160 -burn 60 -burn 255 -ot Byte -ts " + std::to_string(width) + " "
        + std::to_string(height) + " -te 0 0 " + std::to_string(width) + " " + std::to_string(height) + " -l Features '"
        + geopackage + "' '" + folder().path_of("burnt.tif") + "'";
}

// The tool's time for one feature: starting it, opening the file, making
// and writing the raster.
double startup_seconds(Kind kind)
{
    // Kept per kind, so both feature counts subtract the same figure and the seven runs happen
    // once.
    static std::map<int, double> known;
    const auto found = known.find(kind);
    if (found != known.end())
        return found->second;
    const std::string command = rasterize_command(data_set(kind, 1).geopackage_path);
    std::vector<double> runs;
    for (int i = 0; i < 7; ++i)
        runs.push_back(seconds_of(command));
    std::sort(runs.begin(), runs.end());
    // The median, the fourth of seven sorted times, so that one slow run does not shift what is
    // subtracted.
    return known[kind] = runs[runs.size() / 2];
}

void gdal_rasterize_frame(benchmark::State& state)
{
    const auto kind = static_cast<Kind>(state.range(0));
    const Data_set& set = data_set(kind, static_cast<int>(state.range(1)));
    const double startup = startup_seconds(kind);
    const std::string command = rasterize_command(set.geopackage_path);
    // Noise can make a run shorter than the startup figure: 0.040 s less 0.042 s would be
    // negative, so the time is held at one microsecond or more.
    for (auto _ : state)
        state.SetIterationTime(std::max(seconds_of(command) - startup, 1e-6));
    state.counters["startup_ms"] = startup * 1000;
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

void label_pass(benchmark::State& state)
{
    Vexa_runtimecore::HAL::set_display_dpi(96, 72);
    const Data_set& set = data_set(static_cast<Kind>(state.range(0)), static_cast<int>(state.range(1)));
    const auto layer = layer_over(set);
    const auto source = std::make_shared<Mr::Feature_source_layer::Feature_source_layer_label_data_source>(layer);
    source->id = 1;
    const auto label_class = std::make_shared<Labeling::Label_class_>(
        std::make_shared<Mr::Label_text_symbol_impl<Mr::Texture_font_symbol>>(), "[NAME]");
    // The view covers the whole frame, since the check after the loop expects each row of the
    // table to come back.
    const std::shared_ptr<const Labeling::Extent> view
        = std::make_shared<Mr::Label_extent_2D>(Mr::Region_pair::of({ 0, 0, width, height }), 1000.0f, 1.0, 0.0f, 0);
    Labeling::Feature_data_2D_ record;
    std::int64_t read = 0;
    for (auto _ : state) {
        // Starts the query afresh for each pass; the loop then refills one record until the source
        // has no more rows.
        source->begin_query(label_class, view, {}, nullptr);
        read = 0;
        while (source->next_feature(record))
            ++read;
    }
    // The counter restarts with each pass, so this checks the last one.
    if (read != state.range(1))
        state.SkipWithError("rows missing from the label pass");
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

void sqlite_label_rows(benchmark::State& state)
{
    const Data_set& set = data_set(static_cast<Kind>(state.range(0)), static_cast<int>(state.range(1)));
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(set.cache_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        std::abort();
    sqlite3_stmt* select = nullptr;
    const std::string sql
        = "SELECT \"" + set.oid_field + "\", NAME, \"" + set.shape_field + "\" FROM \"" + set.table + "\"";
    // Prepared once before the timing, so the passes measure stepping and not the compiling of the
    // SQL.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &select, nullptr) != SQLITE_OK)
        std::abort();
    std::int64_t read = 0;
    for (auto _ : state) {
        read = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            // Columns follow the order of the SELECT. DoNotOptimize keeps the compiler from
            // dropping fetches whose results are not used.
            benchmark::DoNotOptimize(sqlite3_column_int64(select, 0));
            benchmark::DoNotOptimize(sqlite3_column_text(select, 1));
            benchmark::DoNotOptimize(sqlite3_column_blob(select, 2));
            ++read;
        }
        // Rewinds the statement, so the next pass begins at the first row again.
        sqlite3_reset(select);
    }
    if (read != state.range(1))
        state.SkipWithError("rows missing");
    state.SetItemsProcessed(state.iterations() * state.range(1));
    // The statement goes first, because sqlite3_close refuses to close a connection that still has
    // one open.
    sqlite3_finalize(select);
    sqlite3_close(db);
}

// The argument names become part of each benchmark's name, as in "/kind:2/features:10000", and
// main builds the same text.
void frame_cases(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({ "kind", "features" });
    for (const int kind : { points, lines, polygons })
        for (const int count : { 10000, 100000 })
            benchmark->Args({ kind, count });
}

} // namespace

BENCHMARK(engine_frame)->Apply(frame_cases)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_frame_aliased)
    ->ArgNames({ "kind", "features" })
    ->Args({ polygons, 10000 })
    ->Args({ polygons, 100000 })
    ->Unit(benchmark::kMillisecond);
// The work is done in a child process, so the loop supplies its own time. The fixed iterations and
// manual time add "/iterations:5/manual_time" to the name, which main's pairs must repeat.
BENCHMARK(gdal_rasterize_frame)->Apply(frame_cases)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
// Registered without argument names, so these names hold bare numbers, as "label_pass/0/100000".
BENCHMARK(label_pass)->Args({ points, 100000 })->Args({ polygons, 100000 })->Unit(benchmark::kMillisecond);
BENCHMARK(sqlite_label_rows)->Args({ points, 100000 })->Args({ polygons, 100000 })->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    std::puts("Kinds: 0 points, 1 lines, 2 polygons. For points and lines the engine draws anti-aliased symbols\n"
              "(8-pixel circles, 1-pixel lines) while gdal_rasterize burns whole pixels; polygons are filled\n"
              "without outline by both, by the engine once anti-aliased and once not (engine_frame_aliased,\n"
              "as the peer burns). Aim: ratio >= 1 on polygons. The label pass reads, clips, measures and\n"
              "evaluates the text of every row; SQLite only steps the same columns.");
    benchmark::Initialize(&argc, argv);
    // Each pair names the engine's benchmark, then its peer, by full registered name. A change to
    // arguments, iterations or clock above has to be made here too.
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const int kind : { points, lines, polygons })
        for (const int count : { 10000, 100000 }) {
            const std::string args = "/kind:" + std::to_string(kind) + "/features:" + std::to_string(count);
            pairs.emplace_back("engine_frame" + args, "gdal_rasterize_frame" + args + "/iterations:5/manual_time");
        }
    // The aliased frames are set against the same polygon runs of the peer as the anti-aliased
    // ones.
    for (const int count : { 10000, 100000 }) {
        const std::string args = "/kind:2/features:" + std::to_string(count);
        pairs.emplace_back("engine_frame_aliased" + args, "gdal_rasterize_frame" + args + "/iterations:5/manual_time");
    }
    pairs.emplace_back("label_pass/0/100000", "sqlite_label_rows/0/100000");
    pairs.emplace_back("label_pass/2/100000", "sqlite_label_rows/2/100000");
    // Real time, since the CPU time of this process would leave out the work of gdal_rasterize.
    Ratio_reporter reporter(pairs, Ratio_reporter::Clock::real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
