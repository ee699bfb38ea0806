// Local geodatabase queries through the public table, beside the engine's
// cursor walk and the SQLite C API over the same file.

#include "data/FeatureQueryIterator.h"
#include "data/FeatureResult.h"
#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTable.h"
#include "features/Feature.h"
#include "features/Query.h"

#include "common/json/JSON_object.h"
#include "geodatabase/tables/Query_filter.h"
#include "geodatabase/values/Bound_row_value.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/model/Point.h"
#include "map_renderer/features/Data_source.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"

#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <string>

using namespace VexaRuntimeQt;
namespace Mr = Vexa_runtimecore::Map_renderer;
namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

// Times reading every row of a generated point table in three ways: through the public table, with
// the engine's Row_cursor and with plain SQLite statements, once for ids alone and once for whole
// features. file_of generates each file on first use, and all benchmarks of that size then read
// the same one. Each walk counts its rows and reports an error unless the count equals the
// benchmark's argument, so a query that fails or stops early is not taken for a fast one. main
// supplies the temporary directory and the application object the event loops need, then compares
// results in pairs, among them pairs from local_edit_bench.cpp.
const char* const layer = R"({"id":0,"name":"Parcels","type":"Feature Layer","geometryType":"vexaGeometryPoint",
"objectIdField":"OBJECTID","capabilities":"Query,Editing",
"extent":{"xmin":0,"ymin":0,"xmax":100,"ymax":100,"spatialReference":{"wkid":4326}},"fields":[
{"name":"OBJECTID","alias":"OBJECTID","type":"vexaFieldTypeOID"},
{"name":"NAME","alias":"Name","type":"vexaFieldTypeString","length":50},
{"name":"STATUS","alias":"Status","type":"vexaFieldTypeInteger"},
{"name":"AREA","alias":"Area","type":"vexaFieldTypeDouble"}]})";

// Matches every generated row, as STATUS is i % 4 and so 0 to 3, yet still makes each reader
// evaluate a condition. The SQLite benchmarks spell the same condition out in their own text, so
// the two have to change together.
const char* const where = "STATUS >= 0";

// Points at a directory owned by main, set before any benchmark runs; file_of uses it without a
// check.
QTemporaryDir* folder = nullptr;

// One file per row count, made once.
const QString& file_of(int rows)
{
    static std::map<int, QString> files;
    auto found = files.find(rows);
    if (found != files.end())
        return found->second;
    const QString path = QDir(folder->path()).filePath(QStringLiteral("parcels_%1.geodatabase").arg(rows));
    {
        // The cache and the source end with this block, so the file is complete and let go of
        // before a benchmark opens it.
        auto cache = Mr::Feature_cache::create(path.toStdString(), false);
        auto source = cache->add_feature_source(std::make_shared<Vexa_runtimecore::Common::JSON_object>(layer), 0);
        for (int i = 0; i < rows; ++i) {
            // Row 250 becomes the point (50, 28) with NAME "parcel 250", STATUS 2 and AREA 83.33.
            source->add_row(
                { { "SHAPE", Gdb::Row_value(std::make_shared<Vexa_runtimecore::Geometry::Point>(i % 100, i % 37)) },
                    { "NAME", Gdb::Row_value(std::string("parcel ") + std::to_string(i)) },
                    { "STATUS", Gdb::Row_value(std::int32_t(i % 4)) }, { "AREA", Gdb::Row_value(double(i) / 3.0) } },
                true);
        }
    }
    return files.emplace(rows, path).first->second;
}

// Bytes the heap hands out now, in every arena (the query runs in a pool
// thread).
std::size_t heap_in_use()
{
    // glibc goes through the free lists of its arenas to work this out, so a call is not free; the
    // walks that use it call it sparingly.
    return mallinfo2().uordblks;
}

// The most a walk held above what was in use before it, per row: a walk
// that keeps its features grows to the end, a cursor holds one row.
void report_peak_bytes_per_row(benchmark::State& state, std::size_t before, std::size_t peak)
{
    // The comparison keeps the unsigned subtraction from wrapping: a peak below the start gives 0,
    // not a huge number. With 10,000 rows, a start of 1,000,000 and a peak of 3,500,000 bytes the
    // counter shows 250.
    state.counters["peak_bytes_per_row"] = double(peak > before ? peak - before : 0) / double(state.range(0));
}

Query all_rows()
{
    Query query;
    query.setWhere(QString::fromLatin1(where));
    return query;
}

