// Query pages stored into a feature cache beside GDAL writing the same
// features, as peer time over engine time: 10 000 and 100 000 points or
// polygons (TALLYFORM_FEATURE_CACHE_BENCH_PAGES sets other counts) with 10
// attributes, read from the service's query JSON and
// stored through add_features with and without a cache transaction, beside
// ogr2ogr -f GPKG of the same features as GeoJSON. Both files are made anew
// in each timed run; their sizes are reported beside the rates.

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"
#include "support/run_command.h"

#include "common/json/JSON_object.h"
#include "common/json/JSON_parser.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/sqlite/initialize_geodatabase.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"
#include "map_renderer/features/Transaction.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace Mr = Vexa_runtimecore::Map_renderer;
namespace Common = Vexa_runtimecore::Common;

const Scratch_folder& folder()
{
    // One folder for the whole run: the GeoJSON files written by page() are read again by later
    // benchmarks, so it has to last until exit.
    static const Scratch_folder scratch("feature_cache_bench");
    return scratch;
}

std::string layer_json(bool polygons)
{
    std::string fields = R"({"name":"OBJECTID","type":"vexaFieldTypeOID","alias":"OBJECTID"},)"
                         R"({"name":"NAME","type":"vexaFieldTypeString","alias":"NAME","length":32})";
    // V1 to V9 join NAME to make the ten attributes beside the object id. Even numbers are doubles
    // and odd ones integers, and page() must write its values by the same rule.
    for (int i = 1; i < 10; ++i)
        fields += std::string(",{\"name\":\"V") + std::to_string(i) + "\",\"type\":\""
            + (i % 2 == 0 ? "vexaFieldTypeDouble" : "vexaFieldTypeInteger") + "\",\"alias\":\"V" + std::to_string(i)
            + "\"}";
    return std::string(R"({"id":0,"name":"Features","type":"Feature Layer","geometryType":")")
        + (polygons ? "vexaGeometryPolygon" : "vexaGeometryPoint")
        + R"(","objectIdField":"OBJECTID","extent":{"spatialReference":{"wkid":4326}},"fields":[)" + fields + "]}";
}

// The same features as a query reply and as GeoJSON, with the same numbers
// written the same way.
struct Page
{
    // Also marks whether the page has been made: page() takes an empty reply as not yet built.
    std::string reply;
    std::string geojson_path;
};

const Page& page(int count, bool polygons)
{
    // Pages are kept by count and kind, so the stores with and without a transaction read the same
    // text. A std::map does not move its entries on insertion, so references returned earlier stay
    // valid.
    static std::map<std::pair<int, bool>, Page> pages;
    Page& made = pages[{ count, polygons }];
    if (!made.reply.empty())
        return made;
    // The seed depends only on the count and kind, so a page comes out the same in each run of the
    // program: 10000 points use seed 10000, 10000 polygons 10001.
    std::mt19937 random(count + polygons);
    std::uniform_real_distribution<double> coordinate(-170, 170);
    std::string reply = R"({"features":[)";
    std::string geojson = R"({"type":"FeatureCollection","features":[)";
    for (int id = 1; id <= count; ++id) {
        const double x = coordinate(random);
        // Halving gives latitudes from -85 to 85, which stay within the valid range even with the
        // 0.1 added for a polygon's far side.
        const double y = coordinate(random) / 2;
        std::string geometry;
        std::string geojson_geometry;
        if (polygons) {
            // A square 0.1 degrees wide, given as five points with the first repeated to close it.
            // Both formats nest coordinates alike, so one text serves both and neither reader gets
            // different digits.
            const std::string ring = "[[" + std::to_string(x) + "," + std::to_string(y) + "],[" + std::to_string(x)
                + "," + std::to_string(y + 0.1) + "],[" + std::to_string(x + 0.1) + "," + std::to_string(y + 0.1)
                + "],[" + std::to_string(x + 0.1) + "," + std::to_string(y) + "],[" + std::to_string(x) + ","
                + std::to_string(y) + "]]";
            geometry = "{\"rings\":[" + ring + "]}";
            geojson_geometry = "{\"type\":\"Polygon\",\"coordinates\":[" + ring + "]}";
        } else {
            geometry = "{\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) + "}";
            geojson_geometry
                = "{\"type\":\"Point\",\"coordinates\":[" + std::to_string(x) + "," + std::to_string(y) + "]}";
        }
        std::string attributes
            = "\"OBJECTID\":" + std::to_string(id) + ",\"NAME\":\"feature " + std::to_string(id) + "\"";
        // For id 3 this writes V1 as 31 and V2 as 3.500000: the int and double overloads of
        // to_string give odd fields whole numbers and even fields six decimals, matching the types
        // in layer_json.
        for (int i = 1; i < 10; ++i)
            attributes += ",\"V" + std::to_string(i)
                + "\":" + (i % 2 == 0 ? std::to_string(id * 0.5 + i) : std::to_string(id * 10 + i));
        reply
            += (id > 1 ? "," : "") + std::string("{\"geometry\":") + geometry + ",\"attributes\":{" + attributes + "}}";
        geojson += (id > 1 ? "," : "") + std::string("{\"type\":\"Feature\",\"geometry\":") + geojson_geometry
            + ",\"properties\":{" + attributes + "}}";
    }
    made.reply = reply + R"(],"spatialReference":{"wkid":4326}})";
    made.geojson_path = folder().path_of("page_" + std::to_string(count) + "_" + std::to_string(polygons) + ".geojson");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before ogr2ogr opens it.
    std::ofstream(made.geojson_path) << geojson << "]}";
    return made;
}

