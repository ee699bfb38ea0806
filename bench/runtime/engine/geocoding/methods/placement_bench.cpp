// Street placement beside its floor and its peer.
//
// Reverse geocodes of intersections per second: "ReverseGeocodeIntersections"
// accumulating over every street of a generated grid of 10^3, 10^4 and 10^5
// streets (each street one block between two grid nodes, named by its row or
// column) with a radius that reaches all of them, beside a brute-force match
// of every pair of streets' end points (the floor).
//
// The nearest house of a broken range, 0 to 4·10^9, on a street of 10
// vertices: a walk over every house would place two billion of them.
//
// "Interpolate" placements per second on 1000 random polylines of 10 vertices
// (TALLYFORM_INTERPOLATE_LINES and TALLYFORM_INTERPOLATE_VERTICES set other
// sizes) beside Boost.Geometry's line_interpolate on the same lines (the
// peer), each given the fraction and measuring the line itself; aim at least
// 0.8. Before timing, the two must place the same points.

#include "support/Ratio_reporter.h"

#include "geocoding/common/Candidate.h"
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/shape_placement.h"
#include "geocoding/methods/Plugin_factory.h"
#include "methods/street_fixture.h"

#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Geocoding = Vexa_runtimecore::Geocoding;
namespace Geometry = Vexa_runtimecore::Geometry;
namespace bg = boost::geometry;

