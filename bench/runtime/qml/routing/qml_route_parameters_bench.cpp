// The REST map of OnlineRouteTaskParameters whose stops are 1,000
// StopGraphic objects (through the QML wrappers: NAFeaturesAsFeature filled
// by setFeatures, the parameters' json read) beside the public parameters'
// map of the same stops built without QML. The QML side adds only the
// wrappers' forwarding (aim: overhead <= 10 %, public time / QML time
// >= 0.91).

#include "routing/QmlNAFeaturesAsFeature.h"
#include "routing/QmlOnlineRouteTaskParameters.h"
#include "routing/QmlStopGraphic.h"

#include "geometry/Point.h"
#include "routing/NAFeaturesAsFeature.h"
#include "routing/OnlineRouteTaskParameters.h"
#include "routing/StopGraphic.h"

#include "support/Ratio_reporter.h"

#include <QCoreApplication>
#include <QVariantList>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int stop_count = 1000;

VexaRuntimeQt::Point stop_point(int i)
{
    return VexaRuntimeQt::Point(-117.1 + i * 1e-4, 34.05 + (i % 37) * 1e-4, VexaRuntimeQt::SpatialReference(4326));
}

struct Qml_side
{
    QmlOnlineRouteTaskParameters parameters;
    QmlNAFeaturesAsFeature stops;
    std::vector<std::unique_ptr<QmlStopGraphic>> graphics;

    Qml_side()
    {
        QVariantList list;
        for (int i = 0; i < stop_count; ++i) {
            graphics.push_back(std::make_unique<QmlStopGraphic>());
            QmlStopGraphic* stop = graphics.back().get();
            stop->stopGraphic()->setGeometry(stop_point(i));
            stop->setName(QStringLiteral("Stop %1").arg(i));
            stop->setSequence(i + 1);
            list.append(QVariant::fromValue<QObject*>(stop));
        }
        stops.setFeatures(list);
        parameters.setStops(&stops);
        parameters.setReturnDirections(true);
    }
};

struct Public_side
{
    VexaRuntimeQt::OnlineRouteTaskParameters parameters;
    VexaRuntimeQt::NAFeaturesAsFeature stops;

    Public_side()
    {
        QList<VexaRuntimeQt::Graphic*> graphics;
        for (int i = 0; i < stop_count; ++i) {
            auto* stop = new VexaRuntimeQt::StopGraphic(stop_point(i), &stops);
            stop->setName(QStringLiteral("Stop %1").arg(i));
            stop->setSequence(i + 1);
            graphics.append(stop);
        }
        stops.setFeatures(graphics);
        parameters.setStops(&stops);
        parameters.setReturnDirections(true);
    }
};

void qml_online_route_json(benchmark::State& state)
{
    static Qml_side side;
    for (auto _ : state)
        benchmark::DoNotOptimize(side.parameters.json());
}
BENCHMARK(qml_online_route_json)->Unit(benchmark::kMillisecond);

void public_online_route_json(benchmark::State& state)
{
    static Public_side side;
    for (auto _ : state)
        benchmark::DoNotOptimize(side.parameters.json());
}
BENCHMARK(public_online_route_json)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Both sides must give the same request.
    if (Qml_side().parameters.json() != Public_side().parameters.json())
        return 2;
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "qml_online_route_json", "public_online_route_json" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
