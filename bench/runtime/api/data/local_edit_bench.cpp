// Edits of a local geodatabase table through the public table, beside the
// engine's own add_row and update_row in one transaction; and the change
// lists after many edits. Each run edits a fresh copy of a generated file.

#include "data/Geodatabase.h"
#include "data/GeodatabaseFeatureTable.h"
#include "data/GeodatabaseFeatureTableIterator.h"
#include "features/Feature.h"
#include "geometry/Point.h"

#include "common/json/JSON_object.h"
#include "geodatabase/values/Row_value.h"
#include "geometry/model/Point.h"
#include "map_renderer/features/Data_source.h"
#include "map_renderer/features/Feature_cache.h"
#include "map_renderer/features/Feature_source.h"
#include "map_renderer/features/Transaction.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace VexaRuntimeQt;
namespace Mr = Vexa_runtimecore::Map_renderer;
namespace Gdb = Vexa_runtimecore::Geodatabase;

namespace {

// Times adds and updates made through GeodatabaseFeatureTable against the same number made with
// add_row and update_row on the engine's feature source, and then the reading of change lists.
// template_of generates one geodatabase per row count and tracking flag, and fresh_copy puts a
// copy of it at one fixed path. As that path is shared, a run has to close its geodatabase or
// cache before the next copy is made. In the edit benchmarks the copying, opening and closing
// happen while the clock is paused.
const char* const layer = R"({"id":0,"name":"Sites","type":"Feature Layer","geometryType":"vexaGeometryPoint",
"objectIdField":"OBJECTID","capabilities":"Create,Delete,Query,Update,Editing",
"extent":{"xmin":0,"ymin":0,"xmax":100,"ymax":100,"spatialReference":{"wkid":4326}},"fields":[
{"name":"OBJECTID","alias":"OBJECTID","type":"vexaFieldTypeOID"},
{"name":"NAME","alias":"Name","type":"vexaFieldTypeString","length":50},
{"name":"STATUS","alias":"Status","type":"vexaFieldTypeInteger"}]})";

QTemporaryDir* folder()
{
    // Made on the first call and kept until the program ends, when the directory is removed with
    // the files in it.
    static QTemporaryDir scratch;
    return &scratch;
}

// A file of `rows` sites, made once; runs edit copies of it.
const QString& template_of(int rows, bool tracked)
{
    // References into a std::map survive later insertions, so a path returned for one key stays
    // valid while others are added.
    static std::map<std::pair<int, bool>, QString> files;
    // Tracked and untracked files of one size differ, so the flag is part of the key and of the
    // file name: 10000 rows with tracking give sites_10000_1.geodatabase.
    const auto key = std::make_pair(rows, tracked);
    auto found = files.find(key);
    if (found != files.end())
        return found->second;
    const QString path
        = QDir(folder()->path()).filePath(QStringLiteral("sites_%1_%2.geodatabase").arg(rows).arg(int(tracked)));
    {
        // The inner block lets go of the source and the cache before the path is handed out for
        // copying.
        auto cache = Mr::Feature_cache::create(path.toStdString(), false);
        auto source = cache->add_feature_source(std::make_shared<Vexa_runtimecore::Common::JSON_object>(layer), 0);
        Mr::Feature_cache::Transaction transaction(*cache);
        for (int i = 0; i < rows; ++i) {
            // Row 250 becomes the point (50, 28) with NAME "site 250" and STATUS 2.
            source->add_row(
                { { "SHAPE", Gdb::Row_value(std::make_shared<Vexa_runtimecore::Geometry::Point>(i % 100, i % 37)) },
                    { "NAME", Gdb::Row_value(std::string("site ") + std::to_string(i)) },
                    { "STATUS", Gdb::Row_value(std::int32_t(i % 4)) } },
                true);
        }
        transaction.commit();
        // Tracking is switched on only after the generated rows are committed.
        if (tracked)
            source->set_change_tracked(true, "service", 0);
    }
    return files.emplace(key, path).first->second;
}

// Gives each run an unedited file, so one run's edits never reach the next. The first call for a
// size also generates the template, which is why callers keep it out of the timed part.
QString fresh_copy(int rows, bool tracked = false)
{
    const QString copy = QDir(folder()->path()).filePath(QStringLiteral("run.geodatabase"));
    // QFile::copy does not overwrite an existing file, so the copy of the run before has to go
    // first.
    QFile::remove(copy);
    QFile::copy(template_of(rows, tracked), copy);
    return copy;
}

// Makes the features on the heap, with values in the pattern the engine benchmarks use: feature 5
// is the point (5, 5) with NAME "new 5" and STATUS 1.
QList<Feature*> new_features(int count)
{
    QList<Feature*> features;
    for (int i = 0; i < count; ++i) {
        features.append(new Feature(Point(i % 100, i % 37, SpatialReference(4326)),
            { { QStringLiteral("NAME"), QStringLiteral("new %1").arg(i) }, { QStringLiteral("STATUS"), i % 4 } }));
    }
    return features;
}