void store_page(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool polygons = state.range(1) != 0;
    const bool in_transaction = state.range(2) != 0;
    // Fetched before the loop, so generating the page is not timed.
    const Page& features = page(count, polygons);
    const std::string path = folder().path_of("cache.geodatabase");
    std::uintmax_t size = 0;
    for (auto _ : state) {
        // Each pass uses the same path and nothing here removes the old file, so starting afresh
        // is left to create. The row count check below would show rows left over from an earlier
        // pass.
        auto cache = Mr::Feature_cache::create(path, true);
        auto source = cache->add_feature_source(std::make_shared<Common::JSON_object>(layer_json(polygons)), 0);
        // Made anew in each pass because add_features reads through it. Reading the JSON is thus
        // part of the timed work, as reading the GeoJSON is for ogr2ogr.
        Common::JSON_parser parser(features.reply);
        if (in_transaction) {
            // The batch lives only in this block and is committed before it ends, so the rows are
            // counted and the database closed after the transaction is over.
            Mr::Feature_cache::Transaction batch(*cache);
            source->add_features(parser, true);
            batch.commit();
        } else {
            source->add_features(parser, true);
        }
        // Guards the rate: a pass that stored too few or too many rows is reported as an error
        // instead of as a fast time.
        if (source->row_count() != count)
            state.SkipWithError("rows missing");
        // The source is let go before its database closes, and the size is read only after the
        // close, when the file is no longer being written. All of this is inside the timed pass.
        source.reset();
        cache->database()->close();
        size = std::filesystem::file_size(path);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["file_bytes"] = static_cast<double>(size);
}

void gdal_page(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const Page& features = page(count, state.range(1) != 0);
    const std::string path = folder().path_of("peer.gpkg");
    std::uintmax_t size = 0;
    for (auto _ : state) {
        // ogr2ogr is given neither -overwrite nor -append, so the file of an earlier pass has to
        // go first. A missing file is no error for remove.
        std::filesystem::remove(path);
        // The work happens in a child process, whose CPU time is not counted in this one, so only
        // wall time can be compared. That time includes starting the process. The quotes keep
        // paths with spaces whole.
        run_command("ogr2ogr -f GPKG '" + path + "' '" + features.geojson_path + "' -nln Features");
        size = std::filesystem::file_size(path);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["file_bytes"] = static_cast<double>(size);
}

// The page sizes: TALLYFORM_FEATURE_CACHE_BENCH_PAGES, sizes separated by
// commas, else 10 000 and 100 000.
std::vector<int> page_sizes()
{
    std::vector<int> sizes;
    if (const char* text = std::getenv("TALLYFORM_FEATURE_CACHE_BENCH_PAGES")) {
        std::stringstream list(text);
        for (std::string item; std::getline(list, item, ',');)
            if (const int size = std::atoi(item.c_str()); size > 0)
                sizes.push_back(size);
    }
    // Also reached when the variable is set but holds no usable size.
    if (sizes.empty())
        sizes = { 10000, 100000 };
    return sizes;
}

} // namespace

int main(int argc, char** argv)
{
    Vexa_runtimecore::Geodatabase::initialize_geodatabase();
    benchmark::Initialize(&argc, argv);
    std::puts("Pages stored in a cache transaction (arguments count/polygons/1) beside ogr2ogr writing the same\n"
              "features, wall time of its own process: aim ratio >= 1.1 at 100 000 points in every run, >= 0.8 at\n"
              "100 000 polygons. Without a transaction (count/0/0) every row is its own commit; no aim.");
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const int size : page_sizes()) {
        const std::string count = std::to_string(size);
        // Points and polygons in a transaction, and points without one.
        const std::pair<int, int> kinds[] = { { 0, 1 }, { 0, 0 }, { 1, 1 } };
        for (const auto& [polygons, in_transaction] : kinds) {
            // Registration happens at run time because the sizes come from the environment. A
            // single iteration stores the page once, and fixing it adds "/iterations:1" to the
            // name.
            benchmark::RegisterBenchmark("store_page", store_page)
                ->Args({ size, polygons, in_transaction })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
            // Both names must match the registered ones exactly, suffix included, as in
            // "store_page/10000/0/1/iterations:1" beside "gdal_page/10000/0/iterations:1". The two
            // point cases share one peer.
            pairs.emplace_back("store_page/" + count + "/" + std::to_string(polygons) + "/"
                    + std::to_string(in_transaction) + "/iterations:1",
                "gdal_page/" + count + "/" + std::to_string(polygons) + "/iterations:1");
        }
        // The peer has no transaction argument, so it is registered once for points and once for
        // polygons, outside the loop over kinds.
        for (const int polygons : { 0, 1 })
            benchmark::RegisterBenchmark("gdal_page", gdal_page)
                ->Args({ size, polygons })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    }
    Ratio_reporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
