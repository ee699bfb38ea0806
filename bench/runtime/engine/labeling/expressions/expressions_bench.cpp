// Where clauses and label expressions beside their peers on the same rows.
// - Where_clause::matches over 10^5 rows for five clause shapes (comparison,
//   AND/OR, BETWEEN, IN of 20, LIKE with two "%") beside SQLite stepping
//   SELECT id FROM t WHERE <clause> over the same rows in memory (aim at
//   least 1: the tree has no statement machinery).
// - Label_expression_::evaluate of [A] CONCAT " " CONCAT ROUND([B], 2) beside
//   snprintf of the same text (reported).

#include "support/Ratio_reporter.h"

#include "labeling/expressions/Label_expression_.h"
#include "labeling/expressions/Where_clause.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace Labeling = Vexa_runtimecore::Labeling;
using Vexa_runtimecore::Map_renderer::Variant;

namespace {

constexpr int row_count = 100000;

// The same text goes to both parsers, so a clause must be valid in both. The index is the
// benchmark argument: a new shape also needs the DenseRange bounds and the loop in main extended.
// In the second clause AND binds tighter than OR, and as every s has six letters, s = 'abc' is
// never true and merely costs a comparison.
const char* const clause_texts[] = {
    "n > 50",
    "n > 10 AND r < 50 OR s = 'abc'",
    "n BETWEEN 20 AND 80",
    "n IN (1, 4, 9, 16, 25, 36, 49, 64, 81, 100, 3, 7, 11, 13, 17, 19, 23, 29, 31, 37)",
    "s LIKE '%ab%'",
};

struct Row
{
    double n;
    double r;
    std::string s;
};

// Made once from a fixed seed, so both sides see the same rows. n is a whole number from 0 to 100,
// r runs from 0 to 50 in halves, and s is six letters from a to d.
const std::vector<Row>& rows()
{
    static const std::vector<Row> made = [] {
        std::mt19937 random(150);
        std::uniform_int_distribution<int> whole(0, 100);
        std::uniform_int_distribution<int> letter(0, 3);
        std::vector<Row> out;
        for (int i = 0; i < row_count; ++i) {
            std::string s;
            for (int k = 0; k < 6; ++k)
                s.push_back("abcd"[letter(random)]);
            out.push_back({ double(whole(random)), whole(random) * 0.5, s });
        }
        return out;
    }();
    return made;
}

// The rows are converted ahead of time, so engine_where_clause measures matching and not the
// building of maps.
const std::vector<Labeling::Attribute_map>& attribute_maps()
{
    static const std::vector<Labeling::Attribute_map> maps = [] {
        std::vector<Labeling::Attribute_map> out;
        for (const Row& row : rows())
            out.push_back({ { "n", Variant(row.n) }, { "r", Variant(row.r) }, { "s", Variant(row.s) } });
        return out;
    }();
    return maps;
}

sqlite3* database()
{
    static sqlite3* db = [] {
        sqlite3* handle = nullptr;
        sqlite3_open(":memory:", &handle);
        // SQLite's LIKE ignores the case of ASCII letters by default; this makes it compare them
        // exactly.
        sqlite3_exec(handle, "PRAGMA case_sensitive_like = ON", nullptr, nullptr, nullptr);
        sqlite3_exec(
            handle, "CREATE TABLE t (id INTEGER PRIMARY KEY, n REAL, r REAL, s TEXT)", nullptr, nullptr, nullptr);
        // One transaction around all inserts; otherwise each of the 10^5 would be a transaction of
        // its own.
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(handle, "INSERT INTO t VALUES (?, ?, ?, ?)", -1, &insert, nullptr);
        int id = 0;
        for (const Row& row : rows()) {
            sqlite3_bind_int(insert, 1, ++id);
            sqlite3_bind_double(insert, 2, row.n);
            sqlite3_bind_double(insert, 3, row.r);
            // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does not
            // depend on the row's string.
            sqlite3_bind_text(insert, 4, row.s.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            // A stepped statement has to be reset before new values can be bound to it.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        return handle;
    }();
    return db;
}

void engine_where_clause(benchmark::State& state)
{
    Labeling::Where_clause clause;
    clause.set_text(clause_texts[state.range(0)]);
    // Fetched before the loop, so the first call's building of the maps is not timed.
    const auto& maps = attribute_maps();
    for (auto _ : state) {
        int selected = 0;
        for (const auto& attributes : maps)
            selected += clause.matches(attributes);
        benchmark::DoNotOptimize(selected);
    }
    // Counts the rows tested, not the rows selected, on both sides, so the rates compare whatever
    // share a clause selects.
    state.SetItemsProcessed(state.iterations() * row_count);
}

void sqlite_select(benchmark::State& state)
{
    sqlite3_stmt* statement = nullptr;
    const std::string sql = std::string("SELECT id FROM t WHERE ") + clause_texts[state.range(0)];
    // Prepared once outside the loop, as the engine's clause text is set once. The call to
    // database() also fills the table here, ahead of the timing.
    sqlite3_prepare_v2(database(), sql.c_str(), -1, &statement, nullptr);
    for (auto _ : state) {
        int selected = 0;
        // Each step runs on to the next matching row; any result other than SQLITE_ROW ends the
        // count. The reset below rewinds the statement for the next iteration.
        while (sqlite3_step(statement) == SQLITE_ROW)
            ++selected;
        sqlite3_reset(statement);
        benchmark::DoNotOptimize(selected);
    }
    sqlite3_finalize(statement);
    state.SetItemsProcessed(state.iterations() * row_count);
}

void engine_label_expression(benchmark::State& state)
{
    Labeling::Label_expression_ expression;
    expression.set_text("[A] CONCAT \" \" CONCAT ROUND([B], 2)");
    const Labeling::Attribute_map attributes { { "A", Variant("Main St") }, { "B", Variant(12.3456) } };
    for (auto _ : state)
        benchmark::DoNotOptimize(expression.evaluate(attributes));
}

void snprintf_label(benchmark::State& state)
{
    const std::string a = "Main St";
    const double b = 12.3456;
    for (auto _ : state) {
        char buffer[64];
        // Gives "Main St 12.35", and the returned size, 13, leaves out the terminating zero. That
        // fits the 64 bytes, so the string can be built from exactly that many characters.
        const int size = std::snprintf(buffer, sizeof buffer, "%s %.2f", a.c_str(), b);
        std::string text(buffer, static_cast<std::size_t>(size));
        benchmark::DoNotOptimize(text);
    }
}

} // namespace

// DenseRange runs the benchmark for 0 to 4 and appends the argument to its name, as in
// "engine_where_clause/3".
BENCHMARK(engine_where_clause)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(sqlite_select)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_label_expression);
BENCHMARK(snprintf_label);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::printf("Where clauses aim at least 1 beside SQLite; the label expression is reported.\n");
    std::vector<std::pair<std::string, std::string>> pairs;
    // Pairs the two sides shape by shape under the names DenseRange produces.
    for (int shape = 0; shape < 5; ++shape)
        pairs.emplace_back("engine_where_clause/" + std::to_string(shape), "sqlite_select/" + std::to_string(shape));
    pairs.emplace_back("engine_label_expression", "snprintf_label");
    Ratio_reporter reporter(pairs, Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
