// The network view over a generated grid of about 10^6 edges, stored with its
// definition in a real geodatabase:
// - the traversable adjacencies of every junction, forward, with two
//   restrictions held as index bits (one-way, blocked) and one evaluated by
//   a function evaluator (slow: more than 9 minutes, a factor of 2), beside
//   the out-edge walk of a Boost compressed_sparse_row_graph holding the
//   allowed arcs and one weight map; the same pass over a fresh view, which
//   has to ask the restrictions of every element once;
// - edge costs of every directed edge: stored, computed by a function
//   evaluator and by the traffic evaluator at 07:50 on a Wednesday;
// - the heap bytes per edge a view holds beyond the index, bare and with
//   10^4 barriers and 10^4 cost adjustments, and bare after one pass of
//   adjacencies.
// The adjacency pair is compared before it is timed: when the two sides
// disagree it does not run.

#include "support/Ratio_reporter.h"

#include "network_analyst/network/network_fixture.h"
#include "network_analyst/view/view_fixture.h"

#include "network_analyst/view/Transportation_network_view.h"

#include <benchmark/benchmark.h>
#include <boost/graph/compressed_sparse_row_graph.hpp>

#include <malloc.h>

#include <cstdio>
#include <memory>
#include <random>

namespace Gdb = Vexa_runtimecore::Geodatabase;
using Tallyform_test::Network_description;
using Tallyform_test::Weight_values;

namespace {

constexpr std::int32_t side = 708; // 2 · 708 · 707 ≈ 1.0 · 10^6 edges
constexpr std::int32_t minutes = 0;
constexpr std::int32_t oneway = 1;
constexpr std::int32_t scale = 4;
constexpr std::int32_t blocked = 5;
constexpr std::int32_t slow = 6;
// grid_definition appends TravelTime behind the view fixture's attributes, so its index is their
// old count, and this file's own count is one larger. Inside this namespace the plain name means
// the larger one.
constexpr std::int32_t travel_time = view_fixture::attribute_count;
constexpr std::int32_t attribute_count = view_fixture::attribute_count + 1;
// Six whole days and 470 minutes in milliseconds: 518,400,000 + 28,200,000 = 546,600,000. Counted
// from the Unix epoch, which fell on a Thursday, six days on is a Wednesday.
constexpr std::int64_t wednesday_07_50 = 6 * 86'400'000LL + (7 * 60 + 50) * 60'000LL;
constexpr const char* function_clsid = "{92B433F5-556E-4A39-B674-D02213634CC4}";
constexpr const char* traffic_clsid = "{848AA108-2899-4830-9405-4B02AD3CD312}";

struct Arc
{
    double minutes;
};
using Csr_graph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, Arc>;

Gdb::Network_assignment assignment(const std::string& attribute, const std::string& source, std::int32_t direction,
    const char* clsid, std::vector<Gdb::Network_property> data)
{
    // Covers edge elements only; the data entries are written as value, type, name, so { "9",
    // "double", "Arg2ParameterNameOrConstantValue" } is a constant second argument of 9.
    Gdb::Network_assignment a;
    a.attribute_name = attribute;
    a.source_name = source;
    a.element_type = Gdb::edge_element;
    a.edge_direction = direction;
    a.evaluator_clsid = clsid;
    a.evaluator_data = std::move(data);
    return a;
}

// The view fixture's attributes and a travel time from historical traffic;
// Scale = Minutes · 1.5 and Slow = Minutes > 9, both directions.
Gdb::Transportation_network_definition grid_definition()
{
    Gdb::Transportation_network_definition d = view_fixture::definition();
    // Has to be the last attribute pushed, since travel_time assumes this position.
    d.attributes.push_back({ "TravelTime", Gdb::cost_usage, Gdb::double_data, Gdb::minutes_units, false, {} });
    // 450 minutes after midnight is 07:30, the time in the first field's name.
    d.traffic_data = { "DailyProfiles", 15, 450, "SpeedFactor_0730", "SpeedFactor_2345", "" };
    const std::vector<Gdb::Network_property> traffic_data { { "Minutes", "string", "WeekdayFallbackAttributeName" },
        { "Minutes", "string", "WeekendFallbackAttributeName" }, { "Minutes", "string", "TimeNeutralAttributeName" } };
    const std::vector<Gdb::Network_property> scaled { { "Minutes", "string", "Arg1AttributeNameOrConstantValue" },
        { "*", "string", "Operator" }, { "Factor", "string", "Arg2ParameterNameOrConstantValue" } };
    const std::vector<Gdb::Network_property> slow_data { { "Minutes", "string", "Arg1AttributeNameOrConstantValue" },
        { ">", "string", "Operator" }, { "9", "double", "Arg2ParameterNameOrConstantValue" } };
    // Traffic needs an assignment for each direction, because the two directions of an edge carry
    // minutes of their own.
    for (const std::int32_t direction : { Gdb::along_digitized, Gdb::against_digitized })
        d.assignments.push_back(assignment("TravelTime", "Streets", direction, traffic_clsid, traffic_data));
    d.assignments.push_back(assignment("Scale", "", Gdb::along_digitized, function_clsid, scaled));
    d.assignments.push_back(assignment("Slow", "", Gdb::along_digitized, function_clsid, slow_data));
    return d;
}

// Generates the grid once and stores it in two forms: index files opened as a network with a view
// over it, and a Boost graph of the arcs that no restriction closes. Every benchmark reads this
// one instance, and the pass over the view has to reproduce the graph's entries.
struct Fixture
{
    network_fixture::City city;
    std::shared_ptr<Gdb::Transportation_network> network;
    std::unique_ptr<Gdb::Transportation_network_view> view;
    std::unique_ptr<Csr_graph> csr;
    // This and the next member get their values before the constructor body runs, which passes
    // their addresses to the view.
    const std::vector<std::int32_t> restrictions { oneway, blocked, slow };
    // One-way edges prohibit; the fixture's definition only penalises them.
    const std::vector<Gdb::Attribute_parameter_value> parameters { { Gdb::Attribute_value::of_double(-1),
        "Restriction Usage", oneway } };
    std::int32_t edge_count = 0;
    // The number of entries a correct pass over all junctions returns; passes_agree checks both
    // sides against it.
    std::size_t allowed_arcs = 0;

