// Symbol queries of a generated dictionary of 10^4 items beside bare
// sqlite3_step of the same look-ups. A feature names three components and
// one label rule; the bare side binds, steps, copies and resets for each of
// its six rows (three components, the rule, its text symbol and placement).
// Cold: every component is new to the dictionary, which also checks each
// content as CIM JSON, so the aim is only reported. Warm: the caches answer,
// the aim is a ratio of at least 1. Results as get_symbols calls per second.

#include "support/Ratio_reporter.h"

#include "cim_rasterizer/dictionary/Dictionary_data_provider.h"
#include "cim_rasterizer/dictionary/Rule_engine.h"
#include "cim_rasterizer/dictionary/Symbol_dictionary.h"
#include "cim_rasterizer/dictionary/rule_engine_registry.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

using namespace Vexa_runtimecore::Cim_rule_engine;

namespace {

// Must agree with the row counts written into the SQL below, which fills items 0 to 9999 and rules
// 0 to 99.
constexpr int item_count = 10000;
constexpr int rule_count = 100;

std::string key_of(int item)
{
    // Wraps at the end of the items, so a feature near the limit still names existing keys:
    // feature 9999 names k9999, k0 and k1.
    return "k" + std::to_string(item % item_count);
}

// The attribute "feature" (an int) names components f, f + 1 and f + 2 and
// the rule f mod 100.
class Sequence_rule_engine : public Rule_engine
{
public:
    std::vector<std::string> symbol_names(const Attributes& attributes) override
    {
        // The first attribute must exist and hold exactly an int; std::any_cast throws for any
        // other type. The benchmarks pass a single pair whose value is the int f.
        const int f = std::any_cast<int>(attributes.front().second);
        return { key_of(f), key_of(f + 1), key_of(f + 2) };
    }
    std::vector<std::string> label_rule_ids(const Attributes& attributes) override
    {
        // Feature 250 gives "r50", so 100 consecutive features go through all the rules once.
        return { "r" + std::to_string(std::any_cast<int>(attributes.front().second) % rule_count) };
    }
    // The names follow from the feature number alone, so this engine needs no data.
    void set_data_provider(std::shared_ptr<Dictionary_data_provider>) override { }
};

void run(sqlite3* database, const std::string& sql)
{
    // Aborts on an SQL error, so that no benchmark measures a partly filled database.
    if (sqlite3_exec(database, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        std::abort();
}

// <folder>/bench.dat, made once.
const std::string& dictionary_folder()
{
    // The static initializer runs on the first call, creates the database and registers the rule
    // engine; later calls return the same path. Anything that loads "bench" has to come through
    // here first.
    static const std::string folder = [] {
        std::string path = std::string(std::getenv("TMPDIR") != nullptr ? std::getenv("TMPDIR") : "/tmp")
            + "/dictionary_bench.XXXXXX";
        // mkdtemp replaces the six X characters in place and needs them at the end of the path, so
        // the slash is added afterwards.
        if (mkdtemp(path.data()) == nullptr)
            std::abort();
        path += "/";
        sqlite3* database = nullptr;
        sqlite3_open((path + "bench.dat").c_str(), &database);
        // The recursive queries generate the rows inside SQLite. Item i gets key k<i> and a marker
        // size of i % 20 + 1, so item 25 has size 6. Rows t and p have no key and are found by ID;
        // each label rule refers to both. The indexes on Key and ID keep the look-ups from
        // scanning the table.
        run(database,
            "CREATE TABLE ITEMS(ID TEXT, NAME TEXT, Key TEXT, CATEGORY TEXT, CLASS TEXT, TAGS TEXT, CONTENT TEXT);"
            "CREATE TABLE CLASSES(ID TEXT, NAME TEXT);"
            "CREATE TABLE LabelRules(ID TEXT, Symbol TEXT, Expression TEXT, Placement TEXT);"
            "CREATE TABLE DatabaseVersion(Version TEXT); INSERT INTO DatabaseVersion VALUES ('1');"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
            "INSERT INTO ITEMS(ID, NAME, Key, CONTENT) SELECT i, 'item' || i, 'k' || i, "
            "'{\"type\":\"CIMPointSymbol\",\"symbolLayers\":[{\"type\":\"CIMSimpleMarker\",\"size\":' || (i % 20 + 1) "
            "|| '}]}' FROM n;"
            "INSERT INTO ITEMS(ID, CONTENT) VALUES ('t', '{\"type\":\"CIMTextSymbol\",\"text\":\"t\"}'),"
            " ('p', '{\"featureType\":\"Point\"}');"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99) "
            "INSERT INTO LabelRules SELECT 'r' || i, 't', 'Unit [feature]', 'p' FROM n;"
            "CREATE INDEX items_key ON ITEMS(Key); CREATE INDEX items_id ON ITEMS(ID);"
            "CREATE INDEX items_name ON ITEMS(NAME); CREATE INDEX rules_id ON LabelRules(ID);");
        sqlite3_close(database);
        register_rule_engine("bench", [] { return std::make_shared<Sequence_rule_engine>(); });
        return path;
    }();
    return folder;
}

std::shared_ptr<Symbol_dictionary> fresh_dictionary()
{
    auto dictionary = std::make_shared<Symbol_dictionary>();
    // Evaluating the folder argument creates the database and registers "bench" before load itself
    // starts.
    if (!dictionary->load("bench", dictionary_folder()))
        std::abort();
    return dictionary;
}

void engine_get_symbols_warm(benchmark::State& state)
{
    const auto dictionary = fresh_dictionary();
    // One untimed pass names each item and each rule at least once, so the timed loop asks for
    // nothing new.
    for (int f = 0; f < item_count; ++f)
        dictionary->get_symbols({ { "feature", f } });
    int f = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dictionary->get_symbols({ { "feature", f } }));
        f = (f + 1) % item_count;
    }
    // kIsRate divides the count by the elapsed time. One iteration is one feature here and in the
    // bare SQLite loop, so the rates compare directly.
    state.counters["queries"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Features three apart, so that each names three components not read yet; a
// new dictionary once all are read.
void engine_get_symbols_cold(benchmark::State& state)
{
    auto dictionary = fresh_dictionary();
    int f = 0;
    for (auto _ : state) {
        if (f >= item_count) {
            // Loading a new dictionary and dropping the old one stay outside the timing. With
            // steps of 3, f runs from 0 to 9999, so each dictionary serves 3334 queries.
            state.PauseTiming();
            dictionary = fresh_dictionary();
            f = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(dictionary->get_symbols({ { "feature", f } }));
        f += 3;
    }
    state.counters["queries"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

// Runs one look-up on a prepared statement and returns a copy of the chosen column, or an empty
// string when no row matches. Parameters count from 1, columns from 0.
std::string step_text(sqlite3_stmt* statement, const std::string& value, int column = 0)
{
    sqlite3_bind_text(statement, 1, value.data(), int(value.size()), SQLITE_TRANSIENT);
    std::string text;
    if (sqlite3_step(statement) == SQLITE_ROW)
        text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // Resetting comes after the copy, because the column's text pointer is not valid beyond it,
    // and before the next call, because a statement that is still stepping cannot be bound again.
    sqlite3_reset(statement);
    return text;
}

void sqlite_step_lookups(benchmark::State& state)
{
    sqlite3* database = nullptr;
    sqlite3_open_v2((dictionary_folder() + "bench.dat").c_str(), &database, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* by_key = nullptr;
    sqlite3_stmt* by_id = nullptr;
    sqlite3_stmt* rule = nullptr;
    // The statements are prepared once, outside the loop, so that the timing holds binding,
    // stepping, copying and resetting but no SQL parsing.
    sqlite3_prepare_v2(database, "SELECT CONTENT FROM ITEMS WHERE Key = ?", -1, &by_key, nullptr);
    sqlite3_prepare_v2(database, "SELECT CONTENT FROM ITEMS WHERE ID = ?", -1, &by_id, nullptr);
    sqlite3_prepare_v2(
        database, "SELECT Symbol, Expression, Placement FROM LabelRules WHERE ID = ?", -1, &rule, nullptr);
    int f = 0;
    for (auto _ : state) {
        // Follows the sequence of the rule engine: feature 250 reads k250, k251 and k252, then
        // rule r50, then the fixed rows t and p that the rule names.
        for (int c = 0; c < 3; ++c)
            benchmark::DoNotOptimize(step_text(by_key, key_of(f + c)));
        const std::string rule_id = "r" + std::to_string(f % rule_count);
        // Column 1 is the rule's Expression; Symbol and Placement are selected too, but not
        // copied.
        benchmark::DoNotOptimize(step_text(rule, rule_id, 1));
        benchmark::DoNotOptimize(step_text(by_id, "t"));
        benchmark::DoNotOptimize(step_text(by_id, "p"));
        f = (f + 1) % item_count;
    }
    state.counters["queries"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    // Statements must be finalized first, as sqlite3_close refuses to close a connection that
    // still has some.
    sqlite3_finalize(by_key);
    sqlite3_finalize(by_id);
    sqlite3_finalize(rule);
    sqlite3_close(database);
}

} // namespace

BENCHMARK(engine_get_symbols_warm);
BENCHMARK(engine_get_symbols_cold);
BENCHMARK(sqlite_step_lookups);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Both engine benchmarks are set against the same SQLite loop. The strings must equal the
    // registered function names.
    Ratio_reporter reporter(std::vector<std::pair<std::string, std::string>> {
        { "engine_get_symbols_warm", "sqlite_step_lookups" },
        { "engine_get_symbols_cold", "sqlite_step_lookups" },
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // Runs after the benchmarks have closed their databases. If a filter skipped them all, this
    // call first creates the folder and then removes it.
    std::filesystem::remove_all(dictionary_folder());
    return 0;
}
