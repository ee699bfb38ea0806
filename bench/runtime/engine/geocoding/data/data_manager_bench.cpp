// Opening generated street locators and searching their geometry storage
// beside an R-tree.
//
// The files are the test-side street generator's (seed 1): streets of city
// grids with their dictionaries, relationships, reverse relationship,
// geometry storage (a ten-thousandth of a degree to a grid unit, 64 shapes
// to a block) and level-2 dictionary. `initialize` opens files of 10^4,
// 10^5 and 10^6 records; its counters give the memory manager's totals
// (fixed and largest cache). `find_near` answers 10^4 points within 20 grid
// units of random streets, with a tolerance of 10 units, on the 10^6 file;
// the time is that of searches over what the storage kept from a first pass
// (timed on its own: first_pass_ms), and its counters give the geometry
// storage's own memory after the searches (fixed, which holds the boxes the
// search keeps, and the cache budget). The peer is
// Boost.Geometry's rtree (quadratic, 16 per node) over the same geometry
// boxes, widened by the storage's one-unit margin, queried with the same box
// and checked to give the same counts. Its counter gives the bytes of the
// boxes and ids the tree's leaves hold, a lower bound of its memory.

#include "support/Ratio_reporter.h"
#include "support/Scratch_folder.h"

#include "geocoding/common/Memory_consumer.h"
#include "geocoding/common/Memory_manager_impl.h"
#include "geocoding/data/Data_manager_impl.h"
#include "geocoding/data/Geometry_storage.h"
#include "geometry/model/Point.h"
#include "support/street_reference_table.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <chrono>
#include <fstream>
#include <map>
#include <random>

namespace Geocoding = Vexa_runtimecore::Geocoding;
namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using Grid_box = bg::model::box<bg::model::point<std::int64_t, 2, bg::cs::cartesian>>;
using Rtree = bgi::rtree<std::pair<Grid_box, std::uint32_t>, bgi::quadratic<16>>;

constexpr std::int64_t tolerance_units = 10;
constexpr std::size_t query_count = 10000;
constexpr std::uint32_t million = 1000000;

const Reference_locator_options& options()
{
    static const Reference_locator_options& made = *new Reference_locator_options(street_locator_options());
    return made;
}

Scratch_folder& folder()
{
    static Scratch_folder& made = *new Scratch_folder("data_manager_bench");
    return made;
}

struct Locator_file
{
    std::string path;
    std::vector<Stored_shape> shapes;
};

const Locator_file& locator_file(std::uint32_t count)
{
    static std::map<std::uint32_t, Locator_file>& files = *new std::map<std::uint32_t, Locator_file>;
    auto found = files.find(count);
    if (found != files.end())
        return found->second;
    Locator_file& file = files[count];
    Reference_table table = street_reference_table(Street_data_generator(1).generate(count));
    file.path = folder().path_of("streets_" + std::to_string(count) + ".lox");
    std::ofstream(file.path, std::ios::binary) << write_reference_locator(table, options());
    file.shapes = std::move(table.shapes);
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
    p.field_indices = reference_field_indices(street_reference_table({}));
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

// Grid points within 20 units of the middle vertex of random streets.
const std::vector<std::array<std::int64_t, 2>>& query_points()
{
    static const std::vector<std::array<std::int64_t, 2>>& points = *[] {
        const Locator_file& file = locator_file(million);
        std::mt19937 random(99);
        auto* made = new std::vector<std::array<std::int64_t, 2>>;
        for (std::size_t i = 0; i < query_count; ++i) {
            const Grid_point& at = file.shapes[random() % file.shapes.size()].parts[0][1];
            made->push_back({ at.x + std::int64_t(random() % 41) - 20, at.y + std::int64_t(random() % 41) - 20 });
        }
        return made;
    }();
    return points;
}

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
    const auto& shapes = options().shapes;
    std::vector<Vexa_runtimecore::Geometry::Point> points;
    for (const auto& [x, y] : query_points())
        points.emplace_back(x * shapes.xy_scale + shapes.x_origin, y * shapes.xy_scale + shapes.y_origin);
    const double tolerance = tolerance_units * shapes.xy_scale;
    // The first pass decodes the boxes of the blocks it meets; the timed
    // passes search what the storage kept.
    std::size_t found = 0;
    const auto started = std::chrono::steady_clock::now();
    for (const auto& point : points)
        found += storage->find_near(point, tolerance).size();
    const std::chrono::duration<double, std::milli> first_pass = std::chrono::steady_clock::now() - started;
    for (auto _ : state) {
        found = 0;
        for (const auto& point : points)
            found += storage->find_near(point, tolerance).size();
    }
    engine_found() = found;
    auto& consumer = dynamic_cast<Geocoding::Memory_consumer&>(*storage);
    state.counters["found"] = static_cast<double>(found);
    state.counters["first_pass_ms"] = first_pass.count();
    state.counters["fixed_KiB"] = static_cast<double>(consumer.get_fixed_size()) / 1024;
    state.counters["cache_KiB"] = static_cast<double>(consumer.get_cache_size()) / 1024;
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
    const auto& points = query_points();
    std::size_t found = 0;
    std::vector<std::pair<Grid_box, std::uint32_t>> hits;
    // The query box in grid units as the storage computes it.
    const auto& shapes = options().shapes;
    std::vector<std::array<std::int64_t, 2>> grid_points;
    for (const auto& [x, y] : points) {
        const double px = x * shapes.xy_scale + shapes.x_origin, py = y * shapes.xy_scale + shapes.y_origin;
        grid_points.push_back({ static_cast<std::int64_t>((px - shapes.x_origin) / shapes.xy_scale),
            static_cast<std::int64_t>((py - shapes.y_origin) / shapes.xy_scale) });
    }
    const auto ft = static_cast<std::int64_t>(tolerance_units * shapes.xy_scale / shapes.xy_scale);
    for (auto _ : state) {
        found = 0;
        for (const auto& [fx, fy] : grid_points) {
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
