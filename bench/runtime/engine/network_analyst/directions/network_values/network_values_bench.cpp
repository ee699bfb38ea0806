// The directions' network values over a generated leg of 10^4 elements in a
// real mobile geodatabase: street-name priming with two name fields (the
// source fields fetched in bulk by the traversal, then composed, deduped,
// ordered and smoothed) beside the same fields read by one bare SQLite
// SELECT ... WHERE OBJECTID IN (...); the signpost load of the leg beside
// its three statements run directly; and compiling every rule of the three
// built-in styles. Reports the ratios (peer time over engine time).

#include "support/Ratio_reporter.h"

#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/network_values/Directions_name_generator.h"
#include "network_analyst/directions/network_values/Signpost_cache.h"
#include "network_analyst/directions/rules/builtin_rules.h"
#include "network_analyst/network/Transportation_network.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace Na = Vexa_runtimecore::Network_analyst;

// Sizes the fixture, the traversal's total and the id lists of the bare statements. Those lists
// run from 1 to this count, so they rely on the Streets rows being numbered in the order the edges
// are written.
constexpr int element_count = 10'000;

// A straight leg of element_count edges, street names changing every 50
// edges and alternates every 70, and a signpost over three edges every 100.
std::string fixture_text()
{
    std::string junctions;
    std::string edges;
    std::string elements;
    std::string streets;
    std::string signposts;
    // One junction more than there are edges, because edge e runs from junction e to e + 1.
    // to_string prints six decimals, so the step of 1e-5 survives: k = 1 gives 0.000010. A step
    // below 1e-6 would collapse neighbouring junctions onto one point.
    for (int k = 0; k <= element_count; ++k)
        junctions += (k ? "," : "") + std::string("[0,") + std::to_string(k * 1e-5) + "]";
    for (int e = 1; e <= element_count; ++e) {
        // Integer division sets the name changes: edges 1 to 49 are Street 0, edges 50 to 99
        // Street 1, and edge 10'000 is Street 200. The alternates change at other edges, the first
        // at edge 70.
        edges += (e > 1 ? "," : "") + std::string("{\"from\":") + std::to_string(e) + ",\"to\":" + std::to_string(e + 1)
            + ",\"values\":{\"Minutes\":[1,1]},\"fields\":{\"Base\":\"Street " + std::to_string(e / 50)
            + "\",\"Suffix\":\"St\",\"AltBase\":\"Way " + std::to_string(e / 70) + "\"}}";
        // Edge e gets the id 2e - 1, so edges 1, 2 and 3 become 1, 3 and 5. The element ends at
        // the edge's far junction, e + 1.
        elements += (e > 1 ? "," : "") + std::string("{\"edge_eid\":") + std::to_string(2 * e - 1)
            + ",\"junction_eid\":" + std::to_string(e + 1)
            + ",\"from_position\":0,\"to_position\":1,\"edge_costs\":[1]}";
    }
    // The bound keeps the third edge inside the leg: s = 99 ends at edge 9'903, while s = 100
    // would need edge 10'003. That makes 99 signposts and 297 street rows.
    for (int s = 1; s * 100 + 3 <= element_count; ++s) {
        for (int q = 1; q <= 3; ++q)
            streets += (streets.empty() ? "" : ",") + std::string("{\"SignpostID\":") + std::to_string(s)
                + ",\"Sequence\":" + std::to_string(q) + ",\"EdgeFCID\":\"$table_id:Streets\",\"EdgeFID\":"
                + std::to_string(s * 100 + q) + ",\"EdgeFrmPos\":0.0,\"EdgeToPos\":1.0}";
        // Written in the same pass as the street rows, so the row at position s is the one their
        // SignpostID s refers to.
        signposts += (signposts.empty() ? "" : ",") + std::string("{\"ExitName\":\"") + std::to_string(s)
            + "A\",\"Branch0\":\"I-" + std::to_string(s) + "\",\"Branch0Dir\":\"N\",\"Toward0\":\"Town\"}";
    }
    // Joins the parts into one document. The first street name entry pairs Base with Suffix and
    // the second holds AltBase alone, beside the two name attributes the generator is built with.
    return "{\"fields\":{\"Streets\":{\"Base\":8,\"Suffix\":8,\"AltBase\":8}},"
           "\"street_name_fields\":{\"Streets\":[{\"street_name\":\"Base\",\"suffix_type\":\"Suffix\"},"
           "{\"street_name\":\"AltBase\"}]},"
           "\"signposts\":{\"feature_class\":\"Signposts\",\"streets_table\":\"Signposts_Streets\"},"
           "\"junctions\":["
        + junctions + "],\"edges\":[" + edges
        + "],\"tables\":[{\"name\":\"Signposts_Streets\",\"fields\":{\"SignpostID\":3,\"Sequence\":2,\"EdgeFCID\":2,"
          "\"EdgeFID\":3,\"EdgeFrmPos\":6,\"EdgeToPos\":6},\"rows\":["
        + streets
        + "]},{\"name\":\"Signposts\",\"fields\":{\"ExitName\":8,\"Branch0\":8,\"Branch0Dir\":8,\"Toward0\":8},"
          "\"rows\":["
        + signposts + "]}],\"route\":{\"elements\":[" + elements + "]}}";
}