    Fixture()
    {
        std::mt19937 random(165);
        std::uniform_real_distribution<double> travel(0.1, 12.0);
        std::bernoulli_distribution one_way(0.15);
        std::bernoulli_distribution closed(0.02);
        Network_description n;
        n.junction_count = side * side;
        // An inner junction has four neighbours, the most this grid produces.
        n.max_adjacency_records = 4;
        n.edge_restriction_attributes = { oneway, blocked };
        n.profile_count = 3;
        n.profile_scale_maximum = 1000;
        std::vector<double> along_minutes, against_minutes, oneway_along, oneway_against, blocked_along,
            blocked_against;
        std::vector<std::pair<std::size_t, std::size_t>> arcs;
        std::vector<Arc> weights;
        // Each junction contributes the edge to its right and the edge below, so no edge appears
        // twice: 2 · 708 · 707 = 1,001,112 in all.
        for (std::int32_t row = 0; row < side; ++row)
            for (std::int32_t column = 0; column < side; ++column)
                for (const auto& [r, c] : { std::pair { row, column + 1 }, { row + 1, column } }) {
                    // The last column has no right neighbour and the last row none below.
                    if (r >= side || c >= side)
                        continue;
                    // Junction ids run row by row from 1: the corner (0, 0) is 1, its right
                    // neighbour 2 and the one below it 709.
                    Network_description::Edge edge { row * side + column + 1, r * side + c + 1 };
                    const bool one = one_way(random);
                    // A one-way edge closes exactly one of its directions, picked by a coin toss;
                    // the toss is drawn only for one-way edges, so changing this expression shifts
                    // every later random value.
                    const bool along_closed = one && random() % 2;
                    const bool against_closed = one && !along_closed;
                    const bool along_blocked = closed(random);
                    const bool against_blocked = closed(random);
                    // Bits follow the order of edge_restriction_attributes: 1 for one-way, 2 for
                    // blocked, so a direction with both holds 3.
                    edge.along_restrictions = (along_closed ? 1u : 0u) | (along_blocked ? 2u : 0u);
                    edge.against_restrictions = (against_closed ? 1u : 0u) | (against_blocked ? 2u : 0u);
                    const double a = travel(random);
                    const double b = travel(random);
                    // Each direction becomes an arc only when no bit closes it. Slow does not
                    // count here: it makes an edge dearer but leaves it traversable, so the graph
                    // keeps slow arcs and weighs them in its pass.
                    if (edge.along_restrictions == 0) {
                        arcs.emplace_back(edge.from, edge.to);
                        weights.push_back({ a });
                    }
                    if (edge.against_restrictions == 0) {
                        arcs.emplace_back(edge.to, edge.from);
                        weights.push_back({ b });
                    }
                    // The vectors filled from here on stay parallel to n.edges: position e in each
                    // describes the edge with id e + 1.
                    n.edges.push_back(edge);
                    along_minutes.push_back(a);
                    against_minutes.push_back(b);
                    oneway_along.push_back(along_closed);
                    oneway_against.push_back(against_closed);
                    blocked_along.push_back(along_blocked);
                    blocked_against.push_back(against_blocked);
                }
        edge_count = static_cast<std::int32_t>(n.edges.size());
        allowed_arcs = arcs.size();
        n.edge_count = edge_count;
        n.junction_hierarchy_ranges = { { n.junction_count, 1 } };
        n.edge_hierarchy_ranges = { { edge_count, 1 } };
        // One source feature per edge; every junction a feature of its own.
        n.sources = { { 1, 1, edge_count }, { 0, 1, n.junction_count } };
        std::vector<std::int32_t> junction_slots(static_cast<std::size_t>(n.junction_count));
        std::vector<std::int32_t> junction_eids(static_cast<std::size_t>(n.junction_count));
        std::vector<std::int32_t> first_edges(static_cast<std::size_t>(edge_count));
        // The simplest possible mapping: slot j holds junction j + 1, as each junction is its own
        // feature.
        for (std::int32_t j = 0; j < n.junction_count; ++j) {
            junction_slots[j] = j;
            junction_eids[j] = j + 1;
        }
        for (std::int32_t e = 0; e < edge_count; ++e) {
            first_edges[e] = e + 1;
            // One chain per edge, holding just that edge and its two junctions.
            n.chains.push_back({ e, { { e + 1 } }, { n.edges[e].from, n.edges[e].to }, {} });
            // Traffic holds seconds where the weights hold minutes, hence the factor: 12 minutes
            // become 720. Each direction gets its own record.
            n.traffic.push_back({ e + 1, true, 60 * along_minutes[e], { 3 } });
            n.traffic.push_back({ e + 1, false, 60 * against_minutes[e], { 3 } });
        }
        n.sections[10] = Tallyform_test::int32_section(junction_slots);
        n.sections[11] = Tallyform_test::int32_section(junction_eids);
        n.sections[12] = Tallyform_test::int32_section(first_edges);
        // Fills every weight column with zeros first, so only the attributes that matter need
        // values below. There are two columns per attribute and eight more.
        const auto none = [](std::size_t count) {
            return std::vector<Weight_values>(
                2 * attribute_count + 8, Weight_values { 1, -1, std::vector<double>(count) });
        };
        n.edge_weights = none(static_cast<std::size_t>(edge_count));
        // Attribute a keeps its digitized direction in column 2a and the opposite one in 2a + 1:
        // minutes take columns 0 and 1, one-way 2 and 3, blocked 10 and 11.
        n.edge_weights[2 * minutes] = { 4, -1, along_minutes };
        n.edge_weights[2 * minutes + 1] = { 4, -1, against_minutes };
        n.edge_weights[2 * oneway] = { 1, -1, oneway_along };
        n.edge_weights[2 * oneway + 1] = { 1, -1, oneway_against };
        n.edge_weights[2 * blocked] = { 1, -1, blocked_along };
        n.edge_weights[2 * blocked + 1] = { 1, -1, blocked_against };
        // Stored slow flags, which the evaluator replaces.
        n.edge_weights[2 * slow] = { 1, -1, oneway_against };
        n.edge_weights[2 * slow + 1] = { 1, -1, oneway_along };
        n.junction_weights = none(static_cast<std::size_t>(n.junction_count));
        n.turn_weights = none(0);

        // The order from here matters: the definition goes into the catalog and the index files
        // onto disk before the network is opened by name, and the view needs the open network.
        city = network_fixture::make_city("view_bench", false);
        network_fixture::add_profile(*city.profiles, 1.0, 0.5, 1 / 1.2);
        const Gdb::Transportation_network_definition definition = grid_definition();
        city.database->catalog()->insert_item({ 7, definition.name() }, definition, nullptr);
        const std::string base = Gdb::network_index_base_path(city.path, definition.name());
        // The index files go into this directory, so it has to exist before they are written.
        std::filesystem::create_directories(std::filesystem::path(base).parent_path());
        Tallyform_test::write_network_index(n, base);
        network = Gdb::open_transportation_network(city.database, definition.name());
        view = std::make_unique<Gdb::Transportation_network_view>(network, 3, &restrictions, &parameters);
        // Arcs were appended in grid order, not grouped by source, and this constructor may read
        // them more than once, which vector iterators allow. One vertex more than there are
        // junctions lets ids from 1 serve as vertex numbers directly; vertex 0 stays without
        // edges. Weights follow the arcs position by position.
        csr = std::make_unique<Csr_graph>(boost::edges_are_unsorted_multi_pass, arcs.begin(), arcs.end(),
            weights.begin(), std::size_t(n.junction_count) + 1);
    }
};

Fixture& fixture()
{
    // Built on first use and never destroyed, so no teardown of the database and index runs at
    // exit.
    static Fixture& shared = *new Fixture;
    return shared;
}

// Count and summed factor-weighted minutes of the entries: the view reads
// each edge's minutes and its evaluated factor, the graph its weight map.
struct Pass_result
{
    std::size_t entries = 0;
    // Adds up factors, not minutes: 1 for an ordinary entry and 2 for a slow one, so entries of 4,
    // 9 and 10.5 minutes give 1 + 1 + 2 = 4. Sums of such whole numbers are exact in a double,
    // which lets passes_agree compare them with ==.
    double minutes = 0;
};

// Kept out of line so the pass is compiled by itself, not merged into the timing loop, and the
// same goes for the graph's pass. The caller owns the vector, so its capacity carries over from
// one junction to the next.
[[gnu::noinline]] Pass_result view_adjacencies_pass(
    Gdb::Transportation_network_view& view, std::vector<Gdb::Traversable_adjacency>& adjacencies)
{
    Pass_result result;
    for (std::int64_t j = 1; j <= view.junction_count(); ++j) {
        view.query_traversable_adjacencies(j, -1, -1, true, INT32_MAX, adjacencies);
        // Reads the whole vector after each query, so the count is right only if a query replaces
        // what the previous one left.
        for (const Gdb::Traversable_adjacency& a : adjacencies) {
            ++result.entries;
            result.minutes += a.edge_factor;
        }
    }
    return result;
}

[[gnu::noinline]] Pass_result csr_out_edges_pass(const Csr_graph& graph, std::vector<std::size_t>& targets)
{
    Pass_result result;
    // Starts at 1 because vertex 0 stands for no junction.
    for (std::size_t v = 1; v < boost::num_vertices(graph); ++v) {
        targets.clear();
        for (auto [it, end] = boost::out_edges(v, graph); it != end; ++it) {
            // Storing the targets makes the graph hand over a list per junction as the view does,
            // instead of merely counting.
            targets.push_back(boost::target(*it, graph));
            // Repeats the Slow rule of grid_definition, strictly more than 9; the two must change
            // together or the sums part.
            result.minutes += graph[*it].minutes > 9 ? 2 : 1;
        }
        result.entries += targets.size();
    }
    return result;
}

// Compares the entry count, the expected arc count and the factor sum. The stored slow flags are
// copies of the one-way flags, so a view that read them instead of asking the evaluator would give
// another sum. It also takes the shared view through one full pass, so what the view remembers of
// restrictions is in place before timing starts.
bool passes_agree()
{
    Fixture& f = fixture();
    std::vector<Gdb::Traversable_adjacency> adjacencies;
    std::vector<std::size_t> targets;
    const Pass_result ours = view_adjacencies_pass(*f.view, adjacencies);
    const Pass_result theirs = csr_out_edges_pass(*f.csr, targets);
    return ours.entries == theirs.entries && ours.entries == f.allowed_arcs && ours.minutes == theirs.minutes;
}

void view_query_traversable_adjacencies(benchmark::State& state)
{
    // Stands before the loop, so it is not timed, though it repeats each time the library enters
    // this function to settle on an iteration count.
    if (!passes_agree()) {
        state.SkipWithError("the view and the CSR graph disagree");
        return;
    }
    Fixture& f = fixture();
    std::vector<Gdb::Traversable_adjacency> adjacencies;
    for (auto _ : state)
        benchmark::DoNotOptimize(view_adjacencies_pass(*f.view, adjacencies).minutes);
    // Items are junctions, here and in the graph's benchmark, so their rates compare directly.
    state.SetItemsProcessed(state.iterations() * f.view->junction_count());
}
// No fixed iteration count or argument, so the reported name is the bare function name that main
// pairs with csr_out_edges.
BENCHMARK(view_query_traversable_adjacencies)->Unit(benchmark::kMillisecond);

void view_query_traversable_adjacencies_fresh_view(benchmark::State& state)
{
    Fixture& f = fixture();
    std::vector<Gdb::Traversable_adjacency> adjacencies;
    for (auto _ : state) {
        // Building the view is kept out of the measurement; only its first pass is timed, when
        // nothing about restrictions is remembered yet.
        state.PauseTiming();
        auto view = std::make_unique<Gdb::Transportation_network_view>(f.network, 3, &f.restrictions, &f.parameters);
        state.ResumeTiming();
        benchmark::DoNotOptimize(view_adjacencies_pass(*view, adjacencies).minutes);
        state.PauseTiming();
        // Destroys the view while the clock is stopped; left to the end of the scope, its release
        // would be timed.
        view.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * f.view->junction_count());
}
BENCHMARK(view_query_traversable_adjacencies_fresh_view)->Unit(benchmark::kMillisecond);

void csr_out_edges(benchmark::State& state)
{
    if (!passes_agree()) {
        state.SkipWithError("the view and the CSR graph disagree");
        return;
    }
    Fixture& f = fixture();
    std::vector<std::size_t> targets;
    for (auto _ : state)
        benchmark::DoNotOptimize(csr_out_edges_pass(*f.csr, targets).minutes);
    state.SetItemsProcessed(state.iterations() * f.view->junction_count());
}
BENCHMARK(csr_out_edges)->Unit(benchmark::kMillisecond);

// Takes the cost call as a template parameter so it can be inlined, leaving the three benchmarks
// below to differ in the lookup alone.
template <typename Cost>
void edge_costs(benchmark::State& state, Cost cost)
{
    Fixture& f = fixture();
    const std::int64_t eids = f.view->edge_eid_count();
    for (auto _ : state) {
        // The sum gives every call a result that is used, so the compiler cannot drop the loop.
        double sum = 0;
        for (std::int64_t eid = 1; eid <= eids; ++eid)
            sum += cost(*f.view, eid);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * eids);
}

void view_edge_cost_stored(benchmark::State& state)
{
    edge_costs(state,
        [](Gdb::Transportation_network_view& view, std::int64_t eid) { return view.get_edge_cost(eid, minutes); });
}
BENCHMARK(view_edge_cost_stored)->Unit(benchmark::kMillisecond);

void view_edge_cost_evaluated(benchmark::State& state)
{
    // Same loop as the stored case on the Scale attribute, so the difference between the two is
    // the price of the function evaluator.
    edge_costs(
        state, [](Gdb::Transportation_network_view& view, std::int64_t eid) { return view.get_edge_cost(eid, scale); });
}
BENCHMARK(view_edge_cost_evaluated)->Unit(benchmark::kMillisecond);

void view_edge_cost_traffic(benchmark::State& state)
{
    edge_costs(state, [](Gdb::Transportation_network_view& view, std::int64_t eid) {
        // The same moment for every edge, so each lookup asks for the same time of day.
        return view.get_edge_cost_at_time(eid, travel_time, wednesday_07_50, 0);
    });
}
BENCHMARK(view_edge_cost_traffic)->Unit(benchmark::kMillisecond);

std::size_t heap_in_use()
{
    // Specific to glibc: the bytes handed out by the allocator and not yet freed. Unlike the
    // resident size, it drops as soon as memory is freed, so a difference of two readings shows
    // what is still held.
    return mallinfo2().uordblks;
}

// The heap a view takes, built over the network the fixture opened; after
// one adjacency pass it includes what the view remembers of restrictions.
std::size_t view_bytes(const Fixture& f, const Gdb::Barrier_elements* barriers,
    const Gdb::Cost_adjustments* adjustments, bool after_pass = false)
{
    const std::size_t before = heap_in_use();
    auto view = std::make_unique<Gdb::Transportation_network_view>(
        f.network, 3, &f.restrictions, &f.parameters, barriers, adjustments);
    if (after_pass) {
        // Scoped to this block so the vector is freed before the second reading and only the
        // view's own growth is counted.
        std::vector<Gdb::Traversable_adjacency> adjacencies;
        benchmark::DoNotOptimize(view_adjacencies_pass(*view, adjacencies).entries);
    }
    const std::size_t after = heap_in_use();
    // Uses the view after the second reading, so it is still alive when the heap is read.
    benchmark::DoNotOptimize(view.get());
    return after - before;
}

void report_view_bytes()
{
    // Creates the fixture, if no benchmark has, before the first heap reading; the network and its
    // data therefore stay out of every figure.
    const Fixture& f = fixture();
    std::mt19937 random(10);
    std::uniform_int_distribution<std::int64_t> junction(1, f.network->schema().junction_count);
    // Directed edge ids: two for each edge, hence twice the edge count.
    std::uniform_int_distribution<std::int64_t> eid(1, 2 * std::int64_t { f.edge_count });
    std::uniform_real_distribution<double> position(0, 1);
    Gdb::Barrier_elements barriers;
    Gdb::Cost_adjustments adjustments;
    // 2,500 rounds with four kinds each give 10,000 barriers and 10,000 adjustments.
    for (int i = 0; i < 2500; ++i) {
        barriers.junctions.push_back(junction(random));
        barriers.edges.push_back(eid(random));
        // Braced lists are evaluated left to right, so the id is drawn before the position and the
        // sequence is the same with every compiler.
        barriers.edge_points.push_back({ eid(random), position(random) });
        double a = position(random);
        double b = position(random);
        // A range runs from its lower to its higher position, so the draws are put in order first.
        // The same bounds serve the adjustment range below, on an edge of its own.
        if (a > b)
            std::swap(a, b);
        barriers.edge_ranges.push_back({ eid(random), a, b });
        adjustments.junctions.push_back({ junction(random), minutes, Gdb::add_cost, 1 });
        adjustments.edges.push_back({ eid(random), { minutes, Gdb::scale_cost, 2 } });
        adjustments.edge_points.push_back({ eid(random), position(random), { minutes, Gdb::add_cost, 3 } });
        adjustments.edge_ranges.push_back({ { eid(random), a, b }, { minutes, Gdb::scale_cost, 1.5 } });
    }
    // Counts undirected edges, so each figure per edge covers both directions.
    const double edges = f.edge_count;
    // Each call builds and drops its own view, so the three figures do not add up on one another.
    const std::size_t bare = view_bytes(f, nullptr, nullptr);
    const std::size_t loaded = view_bytes(f, &barriers, &adjustments);
    const std::size_t passed = view_bytes(f, nullptr, nullptr, true);
    std::printf("\nview heap beyond the index: bare %.3f bytes per edge (%zu bytes); with 10^4 barriers and 10^4 "
                "adjustments %.3f bytes per edge (%zu bytes); bare after one adjacency pass %.3f bytes per edge "
                "(%zu bytes)\n",
        bare / edges, bare, loaded / edges, loaded, passed / edges, passed);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Names must match the registered functions exactly for the ratio to be formed.
    Ratio_reporter reporter({ { "view_query_traversable_adjacencies", "csr_out_edges" } }, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Runs after the timings and whatever the filter selected, so its extra views cannot disturb a
    // measurement.
    report_view_bytes();
    benchmark::Shutdown();
    return 0;
}