// Opens the geodatabase once outside the loop, so opening is not timed, and asks for the ids with
// a call that returns them directly, with no event loop.
void api_query_ids(benchmark::State& state)
{
    Geodatabase geodatabase(file_of(int(state.range(0))));
    GeodatabaseFeatureTable* table = geodatabase.geodatabaseFeatureTables().first();
    const Query query = all_rows();
    for (auto _ : state) {
        const QList<qint64> ids = table->queryIdsNow(query);
        if (ids.size() != state.range(0))
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(ids.size());
    }
}

void engine_cursor_ids(benchmark::State& state)
{
    auto cache = Mr::Feature_cache::open(file_of(int(state.range(0))).toStdString(), false);
    auto source = cache->feature_sources().front();
    for (auto _ : state) {
        Gdb::Query_filter filter;
        filter.set_where_clause(std::string("(") + where + ")");
        // Asks for the id column alone, as the SQLite peer does, so names and shapes are not part
        // of this comparison.
        filter.set_subfields("OBJECTID");
        Gdb::Row_cursor cursor = source->query(filter);
        std::int64_t count = 0;
        std::int64_t sum = 0;
        while (cursor->next_row()) {
            // The sum gives every id a use, so the compiler cannot drop the reads.
            sum += cursor->get_object_id();
            ++count;
        }
        if (count != state.range(0))
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(sum);
    }
}

// The lower bound for the id queries: the same condition over the same file with no geodatabase
// code between. Preparing and finalizing are inside the loop, just as the engine's peer builds its
// filter and cursor each time.
void sqlite_ids(benchmark::State& state)
{
    sqlite3* database = nullptr;
    sqlite3_open_v2(file_of(int(state.range(0))).toUtf8().constData(), &database, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        // The table is named after the layer's "name", Parcels. If preparing fails the statement
        // stays null, stepping it returns an error instead of SQLITE_ROW, and the zero count is
        // reported below.
        sqlite3_prepare_v2(database, "select OBJECTID from Parcels where STATUS >= 0", -1, &statement, nullptr);
        std::int64_t count = 0;
        std::int64_t sum = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            sum += sqlite3_column_int64(statement, 0);
            ++count;
        }
        sqlite3_finalize(statement);
        if (count != state.range(0))
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(sum);
    }
    sqlite3_close(database);
}

// Times a whole asynchronous query: the request, the wait for its signal and a walk that reads one
// attribute of each feature. The heap is read before the request and after the walk; as both
// figures are overwritten, the counter shows the last iteration.
void api_query_features(benchmark::State& state)
{
    Geodatabase geodatabase(file_of(int(state.range(0))));
    GeodatabaseFeatureTable* table = geodatabase.geodatabaseFeatureTables().first();
    const Query query = all_rows();
    std::size_t before = 0;
    std::size_t peak = 0;
    for (auto _ : state) {
        before = heap_in_use();
        FeatureResult* result = nullptr;
        QEventLoop loop;
        // The loop is the connection's context object, so the connection ends with it at the close
        // of the iteration, and a later answer cannot reach these locals. It is made before the
        // query starts, so the signal cannot be missed.
        QObject::connect(table, &FeatureTable::queryFeaturesComplete, &loop, [&](FeatureResult* answer) {
            result = answer;
            loop.quit();
        });
        table->queryFeatures(query);
        loop.exec();
        // Takes ownership of the result, which is freed at the end of the iteration, before the
        // next one reads its starting heap figure.
        std::unique_ptr<FeatureResult> owned(result);
        auto* features = static_cast<FeatureQueryIterator*>(owned->iterator());
        std::int64_t count = 0;
        while (Feature* feature = features->next()) {
            benchmark::DoNotOptimize(feature->attributeValue(QStringLiteral("NAME")));
            ++count;
        }
        // The features live as long as the result: the most is held here.
        peak = heap_in_use();
        if (count != state.range(0))
            state.SkipWithError("wrong count");
    }
    report_peak_bytes_per_row(state, before, peak);
}