// The loaded leg and what the benchmarks run on it. The route is loaded first because the
// generator takes its source directions and the signpost cache opens its network.
struct Leg
{
    Leg()
    {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "network_values_bench.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before load_route reads it.
        std::ofstream(path) << fixture_text();
        route = fixture_route::load_route("network_values_bench", path.string());
        const auto& sources = route->streets.network->definition().directions.source_directions;
        generator = Na::build_name_generator({ { "NAME", "", "", Na::Attribute_origin::network },
                                                 { "ALT_NAME", "", "", Na::Attribute_origin::network } },
            sources, nullptr);
        signposts.open(route->streets.network);
        database_path = route->streets.city.path;
    }

    // A fresh traversal of the leg's elements, whose source queries fetch
    // the name fields.
    std::unique_ptr<Na::Traversal_result> traversal() const
    {
        // Copies the elements, registers the source object of each one, and then runs the queries,
        // which need the registered ids to know what to fetch. The single value passed matches the
        // single cost name given to reset and is the leg's total: 10'000 edges at cost 1.
        auto fresh = std::make_unique<Na::Traversal_result>(*route->view->view);
        fresh->reset({ "Minutes" });
        fresh->elements = route->traversal->elements;
        for (const Na::Traversal_element& element : fresh->elements)
            fresh->add_traversed_source_object({ element.edge_source.source_index, element.edge_source.object_id });
        fresh->run_source_queries({ static_cast<double>(element_count) });
        return fresh;
    }

    // Declared first and so destroyed last, after the generator and the signpost cache that were
    // set up from it.
    std::unique_ptr<fixture_route::Loaded_route> route;
    std::unique_ptr<Na::Directions_name_generator> generator;
    Na::Signpost_cache signposts;
    std::string database_path;
};

Leg& leg()
{
    // Built on the first call. The benchmarks that use it call it before their loops, so writing
    // and loading the fixture is not timed.
    static Leg instance;
    return instance;
}

// id_list(1, 3) gives 1,2,3. When first is greater than last the text is empty, which SQLite
// accepts between the parentheses of IN as a list that matches nothing.
std::string id_list(int first, int last)
{
    std::string text;
    for (int id = first; id <= last; ++id)
        text += (id > first ? "," : "") + std::to_string(id);
    return text;
}