// Starts each iteration from the zero-row template, so the table has its fields but no rows, and
// times addFeatures alone.
void api_add_features(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto geodatabase = std::make_unique<Geodatabase>(fresh_copy(0));
        GeodatabaseFeatureTable* table = geodatabase->geodatabaseFeatureTables().first();
        const QList<Feature*> features = new_features(count);
        state.ResumeTiming();
        const QList<qint64> ids = table->addFeatures(features);
        state.PauseTiming();
        // Expects one id per feature, with -1 for one that was not added; a run that wrote fewer
        // rows would otherwise pass for a faster one.
        if (ids.size() != count || ids.contains(-1))
            state.SkipWithError("not added");
        geodatabase.reset();
        state.ResumeTiming();
    }
}

// Writes the same points, names and states as api_add_features, but builds the Row_value entries
// inside the timed loop.
void engine_add_rows(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto cache = Mr::Feature_cache::open(fresh_copy(0).toStdString(), false);
        auto source = cache->feature_sources().front();
        state.ResumeTiming();
        // One transaction spans all the rows, and its commit is timed with them, so the cost of
        // writing them out is not left aside.
        Mr::Feature_cache::Transaction transaction(*cache);
        for (int i = 0; i < count; ++i) {
            benchmark::DoNotOptimize(source->add_row(
                { { "SHAPE", Gdb::Row_value(std::make_shared<Vexa_runtimecore::Geometry::Point>(i % 100, i % 37)) },
                    { "NAME", Gdb::Row_value("new " + std::to_string(i)) },
                    { "STATUS", Gdb::Row_value(std::int32_t(i % 4)) } },
                false));
        }
        transaction.commit();
        state.PauseTiming();
        source.reset();
        cache.reset();
        state.ResumeTiming();
    }
}

// Uses a template of count rows, since the ids 1 to count must all exist; it relies on object ids
// running from 1 in the generated file.
void api_update_features(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto geodatabase = std::make_unique<Geodatabase>(fresh_copy(count));
        GeodatabaseFeatureTable* table = geodatabase->geodatabaseFeatureTables().first();
        const QList<Feature*> features = new_features(count);
        QList<qint64> ids;
        for (int i = 1; i <= count; ++i)
            ids.append(i);
        state.ResumeTiming();
        const bool updated = table->updateFeatures(ids, features);
        state.PauseTiming();
        if (!updated)
            state.SkipWithError("not updated");
        qDeleteAll(features);
        geodatabase.reset();
        state.ResumeTiming();
    }
}

// Updates the same ids as api_update_features with values shifted by one: row 1 becomes "new 1"
// here and is passed with "new 0" there. The amount of work has to match, not the values.
void engine_update_rows(benchmark::State& state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto cache = Mr::Feature_cache::open(fresh_copy(count).toStdString(), false);
        auto source = cache->feature_sources().front();
        state.ResumeTiming();
        Mr::Feature_cache::Transaction transaction(*cache);
        for (int i = 1; i <= count; ++i) {
            source->update_row(i,
                { { "SHAPE", Gdb::Row_value(std::make_shared<Vexa_runtimecore::Geometry::Point>(i % 100, i % 37)) },
                    { "NAME", Gdb::Row_value("new " + std::to_string(i)) },
                    { "STATUS", Gdb::Row_value(std::int32_t(i % 4)) } });
        }
        transaction.commit();
        state.PauseTiming();
        source.reset();
        cache.reset();
        state.ResumeTiming();
    }
}

// After 10k updates and 10k additions since the synchronisation. The
// engine's replica moment is the cache's creation, so the generated rows
// and the updated ones count among the added.
void api_change_lists(benchmark::State& state)
{
    const int count = int(state.range(0));
    const QString path = fresh_copy(count, true);
    // Opened and edited once, ahead of the loop; the iterations only read the lists, so each meets
    // the same edits.
    auto geodatabase = std::make_unique<Geodatabase>(path);
    GeodatabaseFeatureTable* table = geodatabase->geodatabaseFeatureTables().first();
    QList<qint64> ids;
    for (int i = 1; i <= count; ++i)
        ids.append(i);
    const QList<Feature*> changes = new_features(count);
    // Updates the generated rows first, then adds as many new ones. If either step fails the lists
    // would have the wrong size, so the benchmark ends before any timing.
    if (!table->updateFeatures(ids, changes) || table->addFeatures(new_features(count)).contains(-1)) {
        state.SkipWithError("not edited");
        return;
    }
    for (auto _ : state) {
        GeodatabaseFeatureTableIterator* added = table->addedFeatures();
        GeodatabaseFeatureTableIterator* updated = table->updatedFeatures();
        // A null list of additions is an error, while a null list of updates is counted as zero
        // below.
        if (!added)
            state.SkipWithError("no additions listed");
        state.counters["added"] = added ? added->featureIds().size() : 0;
        state.counters["updated"] = updated ? updated->featureIds().size() : 0;
        benchmark::DoNotOptimize(table->deletedFeatures());
        delete added;
        delete updated;
    }
    qDeleteAll(changes);
}

} // namespace

// Function and argument form the reported name, such as api_add_features/10000. The main in
// local_query_bench.cpp pairs benchmarks by these names, so a rename here has to be repeated
// there.
BENCHMARK(api_add_features)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_add_rows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(api_update_features)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(engine_update_rows)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(api_change_lists)->Arg(10000)->Unit(benchmark::kMillisecond);
