// The service feature layer: a mode result of 10k point features merged into
// a layer holding 10k graphics of which half are selected (the result's
// object ids are the drawn ones, so the selection carries over), beside the
// same adds, removals and selections made directly on the engine's
// Graphics_container (the API's overhead, aimed at 10 % at most); and the
// query round trip of 2,000 features from the portal stand-in to drawn
// graphics, beside the query task's execute alone (report).

#include "layers/TerrixFeatureLayer.h"
#include "layers/Terrix_feature_layer_impl.h"

#include "features/FeatureSet.h"
#include "features/Graphic.h"
#include "geometry/Point.h"
#include "query/QueryTask.h"
#include "symbology/SimpleMarkerSymbol.h"

#include "StandInControl.h"
#include "TestPortalServer.h"
#include "support/Ratio_reporter.h"
#include "support/settle_heap.h"

#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphics_layers/Graphics_container.h"
#include "map_renderer/graphics_layers/Graphics_layer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>
#include <unordered_set>
#include <vector>

using namespace VexaRuntimeQt;

namespace {

namespace mr = Vexa_runtimecore::Map_renderer;

constexpr int count = 10000;

Graphic* point(qint64 object_id)
{
    static const SimpleMarkerSymbol symbol(Qt::red, 6, SimpleMarkerSymbolStyleCircle);
    return new Graphic(Point(double(object_id % 100), double(object_id / 100)), symbol,
        { { QStringLiteral("OBJECTID"), object_id },
            { QStringLiteral("NAME"), QStringLiteral("n%1").arg(object_id) } });
}

// The stand-in with 2,000 points in the layer the round trips ask.
struct Round_trip_service
{
    Round_trip_service()
    {
        QJsonArray rows;
        for (int i = 0; i < 2000; ++i)
            rows.append(
                QJsonObject { { "attributes", QJsonObject { { "NAME", QStringLiteral("p%1").arg(i) }, { "POP", i } } },
                    { "geometry", QJsonObject { { "x", (i % 100) * 0.1 }, { "y", (i / 100) * 0.1 } } } });
        const QJsonObject command { { "load",
            QJsonObject { { "service", "Sites" }, { "layer", 1 }, { "features", rows } } } };
        StandInControl::send(server.httpUrl(QStringLiteral("/_server/featureservice")), "POST",
            QJsonDocument(command).toJson(QJsonDocument::Compact));
    }
    QString url() const
    {
        return server.httpUrl(QStringLiteral("/server/rest/services/Sites/FeatureServer/1")).toString();
    }
    TestPortalServer server;
};

Round_trip_service& service()
{
    static Round_trip_service made;
    return made;
}

// A service layer (read from the stand-in, in snapshot mode outside a map:
// it queries nothing by itself) holding `count` graphics, every other one
// selected.
struct Drawn_layer
{
    Drawn_layer()
        : layer(service().url())
    {
        layer.setOperationMode(QueryModeSnapshot);
        layer.initialize();
    }
    Terrix_feature_layer_impl* impl() const { return layer.feature_implementation(); }
    void fill()
    {
        impl()->remove_all_graphics();
        QList<Graphic*> graphics;
        for (int i = 0; i < count; ++i)
            graphics.append(point(i));
        const QList<qint64> ids = impl()->add_graphics(graphics);
        QList<qint64> selected;
        for (int i = 0; i < ids.size(); i += 2)
            selected.append(ids[i]);
        impl()->select_graphics(selected, false);
    }
    TerrixFeatureLayer layer;
};

FeatureSet* result_set()
{
    auto* set = new FeatureSet(nullptr);
    QList<Graphic*> features;
    for (int i = 0; i < count; ++i) {
        Graphic* feature = point(i);
        feature->setParent(set);
        features.append(feature);
    }
    set->setFeatures(features);
    return set;
}

void api_merge(benchmark::State& state)
{
    Drawn_layer drawn;
    for (auto _ : state) {
        state.PauseTiming();
        drawn.fill();
        std::unique_ptr<FeatureSet> set(result_set());
        settle_heap();
        state.ResumeTiming();
        drawn.impl()->merge_features(set.get(), true);
        state.PauseTiming();
        set.reset();
        settle_heap();
        state.ResumeTiming();
    }
    state.counters["drawn"] = drawn.impl()->graphic_count();
    state.counters["selected"] = drawn.impl()->selected_ids().size();
}

// The same work on the container: the selected object ids read, the result
// added in one batch, its formerly selected graphics selected, the old
// graphics removed. The container holds the old engine graphics alone, so
// removing them frees them, as the API side's removal frees them with the
// public objects it owns (which it deletes too).
void engine_merge(benchmark::State& state)
{
    auto layer = mr::Graphics_layer::create(nullptr, 1);
    const std::vector<std::shared_ptr<Vexa_runtimecore::Geometry::Spatial_reference>> accepted;
    layer->initialize(nullptr, &accepted, nullptr);
    mr::Graphics_container& container = *layer;
    for (auto _ : state) {
        state.PauseTiming();
        container.remove_all_graphics();
        std::vector<std::shared_ptr<mr::Graphic>> before;
        for (int i = 0; i < count; ++i) {
            const std::unique_ptr<Graphic> object(point(i));
            before.push_back(object->engine_graphic());
        }
        std::int32_t first = 0;
        std::int32_t last = 0;
        container.add_graphics(before, first, last);
        before.clear();
        std::vector<std::int32_t> half;
        for (std::int32_t id = first; id <= last; id += 2)
            half.push_back(id);
        container.select_graphics(half, false);
        std::unique_ptr<FeatureSet> set(result_set());
        settle_heap();
        state.ResumeTiming();
        std::unordered_set<std::int64_t> selected;
        for (const std::int32_t id : container.selected_graphic_ids()) {
            const auto value = container.graphic_attribute(id, "OBJECTID");
            selected.insert(value.to_int64());
        }
        const std::vector<std::int32_t> old = container.graphic_ids();
        std::vector<std::shared_ptr<mr::Graphic>> added;
        std::vector<bool> was_selected;
        for (Graphic* feature : set->features()) {
            const qint64 object_id = feature->attributeValue(QStringLiteral("OBJECTID")).toLongLong();
            added.push_back(feature->engine_graphic());
            was_selected.push_back(selected.count(object_id) != 0);
        }
        container.add_graphics(added, first, last);
        std::vector<std::int32_t> taken;
        for (std::size_t i = 0; i < was_selected.size(); ++i)
            if (was_selected[i])
                taken.push_back(first + std::int32_t(i));
        container.select_graphics(taken, false);
        container.remove_graphics(old);
        state.PauseTiming();
        set.reset();
        settle_heap();
        state.ResumeTiming();
    }
    state.counters["drawn"] = double(container.graphic_count());
}

void api_query_round_trip(benchmark::State& state)
{
    TerrixFeatureLayer layer(service().url());
    layer.setOperationMode(QueryModeSnapshot);
    layer.initialize();
    FeatureSet* received = nullptr;
    QObject::connect(
        &layer, &TerrixFeatureLayer::queryFeaturesComplete, [&received](FeatureSet* set) { received = set; });
    for (auto _ : state) {
        layer.queryFeatures(Query());
        const QDeadlineTimer deadline(60000);
        while (!received && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        state.PauseTiming();
        if (!received)
            state.SkipWithError("no result");
        delete std::exchange(received, nullptr);
        layer.clearFeatures();
        state.ResumeTiming();
    }
}

// The first half of a round trip: the query task's blocking execute.
void query_task_execute(benchmark::State& state)
{
    QueryTask task(service().url(), nullptr);
    Query query;
    query.setOutFields({ QStringLiteral("*") });
    for (auto _ : state) {
        std::unique_ptr<FeatureSet> set(task.execute(query));
        benchmark::DoNotOptimize(set.get());
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::RegisterBenchmark("api_merge", api_merge)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("engine_merge", engine_merge)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("api_query_round_trip", api_query_round_trip)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("query_task_execute", query_task_execute)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "api_merge", "engine_merge" }, { "api_query_round_trip", "query_task_execute" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