// Every row of the statement, each column read as text.
std::size_t read_all(sqlite3* database, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    // Aborts on a statement that does not compile, for instance after a renamed column, instead of
    // timing a read of nothing.
    if (sqlite3_prepare_v2(database, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        std::abort();
    std::size_t bytes = 0;
    // Asking for a column's byte count makes SQLite convert a number to text first, so numeric
    // columns cost a conversion as well. The total is returned to give the caller a result to
    // keep.
    while (sqlite3_step(statement) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(statement); ++c)
            bytes += static_cast<std::size_t>(sqlite3_column_bytes(statement, c));
    sqlite3_finalize(statement);
    return bytes;
}

void street_names_prime(benchmark::State& state)
{
    Leg& l = leg();
    for (auto _ : state) {
        // A new traversal in each iteration makes the name fields come from the database again.
        // Copying the elements and registering their objects is part of the time too. It must
        // outlive the context, which holds a bare pointer to it.
        const auto traversal = l.traversal();
        Na::Evaluation_context context;
        context.traversal = traversal.get();
        l.generator->prime(context);
        benchmark::DoNotOptimize(l.generator->element_names(element_count / 2, 0));
    }
}
BENCHMARK(street_names_prime)->Unit(benchmark::kMillisecond);

// The same names from values the traversal fetched already: the share of the
// composing, deduplicating and smoothing.
void street_names_from_fetched_values(benchmark::State& state)
{
    // The context points at the route's own traversal and is set once, so building a traversal and
    // running its queries stay out of the loop.
    Leg& l = leg();
    Na::Evaluation_context context;
    context.traversal = l.route->traversal.get();
    for (auto _ : state) {
        l.generator->prime(context);
        benchmark::DoNotOptimize(l.generator->element_names(element_count / 2, 0));
    }
}
BENCHMARK(street_names_from_fetched_values)->Unit(benchmark::kMillisecond);

void bare_select_names(benchmark::State& state)
{
    sqlite3* database = nullptr;
    sqlite3_open_v2(leg().database_path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    // The id list is joined once, outside the loop. read_all prepares the statement on each call,
    // so parsing the 10'000 ids is timed.
    const std::string sql = "SELECT ObjectID, Shape, Base, Suffix, AltBase FROM Streets WHERE ObjectID IN ("
        + id_list(1, element_count) + ")";
    for (auto _ : state)
        benchmark::DoNotOptimize(read_all(database, sql));
    sqlite3_close(database);
}
BENCHMARK(bare_select_names)->Unit(benchmark::kMillisecond);

void signpost_load(benchmark::State& state)
{
    Leg& l = leg();
    for (auto _ : state) {
        l.signposts.set_traversal(*l.route->traversal);
        // Element 101, counted from zero, runs over edge 102, the middle one of signpost 1's edges
        // 101 to 103.
        benchmark::DoNotOptimize(l.signposts.signpost_texts(101));
    }
}
BENCHMARK(signpost_load)->Unit(benchmark::kMillisecond);

void bare_signpost_statements(benchmark::State& state)
{
    sqlite3* database = nullptr;
    sqlite3_open_v2(leg().database_path.c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    const std::string table = std::to_string(leg().route->streets.network->get_table_id_for_source(0));
    std::string tables;
    // Repeats the one table id for each element. Duplicates in an IN list add no rows, only text
    // to parse.
    for (int e = 0; e < element_count; ++e)
        tables += (e ? "," : "") + table;
    // (10'000 - 3) / 100 = 99, the number of signposts the fixture loop writes. Change the two
    // together.
    const int signposts = (element_count - 3) / 100;
    // The unary plus leaves the value as it is but keeps SQLite from using an index for the
    // EdgeFCID term, so an index can serve the EdgeFID list. This statement finds rows by edge,
    // the next one by signpost id, and the last one reads the signposts themselves.
    const std::string w1 = "SELECT * FROM Signposts_Streets WHERE EdgeFID IN (" + id_list(1, element_count)
        + ") AND +EdgeFCID IN (" + tables + ")";
    const std::string w2 = "SELECT * FROM Signposts_Streets WHERE SignpostID IN (" + id_list(1, signposts) + ")";
    const std::string w3 = "SELECT * FROM Signposts WHERE OBJECTID IN (" + id_list(1, signposts) + ")";
    for (auto _ : state)
        benchmark::DoNotOptimize(read_all(database, w1) + read_all(database, w2) + read_all(database, w3));
    sqlite3_close(database);
}
BENCHMARK(bare_signpost_statements)->Unit(benchmark::kMillisecond);

void compile_builtin_rules(benchmark::State& state)
{
    // Gathers the texts of the facts and rules of the styles before the loop, so that the loop is
    // left with compiling.
    std::vector<std::string> rules;
    for (const auto& style : builtin_rules::styles()) {
        for (const auto& fact : style->facts)
            rules.push_back(fact.rule);
        for (const std::string& rule : builtin_rules::rules_of(*style))
            rules.push_back(rule);
    }
    builtin_rules::Style_evaluators evaluators;
    for (const char* fact :
        { "AzimuthChange", "NameChanged", "TurnAzimuth", "BorderCrossing", "EnterFerry", "ExitFerry" })
        evaluators.add(fact, 0);
    std::size_t compiled = 0;
    for (auto _ : state) {
        for (const std::string& rule : rules) {
            if (rule.empty())
                continue;
            // Adds one for each rule that compiled. The sum goes to DoNotOptimize after the loop,
            // which keeps the calls from being dropped.
            compiled += Na::compile_rule(rule, evaluators.list) != nullptr;
        }
    }
    state.counters["rules"] = static_cast<double>(rules.size());
    benchmark::DoNotOptimize(compiled);
}
BENCHMARK(compile_builtin_rules)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Pairs each engine benchmark with its bare statements by registered name. The other two
    // benchmarks have no peer and so appear in no pair.
    Ratio_reporter reporter(
        { { "street_names_prime", "bare_select_names" }, { "signpost_load", "bare_signpost_statements" } },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
