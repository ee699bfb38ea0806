// Opening generated locator data files and searching their geometry
// storage beside an R-tree.
//
// Each file holds a field list, a reverse relationship (street text, zip,
// geometry id) and a geometry storage of as many short street lines as
// records, on a grid of 0.001 degrees, 64 to a block. `initialize` opens
// files of 10^4, 10^5 and 10^6 records; its counters give the memory
// manager's totals (fixed and largest cache). `find_near` answers 10^4
// random points with a tolerance of 0.002 degrees on the 10^6 file; the
// peer is Boost.Geometry's rtree (quadratic, 16 per node) over the same
// geometry boxes, widened by the storage's one-unit margin, queried with the
// same box and checked to give the same counts. Its counter gives the
// bytes of the boxes and ids the tree's leaves hold, a lower bound of its
// memory.

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"

#include "geocoding/common/Memory_manager_impl.h"
#include "geocoding/data/Data_manager_impl.h"
#include "geocoding/data/Geometry_storage.h"
#include "geometry/model/Point.h"
#include "support/Locator_data_writer.h"
#include "support/geometry_storage_writer.h"
#include "support/locator_part_writer.h"
#include "support/relationship_part_writer.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <random>

namespace Geocoding = Vexa_runtimecore::Geocoding;
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using Grid_box = bg::model::box<bg::model::point<std::int64_t, 2, bg::cs::cartesian>>;
using Rtree = bgi::rtree<std::pair<Grid_box, std::uint32_t>, bgi::quadratic<16>>;

constexpr double scale = 0.001;
constexpr double tolerance = 0.002;
constexpr std::size_t query_count = 10000;

struct Locator_file
{
    std::string path;
    std::vector<Stored_shape> shapes;
};

Scratch_folder& folder()
{
    static Scratch_folder& made = *new Scratch_folder("data_manager_bench");
    return made;
}

const Locator_file& locator_file(std::uint32_t count)
{
    static std::map<std::uint32_t, Locator_file>& files = *new std::map<std::uint32_t, Locator_file>;
    auto found = files.find(count);
    if (found != files.end())
        return found->second;
    Locator_file& file = files[count];
    std::mt19937 random(count);
    const std::int32_t side = static_cast<std::int32_t>(std::sqrt(double(count))) * 20;
    std::vector<std::u16string> streets(count);
    std::vector<std::uint32_t> zips(count), ids(count);
    file.shapes.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        streets[i] = u"Street " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26));
        zips[i] = 10000 + i % 90000;
        ids[i] = i;
        // Streets in the order of a grid walk, as a locator stores them.
        const std::int32_t x
            = static_cast<std::int32_t>(i % (side / 20)) * 20 + static_cast<std::int32_t>(random() % 8);
        const std::int32_t y
            = static_cast<std::int32_t>(i / (side / 20)) * 20 + static_cast<std::int32_t>(random() % 8);
        file.shapes[i].parts
            = { { { x, y }, { x + 6 + std::int32_t(random() % 10), y + std::int32_t(random() % 4) } } };
    }
    Geometry_storage_options options;
    options.per_block = 64;
    options.geometry_id_field = 2;
    options.xy_scale = scale;
    options.cell_size = 256;
    Locator_data_writer writer(4096, 3);
    writer.add_stream(
        "streets.FLD", write_field_list({ { u"Street", u"string" }, { u"Zip", u"Int" }, { u"Shape_id", u"Int" } }));
    writer.add_stream(
        "streets.REV", write_reverse_relationship_part(count, { { 0, streets }, { 1, zips }, { 2, ids } }, 256));
    writer.add_stream("streets.SHS", write_geometry_storage(file.shapes, options));
    file.path = folder().path_of("streets_" + std::to_string(count) + ".lox");
    std::ofstream(file.path, std::ios::binary) << writer.container();
    return file;
}

std::shared_ptr<Geocoding::Data_manager_impl> open_manager(
    const std::string& path, Geocoding::Memory_manager_impl*& memory)
{
    auto manager_memory = Geocoding::Memory_manager_impl::create();
    memory = manager_memory.get();
    Geocoding::Data_manager_parameters p;
    p.memory_manager = manager_memory;
    p.path = path;
    p.field_indices = { { "Street", 0 }, { "Zip", 1 }, { "Shape_id", 2 } };
    auto manager = std::make_shared<Geocoding::Data_manager_impl>();
    manager->initialize(p);
    return manager;
}