// Reads all four columns of each row, the geometry included, through typed getters that follow the
// layer's field types, so a changed field type needs its getter changed here.
void engine_cursor_features(benchmark::State& state)
{
    auto cache = Mr::Feature_cache::open(file_of(int(state.range(0))).toStdString(), false);
    auto source = cache->feature_sources().front();
    std::size_t before = 0;
    std::size_t peak = 0;
    for (auto _ : state) {
        before = heap_in_use();
        // Starting from the figure before the walk lets std::max work from the first look on.
        peak = before;
        Gdb::Query_filter filter;
        filter.set_where_clause(std::string("(") + where + ")");
        Gdb::Row_cursor cursor = source->query(filter);
        std::int64_t count = 0;
        while (cursor->next_row()) {
            benchmark::DoNotOptimize(cursor->bound_value("SHAPE").get_geometry());
            benchmark::DoNotOptimize(cursor->bound_value("NAME").get_string());
            benchmark::DoNotOptimize(cursor->bound_value("STATUS").get_int32());
            benchmark::DoNotOptimize(cursor->bound_value("AREA").get_double());
            // A few looks at the heap along the walk, not one per row.
            if (++count % 4096 == 0)
                peak = std::max(peak, heap_in_use());
        }
        // Taken while the cursor still exists, so what it holds is counted, and needed for walks
        // shorter than 4096 rows, which have no look on the way.
        peak = std::max(peak, heap_in_use());
        if (count != state.range(0))
            state.SkipWithError("wrong count");
    }
    report_peak_bytes_per_row(state, before, peak);
}

void sqlite_features(benchmark::State& state)
{
    sqlite3* database = nullptr;
    sqlite3_open_v2(file_of(int(state.range(0))).toUtf8().constData(), &database, SQLITE_OPEN_READONLY, nullptr);
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(database, "select OBJECTID, SHAPE, NAME, STATUS, AREA from Parcels where STATUS >= 0", -1,
            &statement, nullptr);
        std::int64_t count = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // Column numbers follow the select list, where 0 is OBJECTID. The shape is fetched as
            // its stored bytes and not decoded, while the engine's peer asks for a geometry.
            benchmark::DoNotOptimize(sqlite3_column_blob(statement, 1));
            benchmark::DoNotOptimize(sqlite3_column_text(statement, 2));
            benchmark::DoNotOptimize(sqlite3_column_int(statement, 3));
            benchmark::DoNotOptimize(sqlite3_column_double(statement, 4));
            ++count;
        }
        sqlite3_finalize(statement);
        if (count != state.range(0))
            state.SkipWithError("wrong count");
    }
    sqlite3_close(database);
}

// Walks an answer from its end to its start. The result again arrives through a signal and a local
// event loop, but here the rows come from a distinct query over two fields.
void api_cursor_reverse(benchmark::State& state)
{
    Geodatabase geodatabase(file_of(int(state.range(0))));
    GeodatabaseFeatureTable* table = geodatabase.geodatabaseFeatureTables().first();
    Query query = all_rows();
    query.setOutFields({ QStringLiteral("OBJECTID"), QStringLiteral("NAME") });
    // OBJECTID is among the fields and differs in every row, so no rows fall together and the
    // count must still equal the argument.
    query.setReturnDistinctValues(true);
    for (auto _ : state) {
        FeatureResult* result = nullptr;
        QEventLoop loop;
        QObject::connect(table, &FeatureTable::queryFeaturesComplete, &loop, [&](FeatureResult* answer) {
            result = answer;
            loop.quit();
        });
        table->queryFeatures(query);
        loop.exec();
        std::unique_ptr<FeatureResult> owned(result);
        auto* rows = static_cast<FeatureQueryIterator*>(owned->iterator());
        // Puts the position behind the last row, so the first previous() gives the last row and
        // the walk covers them all.
        rows->toBack();
        std::int64_t count = 0;
        while (rows->previous())
            ++count;
        if (count != state.range(0))
            state.SkipWithError("wrong count");
    }
}

} // namespace

BENCHMARK(api_query_ids)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_cursor_ids)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(sqlite_ids)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(api_query_features)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_cursor_features)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(sqlite_features)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// A single iteration at the smaller size; it is in none of the pairs in main.
BENCHMARK(api_cursor_reverse)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    QTemporaryDir scratch;
    // Must be set before the benchmarks run, as they generate their files here. The directory and
    // the files go when main returns.
    folder = &scratch;
    benchmark::Initialize(&argc, argv);
    // CPU time: each pair is one thread's work.
    Ratio_reporter reporter(
        {
            { "api_query_ids/100000", "engine_cursor_ids/100000" },
            { "api_query_features/100000", "engine_cursor_features/100000" },
            { "api_query_features/100000", "sqlite_features/100000" },
            { "api_add_features/10000", "engine_add_rows/10000" },
            { "api_update_features/10000", "engine_update_rows/10000" },
        },
        Ratio_reporter::Clock::cpu);
    // Files are generated on first use in here, during a benchmark's setup and ahead of its timed
    // loop.
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
