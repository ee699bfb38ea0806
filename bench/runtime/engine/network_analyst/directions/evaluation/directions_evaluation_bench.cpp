// The directions' element evaluators over a generated leg of 10^4 straight
// elements at random headings: every evaluator built so far primed and read
// once per element (headings, turn and curve angles, positions, stops,
// cumulative lengths, UTC and local arrivals, clock shifts), beside the bare
// walk of the same element shapes (the first and last vertex of each, the
// floor any evaluator pays). Reports ns per element, the ratio, and the heap
// bytes the per-leg caches hold after a full sweep.

#include "support/Ratio_reporter.h"

#include "network_analyst/directions/evaluation/Azimuth_evaluator.h"
#include "network_analyst/directions/evaluation/Cumulative_length_evaluator.h"
#include "network_analyst/directions/evaluation/Curve_angle_evaluator.h"
#include "network_analyst/directions/evaluation/Local_arrival_time_evaluator.h"
#include "network_analyst/directions/evaluation/Position_evaluators.h"
#include "network_analyst/directions/evaluation/Records_count_evaluator.h"
#include "network_analyst/directions/evaluation/Stop_record_evaluators.h"
#include "network_analyst/directions/evaluation/Stops_position_evaluator.h"
#include "network_analyst/directions/evaluation/Turn_angle_evaluator.h"
#include "network_analyst/directions/evaluation/UTC_arrival_time_evaluator.h"
#include "network_analyst/directions/evaluation/UTC_shift_evaluator.h"
#include "network_analyst/directions/evaluation/shape_leg.h"
#include "network_analyst/records/Route_settings.h"

#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <random>

namespace {

using namespace shape_leg;

// Shared by the leg that is built, the sweep, the bare walk and both counters, so the per-element
// figures stay comparable when it changes.
constexpr std::int32_t element_count = 10'000;

// Seconds and lengths per element, as TIME and LENGTH answer them.
class Cost_table : public Na::Evaluator_observer
{
public:
    explicit Cost_table(const char* name)
        : Evaluator_observer(name, 6)
    { }
    // Runs from 10 to 16 and repeats after seven elements: element 9 answers 10 + 9 % 7 = 12. Sums
    // over the leg therefore do not grow by one fixed step.
    void double_value(std::int32_t i, double& out) override { out = 10.0 + (i % 7); }
    void double_after(std::int32_t, double& out) override { out = 0.5; }
    void stop_double_value(std::int32_t, double& out) override { out = 0.0; }
};

// One leg with its settings, its context and the evaluators wired over it. The context points at
// the leg and settings of this same object, so a copied or moved instance would still point into
// the old one.
struct Evaluators
{
    Evaluators()
        : leg("directions_evaluation_bench")
    {
        // The fixed seed gives the same headings on each run, so timings from two runs cover the
        // same shapes.
        std::mt19937 random(170);
        std::uniform_real_distribution<double> heading(0.0, 360.0);
        std::vector<double> headings(element_count);
        for (double& h : headings)
            h = heading(random);
        leg.set(segments_at(headings));
        settings.start_time = 0;
        // Two stops, to match from_stop 0, to_stop 1 and the sequence { 0, 1 } set below.
        for (const char* stop : { "Depot", "Harbour" })
            settings.stops.emplace_back(stop, Geo::Point(0, 0));
        settings.stops[0].depart_time = 0;
        context.traversal = &leg.traversal;
        context.settings = &settings;
        context.from_stop = 0;
        context.to_stop = 1;
        context.stop_sequence = { 0, 1 };
    }

    void prime()
    {
        // The from and to evaluators are built on this calculator, so it gets the leg before
        // either of them is primed.
        calculator.prepare(leg.traversal);
        // The order follows the constructors: an evaluator stands after those it was built from.
        // For example, cumulative comes after length, stops and types, and shift after utc_eta and
        // eta. A new evaluator belongs behind its own sources, or it would be primed while they
        // still hold the state of the previous prime.
        for (Na::Leg_observer* observer :
            std::initializer_list<Na::Leg_observer*> { &records_count, &stops, &begin_stops,
                &end_stops, &types, &depart, &length, &time, &from, &to, &turn, &curve, &from_position, &to_position,
                &difference, &cumulative, &utc_eta, &eta, &shift })
            observer->prime(context);
    }

    // Reads the leg in element order and folds the answers into one sum, which the caller hands to
    // DoNotOptimize so that the reads cannot be dropped. Call prime() first. The stop types,
    // departures and the two cost tables are not read here directly; they serve as sources of
    // other evaluators.
    double sweep()
    {
        double sum = 0;
        Na::Recognition_data::Evaluator_base::Integers list;
        for (std::int32_t i = 0; i < element_count; ++i) {
            double value = 0;
            for (Na::Recognition_data::Evaluator_base* e :
                std::initializer_list<Na::Recognition_data::Evaluator_base*> {
                    &from, &to, &turn, &curve, &from_position, &to_position, &difference, &cumulative }) {
                e->double_value(i, value);
                sum += value;
            }
            std::int64_t date = 0;
            utc_eta.date_value(i, date);
            eta.date_value(i, date);
            std::int32_t integer = 0;
            shift.integer_value(i, integer);
            // One list serves both stop calls and is emptied once per element, so its size is
            // taken after the second call.
            list.clear();
            stops.integer_list_value(i, list);
            end_stops.integer_list_value(i, list);
            sum += static_cast<double>(date + integer) + static_cast<double>(list.size());
        }
        return sum;
    }