namespace {

// Hands a plug-in method its arguments from a plain vector. get_value copies a value out, while
// get_value_ref returns the stored one, which stays valid only until the vector is changed. The
// index is not checked, so callers must keep it below get_count.
class Arguments final : public Geocoding::Value_buffer
{
public:
    std::uint32_t get_count() override { return static_cast<std::uint32_t>(values.size()); }
    bool get_value(std::int32_t index, Geocoding::Variant& value) override
    {
        value = values[static_cast<std::size_t>(index)];
        return true;
    }
    const Geocoding::Variant& get_value_ref(std::int32_t index) override
    {
        return values[static_cast<std::size_t>(index)];
    }
    std::vector<Geocoding::Variant> values;
};

Geocoding::Variant projected_reference()
{
    return Geocoding::Variant::make_spatial_reference(Geometry::Spatial_reference::create(3857));
}

struct Street_end
{
    double x;
    double y;
};

// Parallel lists: street i has its name at names[i] and its two ends at ends[2 * i] and ends[2 * i
// + 1]. The brute-force match gets from an end back to its street by halving the index, so the
// three must grow together.
struct Street_grid
{
    std::vector<std::shared_ptr<Geocoding::Candidate>> streets;
    std::vector<std::u16string> names;
    std::vector<Street_end> ends; // two per street
};

// Blocks of 100 units: row streets "H<row>" and column streets "V<column>".
const Street_grid& grid_of(std::size_t count)
{
    static std::vector<std::unique_ptr<Street_grid>> grids(3);
    // Each grid is built once and shared by the engine and the floor. Every count other than 1000
    // and 10000 lands in the last slot, so another size needs a slot of its own or it would get
    // whichever grid was built there first.
    const std::size_t slot = count == 1000 ? 0 : count == 10000 ? 1 : 2;
    if (grids[slot])
        return *grids[slot];
    auto grid = std::make_unique<Street_grid>();
    // Each cell yields two streets, so a square of sqrt(count / 2) cells a side holds them all.
    // For 1000 streets that is 22.4, rounded up to 23, and 23 * 23 * 2 = 1058 is enough; the loops
    // stop at the exact count.
    const int side = static_cast<int>(std::ceil(std::sqrt(count / 2.0)));
    for (int row = 0; row <= side && grid->streets.size() < count; ++row)
        for (int column = 0; column < side && grid->streets.size() < count; ++column)
            for (const bool across : { true, false }) {
                // The outer loops test the count only between cells, so an odd count has to stop
                // here, after the first street of its last cell.
                if (grid->streets.size() == count)
                    break;
                // Whole multiples of 100 are exact in a double, so streets that meet at a node
                // have bit-equal end points, which the floor's comparison with != relies on.
                const double x = column * 100.0;
                const double y = row * 100.0;
                const Street_end a { across ? x : y, across ? y : x };
                const Street_end b { across ? x + 100 : y, across ? y : x + 100 };
                const std::string name = (across ? "H" : "V") + std::to_string(across ? row : column);
                std::u16string wide(name.begin(), name.end());
                grid->streets.push_back(Geocoding::Testing::street_candidate(
                    Geocoding::Testing::polyline({ { a.x, a.y }, { b.x, b.y } }), { wide }));
                grid->names.push_back(wide);
                grid->ends.push_back(a);
                grid->ends.push_back(b);
            }
    grids[slot] = std::move(grid);
    return *grids[slot];
}

std::vector<Street_end> locations(std::size_t count)
{
    // The fixed seed gives the engine and the floor the same 64 places for a given count. They lie
    // within the grid's nominal extent, about 2236 units a side for 1000 streets.
    std::mt19937 random(182);
    const double extent = std::sqrt(count / 2.0) * 100;
    std::uniform_real_distribution<double> coordinate(0, extent);
    std::vector<Street_end> points(64);
    for (auto& p : points)
        p = { coordinate(random), coordinate(random) };
    return points;
}

// One iteration is a whole reverse geocode: start with the place and the radius, evaluate every
// street of the grid, then finish to get the answer. The method and its parameters are set up
// once, outside the timed loop.
void engine_reverse_intersections(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const Street_grid& grid = grid_of(count);
    const auto points = locations(count);
    auto method = Geocoding::create_plugin_method("ReverseGeocodeIntersections");
    Geocoding::Property_set_impl parameters;
    parameters.set_property("FeatureNameFields", Geocoding::Variant(std::u16string(u"Name")));
    parameters.set_property("Locator.SpatialReference", projected_reference());
    const Geocoding::Field_index_map fields = { { "Name", 0 } };
    method->set_parameters(parameters, nullptr, &fields);
    Arguments start;
    Arguments street;
    // One buffer with a single slot serves all streets; the loop below replaces its value before
    // each call.
    street.values.resize(1);
    std::size_t next = 0;
    for (auto _ : state) {
        const Street_end& p = points[next++ % points.size()];
        // The radius of 1e12 is far beyond the largest grid, which spans some 22,400 units, so
        // distance rules out no street and the work grows with the full count.
        start.values
            = { Geocoding::Variant(std::shared_ptr<Geometry::Geometry>(std::make_shared<Geometry::Point>(p.x, p.y))),
                  Geocoding::Variant(1e12) };
        method->start_accumulation(start);
        // evaluate needs somewhere to put a result, but during accumulation it is not read; the
        // answer is taken from finish_accumulation.
        Geocoding::Variant ignored;
        for (const auto& s : grid.streets) {
            street.values[0] = Geocoding::Variant(s);
            method->evaluate(street, nullptr, ignored);
        }
        Geocoding::Variant result;
        method->finish_accumulation(nullptr, result);
        benchmark::DoNotOptimize(result);
    }
    state.SetItemsProcessed(state.iterations());
}

// Every pair of street ends compared: the nearest point where two streets of
// different names end.
void brute_force_reverse_intersections(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const Street_grid& grid = grid_of(count);
    const auto points = locations(count);
    std::size_t next = 0;
    for (auto _ : state) {
        const Street_end& p = points[next++ % points.size()];
        double best = std::numeric_limits<double>::max();
        std::size_t best_end = 0;
        for (std::size_t i = 0; i < grid.ends.size(); ++i)
            for (std::size_t j = (i / 2 + 1) * 2; j < grid.ends.size(); ++j) {
                const Street_end& a = grid.ends[i];
                // Ends must coincide exactly and belong to differently named streets, since two
                // blocks of one street also share a node without being a crossing. The cheap tests
                // come first, so the distance is worked out only for real crossings.
                if (grid.ends[j].x != a.x || grid.ends[j].y != a.y || grid.names[i / 2] == grid.names[j / 2])
                    continue;
                const double d = std::hypot(p.x - a.x, p.y - a.y);
                if (d < best) {
                    best = d;
                    best_end = i;
                }
            }
        // Keeps the compiler from dropping the search, whose result is used nowhere else.
        benchmark::DoNotOptimize(best_end);
    }
    state.SetItemsProcessed(state.iterations());
}

using Boost_point = bg::model::d2::point_xy<double>;
using Boost_line = bg::model::linestring<Boost_point>;

// Entry i of each list describes the same line: the engine's shape, Boost's copy of it and the
// percentage at which both place a point.
struct Lines
{
    std::vector<Geocoding::Variant> shapes;
    std::vector<Boost_line> peers;
    std::vector<double> percentages;
};

// atoi gives 0 for text that is not a number, so unset, non-numeric, zero and negative settings
// all end in the fallback: "250" gives 250, "abc" gives the default.
int size_from_environment(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    const int size = text != nullptr ? std::atoi(text) : fallback;
    return size > 0 ? size : fallback;
}

const Lines& lines()
{
    static const Lines made = [] {
        const int line_count = size_from_environment("TALLYFORM_INTERPOLATE_LINES", 1000);
        // A line needs two vertices to have a length, so a setting of 1 is raised to 2.
        const int vertex_count = std::max(2, size_from_environment("TALLYFORM_INTERPOLATE_VERTICES", 10));
        Lines lines;
        std::mt19937 random(161);
        std::uniform_real_distribution<double> step(-50, 50);
        std::uniform_real_distribution<double> percentage(0, 100);
        for (int i = 0; i < line_count; ++i) {
            std::vector<std::pair<double, double>> vertices = { { 0, 0 } };
            Boost_line peer { { 0, 0 } };
            for (int v = 1; v < vertex_count; ++v) {
                // Each vertex is a random step of up to 50 units per axis from the one before.
                vertices.emplace_back(vertices.back().first + step(random), vertices.back().second + step(random));
                // The peer takes the stored vertex and draws no numbers of its own, so both
                // libraries get identical coordinates.
                peer.push_back({ vertices.back().first, vertices.back().second });
            }
            lines.shapes.emplace_back(std::shared_ptr<Geometry::Geometry>(Geocoding::Testing::polyline(vertices)));
            lines.peers.push_back(std::move(peer));
            lines.percentages.push_back(percentage(random));
        }
        return lines;
    }();
    return made;
}

// Set up like the intersection method but without a field map, as its arguments are plain values
// and not candidates with named fields.
std::shared_ptr<Geocoding::Plugin_method> interpolate_method()
{
    auto method = Geocoding::create_plugin_method("Interpolate");
    Geocoding::Property_set_impl parameters;
    parameters.set_property("Locator.SpatialReference", projected_reference());
    method->set_parameters(parameters, nullptr, nullptr);
    return method;
}

// Each line's arguments set once, as the peer's line and fraction are: a
// call reads them where they lie, with no copy of the shape's pointer.
std::vector<Arguments>& line_arguments()
{
    // Filled from lines() on first use and then kept, so index i means the same line here as in
    // the peer's lists.
    static std::vector<Arguments> made = [] {
        std::vector<Arguments> all(lines().shapes.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i].values = { lines().shapes[i], Geocoding::Variant(lines().percentages[i]),
                Geocoding::Variant(std::u16string(u"L")) };
        return all;
    }();
    return made;
}

Geocoding::Variant interpolate(Geocoding::Plugin_method& method, std::size_t i)
{
    Geocoding::Variant result;
    method.evaluate(line_arguments()[i], nullptr, result);
    return result;
}

Boost_point line_interpolate(std::size_t i)
{
    const Boost_line& line = lines().peers[i];
    Boost_point point;
    bg::line_interpolate(line, bg::length(line) * lines().percentages[i] / 100, point);
    return point;
}

void engine_interpolate(benchmark::State& state)
{
    const auto method = interpolate_method();
    std::size_t next = 0;
    // The index wraps round, so all lines are visited in turn. The lines and arguments already
    // exist by now, because check_inputs in main has gone through them before any timing.
    for (auto _ : state)
        benchmark::DoNotOptimize(interpolate(*method, next++ % lines().shapes.size()));
    state.SetItemsProcessed(state.iterations());
}

void boost_line_interpolate(benchmark::State& state)
{
    std::size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(line_interpolate(next++ % lines().peers.size()));
    state.SetItemsProcessed(state.iterations());
}

// Uses only the first generated line, so TALLYFORM_INTERPOLATE_VERTICES changes this figure as
// well. The 64 places are drawn before the loop from a fixed seed, within 100 units of the line's
// start on each axis.
void engine_nearest_house_of_a_broken_range(benchmark::State& state)
{
    const auto& line = static_cast<const Geometry::Geometry&>(*lines().shapes[0].get_geometry());
    std::mt19937 random(4);
    std::uniform_real_distribution<double> coordinate(-100, 100);
    std::vector<Geometry::Point_2D> points(64);
    for (auto& p : points)
        p = { coordinate(random), coordinate(random) };
    std::size_t next = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Geocoding::nearest_house_on_shape(
            0, 4000000000, points[next++ % points.size()], line, { 3, 5, false, false }));
    state.SetItemsProcessed(state.iterations());
}

