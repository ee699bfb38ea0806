// Item polylines of a generated leg of 10^4 elements of six vertices each,
// with true shapes: every item of the leg (runs of one to three elements)
// cut by the item geometry builder, beside copying the same element shapes
// vertex by vertex into a polyline per item (the floor any builder pays).
// Reports ns per item, the ratio, and the heap the polylines of one leg
// hold at their peak.

#include "support/Ratio_reporter.h"

#include "network_analyst/directions/text/Item_geometry_builder.h"
#include "network_analyst/directions/text/item_leg.h"

#include "geometry/multi_vertex/Polyline.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <random>
#include <vector>

namespace {

using namespace item_leg;

// Cuts one generated leg into items and builds a polyline for each, once with the item geometry
// builder and once by plain copying. generated() makes the leg and its spans on first use, and
// both benchmarks and the memory report share them. The two build functions return their polylines
// in span order, so time and heap can be compared for the same items. The memory report runs after
// the benchmarks and makes each set once more.
constexpr std::int32_t element_count = 10'000;
constexpr int vertices_per_element = 6;

struct Generated_leg
{
    // The leg is made from the shapes before the body runs; the body then divides its elements
    // into spans.
    Generated_leg()
        : leg(shapes())
    {
        std::mt19937 random(173);
        std::uniform_int_distribution<std::int32_t> length(1, 3);
        for (std::int32_t begin = 0; begin < element_count;) {
            // Each span starts where the last one ended, so they cover the leg without gaps or
            // overlaps, about 5,000 in all. The clamp shortens the last one: from 9,999 a length
            // of 3 would reach 10,002 and is cut to 10,000.
            const std::int32_t end = std::min(begin + length(random), element_count);
            // The last element is inclusive, hence end - 1; a span of one element begins and ends
            // on the same index.
            spans.push_back({ begin, 0.0, end - 1, 1.0 });
            begin = end;
        }
    }

    // Static because it runs while the members are still being initialized.
    static std::vector<Points> shapes()
    {
        std::mt19937 random(108);
        std::uniform_real_distribution<double> step(-10.0, 10.0);
        std::vector<Points> made(element_count);
        double x = 0;
        double y = 0;
        for (Points& shape : made) {
            // x and y carry over between elements, so each shape starts on the last vertex of the
            // one before. Six vertices per element therefore add only five new points after the
            // first shape.
            shape.emplace_back(x, y);
            for (int k = 1; k < vertices_per_element; ++k) {
                x += step(random);
                y += step(random);
                shape.emplace_back(x, y);
            }
        }
        return made;
    }

    Leg leg;
    std::vector<Span> spans;
};

// Returned without const because the copying side calls geometry_value on the leg's values.
Generated_leg& generated()
{
    static Generated_leg instance;
    return instance;
}

std::vector<Na::Item_geometry_builder::Geometry_handle> built_polylines(const Generated_leg& g)
{
    // The builder is made anew for each leg, so its construction is part of the measured time.
    const Na::Item_geometry_builder builder(*g.leg.data, 2, nullptr, nullptr);
    std::vector<Na::Item_geometry_builder::Geometry_handle> out;
    // Reserving here and in the copying function keeps growth of the result vector out of both
    // timings.
    out.reserve(g.spans.size());
    for (const Span& span : g.spans)
        out.push_back(builder.item_polyline(item(span)));
    return out;
}

std::vector<Na::Item_geometry_builder::Geometry_handle> copied_polylines(Generated_leg& g)
{
    std::vector<Na::Item_geometry_builder::Geometry_handle> out;
    out.reserve(g.spans.size());
    for (const Span& span : g.spans) {
        auto line = std::make_shared<Geo::Polyline>();
        for (std::int32_t t = span.begin; t <= span.end; ++t) {
            Na::Recognition_data::Evaluator_base::Geometry_handle shape;
            g.leg.values.geometry_value(t, shape);
            // The cast is unchecked and relies on the leg's shapes being polylines.
            const auto& vertices = static_cast<const Geo::Polyline&>(*shape);
            // Skips the first vertex of each later element, which repeats the previous one's last.
            // A span of three elements gives 6 + 5 + 5 = 16 vertices.
            for (int k = t == span.begin ? 0 : 1; k < vertices.get_point_count(); ++k) {
                const auto xy = vertices.get_xy(k);
                // A path must be started before lines can be added, so the item's first vertex is
                // handled apart.
                if (line->get_point_count() == 0)
                    line->start_path(xy.x, xy.y);
                else
                    line->line_to(xy.x, xy.y);
            }
        }
        out.push_back(std::move(line));
    }
    return out;
}

void set_counters(benchmark::State& state)
{
    // One iteration covers all spans, so the inverted rate is the time per item.
    state.counters["ns_per_item"] = benchmark::Counter(static_cast<double>(generated().spans.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void item_polylines_true_shapes(benchmark::State& state)
{
    // Taken before the loop, so a first call that builds the leg is not timed.
    Generated_leg& g = generated();
    for (auto _ : state)
        benchmark::DoNotOptimize(built_polylines(g));
    set_counters(state);
}
BENCHMARK(item_polylines_true_shapes)->Unit(benchmark::kMicrosecond);

void vertex_by_vertex_copy(benchmark::State& state)
{
    Generated_leg& g = generated();
    // The polylines are freed within each iteration, so both benchmarks also time their release.
    for (auto _ : state)
        benchmark::DoNotOptimize(copied_polylines(g));
    set_counters(state);
}
BENCHMARK(vertex_by_vertex_copy)->Unit(benchmark::kMicrosecond);

// The heap the polylines of all items of the leg hold together, the most
// one leg's geometry needs at once.
template <typename Build>
std::size_t held_bytes(Build build)
{
    // Reads the bytes in use from glibc's allocator before and after the build. The polylines must
    // still be alive at the second reading, so they are held in a local. The vector of handles is
    // included.
    const std::size_t before = mallinfo2().uordblks;
    const auto polylines = build();
    return mallinfo2().uordblks - before;
}

void report_peak_bytes()
{
    Generated_leg& g = generated();
    // These polylines are released when the call returns, before the copies are measured.
    const std::size_t built = held_bytes([&] { return built_polylines(g); });
    const std::size_t copied = held_bytes([&] { return copied_polylines(g); });
    std::printf("\npolylines of %zu items over %d elements held at once: builder %zu bytes (%.1f per item), "
                "vertex copy %zu bytes\n",
        g.spans.size(), element_count, built, static_cast<double>(built) / g.spans.size(), copied);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "item_polylines_true_shapes", "vertex_by_vertex_copy" } }, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Placed after the benchmarks so that its extra builds do not disturb their timings.
    report_peak_bytes();
    benchmark::Shutdown();
    return 0;
}