    // Members are built in the order they are declared, and the initializers below take references
    // to members above them: the calculator needs leg.evaluator, turn needs from and to. Moving a
    // member above one of its sources would hand it an object that is not yet constructed.
    Leg leg;
    Na::Route_settings settings;
    Na::Evaluation_context context;
    Na::Records_count_evaluator records_count;
    Na::Stops_evaluator stops { records_count };
    Na::Stops_position_evaluator begin_stops { stops, Na::Stops_position_evaluator::begin };
    Na::Stops_position_evaluator end_stops { stops, Na::Stops_position_evaluator::end };
    Na::Stop_type_evaluator types { stops };
    Na::Stop_depart_time_evaluator depart { stops };
    Cost_table length { "LENGTH" };
    Cost_table time { "TIME" };
    Na::Azimuth_calculator calculator { leg.evaluator, leg.evaluator, Geo::Spatial_reference::create(3857) };
    Na::Azimuth_evaluator from { calculator, Na::Azimuth_evaluator::from };
    Na::Azimuth_evaluator to { calculator, Na::Azimuth_evaluator::to };
    Na::Turn_angle_evaluator turn { from, to };
    Na::Curve_angle_evaluator curve { from, to };
    Na::From_position_evaluator from_position;
    Na::To_position_evaluator to_position;
    Na::Position_difference_evaluator difference;
    Na::Cumulative_length_evaluator cumulative { length, stops, types };
    Na::UTC_arrival_time_evaluator utc_eta { begin_stops, depart, time };
    Na::Local_arrival_time_evaluator eta { utc_eta };
    Na::UTC_shift_evaluator shift { utc_eta, eta };
};

Evaluators& evaluators()
{
    // Built on the first call and then shared by both benchmarks. They call this before their
    // loops, so generating the leg is not timed.
    static Evaluators instance;
    return instance;
}

void evaluators_prime_and_sweep(benchmark::State& state)
{
    Evaluators& e = evaluators();
    for (auto _ : state) {
        // Priming is inside the loop, so the time covers filling the per-leg state as well as
        // reading it.
        e.prime();
        benchmark::DoNotOptimize(e.sweep());
    }
    // The rate flag gives elements per second over the iterations, and the invert flag turns that
    // into seconds per element. An iteration of 1 ms over 10'000 elements gives 1e-7 s, that is
    // 100 ns.
    state.counters["ns_per_element"] = benchmark::Counter(static_cast<double>(element_count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(evaluators_prime_and_sweep)->Unit(benchmark::kMicrosecond);

void bare_shape_walk(benchmark::State& state)
{
    // Uses the same leg.evaluator that the azimuth calculator was given, so both benchmarks get
    // their shapes from one source.
    Evaluators& e = evaluators();
    for (auto _ : state) {
        double sum = 0;
        for (std::int32_t i = 0; i < element_count; ++i) {
            Na::Recognition_data::Evaluator_base::Geometry_handle shape;
            e.leg.evaluator.geometry_value(i, shape);
            // The cast is unchecked: the leg's shapes must be multi-vertex geometries with at
            // least one vertex, since the last index is the count minus one.
            const auto& vertices = static_cast<const Geo::Multi_vertex_geometry&>(*shape);
            sum += vertices.get_xy(0).x + vertices.get_xy(vertices.get_point_count() - 1).y;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["ns_per_element"] = benchmark::Counter(static_cast<double>(element_count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(bare_shape_walk)->Unit(benchmark::kMicrosecond);

// The heap the per-leg caches hold: a fresh set, before its first prime
// and after a prime and a full sweep.
void report_cache_bytes()
{
    // A separate set, because the shared instance may already hold filled caches from the
    // benchmarks.
    Evaluators e;
    // Taken after construction, so the leg's shapes and the settings are left out of the
    // difference. A growth of 800'000 bytes would print as 80.0 per element.
    const std::size_t built = mallinfo2().uordblks;
    e.prime();
    e.sweep();
    const std::size_t swept = mallinfo2().uordblks;
    std::printf("\nper-leg caches after a prime and a full sweep of %d elements: %zu bytes (%.1f per element)\n",
        element_count, swept - built, static_cast<double>(swept - built) / element_count);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The two strings are the names BENCHMARK derives from the functions, the engine first and its
    // peer second. Renaming a function means changing its string here too.
    Ratio_reporter reporter({ { "evaluators_prime_and_sweep", "bare_shape_walk" } }, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    report_cache_bytes();
    benchmark::Shutdown();
    return 0;
}