// Places a point on every line with both libraries and ends the process with status 1 at the first
// pair more than 1e-9 units apart, so no ratio is printed for two methods that do different work.
void check_inputs()
{
    const auto method = interpolate_method();
    for (std::size_t i = 0; i < lines().shapes.size(); ++i) {
        const auto placed = interpolate(*method, i).get_geometry();
        const auto& ours = static_cast<const Geometry::Point&>(*placed);
        const Boost_point theirs = line_interpolate(i);
        if (std::hypot(ours.get_x() - theirs.x(), ours.get_y() - theirs.y()) > 1e-9) {
            std::fprintf(stderr, "line %zu: the placements differ\n", i);
            std::exit(1);
        }
    }
}

} // namespace

BENCHMARK(engine_reverse_intersections)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(brute_force_reverse_intersections)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
// The largest size has 200,000 ends and so about 20 billion pairs to compare in one pass, hence
// the single iteration. Fixing the count makes the library add "/iterations:1" to the benchmark's
// name.
BENCHMARK(brute_force_reverse_intersections)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_nearest_house_of_a_broken_range)->Unit(benchmark::kMicrosecond);
BENCHMARK(engine_interpolate);
BENCHMARK(boost_line_interpolate);

int main(int argc, char** argv)
{
    // Runs ahead of the argument parsing, so the check is made whichever benchmarks a filter
    // selects.
    check_inputs();
    benchmark::Initialize(&argc, argv);
    std::printf("Interpolate aims at least 0.8 of Boost's line_interpolate; reverse geocodes of intersections are "
                "reported beside their floor.\n");
    // The names must match the printed ones exactly, including the "/iterations:1" suffix of the
    // largest brute-force run; renaming a benchmark or changing its Arg means changing its pair
    // too. The nearest-house benchmark has no counterpart and is in no pair.
    Ratio_reporter reporter(
        { { "engine_reverse_intersections/1000", "brute_force_reverse_intersections/1000" },
            { "engine_reverse_intersections/10000", "brute_force_reverse_intersections/10000" },
            { "engine_reverse_intersections/100000", "brute_force_reverse_intersections/100000/iterations:1" },
            { "engine_interpolate", "boost_line_interpolate" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