void initialize(benchmark::State& state)
{
    const Locator_file& file = locator_file(static_cast<std::uint32_t>(state.range(0)));
    std::uint64_t min = 0, current = 0, max = 0, fixed = 0;
    for (auto _ : state) {
        Geocoding::Memory_manager_impl* memory = nullptr;
        auto manager = open_manager(file.path, memory);
        memory->get_statistics(min, current, max, fixed);
        benchmark::DoNotOptimize(manager);
    }
    state.counters["fixed_KiB"] = static_cast<double>(fixed) / 1024;
    state.counters["max_cache_KiB"] = static_cast<double>(max) / 1024;
}

std::vector<Vexa_runtimecore::Geometry::Point> queries()
{
    std::mt19937 random(99);
    std::uniform_real_distribution<double> coordinate(0, 20000 * scale);
    std::vector<Vexa_runtimecore::Geometry::Point> points;
    for (std::size_t i = 0; i < query_count; ++i)
        points.emplace_back(coordinate(random), coordinate(random));
    return points;
}

constexpr std::uint32_t million = 1000000;

std::size_t& engine_found()
{
    static std::size_t found = 0;
    return found;
}

void engine_find_near(benchmark::State& state)
{
    Geocoding::Memory_manager_impl* memory = nullptr;
    const auto manager = open_manager(locator_file(million).path, memory);
    const auto storage = manager->get_geometry_storage(0);
    const auto points = queries();
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const auto& point : points)
            found += storage->find_near(point, tolerance).size();
    }
    engine_found() = found;
    std::uint64_t min = 0, current = 0, max = 0, fixed = 0;
    memory->get_statistics(min, current, max, fixed);
    state.counters["found"] = static_cast<double>(found);
    state.counters["memory_KiB"] = static_cast<double>(fixed + current) / 1024;
    state.SetItemsProcessed(state.iterations() * query_count);
}

void rtree_find_near(benchmark::State& state)
{
    const Locator_file& file = locator_file(million);
    std::vector<std::pair<Grid_box, std::uint32_t>> boxes;
    for (std::uint32_t i = 0; i < file.shapes.size(); ++i) {
        std::int64_t x0 = INT64_MAX, y0 = INT64_MAX, x1 = INT64_MIN, y1 = INT64_MIN;
        for (const Grid_point& p : file.shapes[i].parts[0]) {
            x0 = std::min<std::int64_t>(x0, p.x);
            y0 = std::min<std::int64_t>(y0, p.y);
            x1 = std::max<std::int64_t>(x1, p.x + 1);
            y1 = std::max<std::int64_t>(y1, p.y + 1);
        }
        boxes.push_back({ Grid_box({ x0, y0 }, { x1, y1 }), i });
    }
    const Rtree tree(boxes.begin(), boxes.end());
    const auto points = queries();
    std::size_t found = 0;
    std::vector<std::pair<Grid_box, std::uint32_t>> hits;
    for (auto _ : state) {
        found = 0;
        for (const auto& point : points) {
            const auto fx = static_cast<std::int64_t>(point.get_x() / scale);
            const auto fy = static_cast<std::int64_t>(point.get_y() / scale);
            const auto ft = static_cast<std::int64_t>(tolerance / scale);
            hits.clear();
            tree.query(bgi::intersects(Grid_box({ fx - ft, fy - ft }, { fx + ft, fy + ft })), std::back_inserter(hits));
            found += hits.size();
        }
    }
    if (engine_found() != 0 && found != engine_found())
        state.SkipWithError("the R-tree found other geometries than the storage");
    state.counters["found"] = static_cast<double>(found);
    // What the tree's leaves hold at least: its boxes and ids (nodes not counted).
    state.counters["boxes_KiB"] = static_cast<double>(boxes.size() * sizeof(boxes[0])) / 1024;
    state.SetItemsProcessed(state.iterations() * query_count);
}

} // namespace

BENCHMARK(initialize)->Arg(10000)->Arg(100000)->Arg(million)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_find_near)->Unit(benchmark::kMillisecond);
BENCHMARK(rtree_find_near)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "engine_find_near", "rtree_find_near" } }, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
