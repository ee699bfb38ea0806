// QmlLocator::batchGeocode of 10,000 address maps beside the public
// Locator::batchGeocode of the same addresses already converted to text
// maps, each iteration waiting for the answer (the failure of a local locator
// without a file, the same on both sides); and QmlLocator::findResults of
// 1,000 held candidates beside the bare list of the public candidates.

#include "geometry/QmlSpatialReference.h"
#include "plugin/QmlUtils.h"
#include "routing/QmlLocalLocator.h"

#include "support/Ratio_reporter.h"
#include "tasks/LocalLocator.h"
#include "tasks/LocatorGeocodeResult.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaObject>

#include <memory>

namespace {

using VexaRuntimeQt::LocatorGeocodeResult;

QVariantList addressMaps()
{
    QVariantList addresses;
    addresses.reserve(10000);
    for (int i = 0; i < 10000; ++i)
        addresses << QVariantMap { { "Address", QStringLiteral("%1 Main St").arg(i) }, { "City", "Town" },
            { "House", i }, { "Unit", 0.5 * i } };
    return addresses;
}

template <typename Done>
void serveUntil(const Done& done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void qmlBatchGeocode(benchmark::State& state)
{
    const QVariantList addresses = addressMaps();
    QmlLocalLocator locator;
    QmlSpatialReference sr(VexaRuntimeQt::SpatialReference(4326), nullptr);
    int answers = 0;
    QObject::connect(&locator, &QmlLocator::batchGeocodeStatusChanged, [&] { ++answers; });
    for (auto _ : state) {
        const int before = answers;
        locator.batchGeocode(addresses, &sr);
        serveUntil([&] { return answers > before; });
    }
}

void publicBatchGeocode(benchmark::State& state)
{
    QList<QVariantMap> converted;
    for (const QVariant& address : addressMaps())
        converted << QmlLocator::textMap(address.toMap());
    VexaRuntimeQt::LocalLocator locator;
    const VexaRuntimeQt::SpatialReference sr(4326);
    int answers = 0;
    QObject::connect(&locator, &VexaRuntimeQt::Locator::batchGeocodeError, [&] { ++answers; });
    for (auto _ : state) {
        const int before = answers;
        locator.batchGeocode(converted, sr);
        serveUntil([&] { return answers > before; });
    }
}

QList<LocatorGeocodeResult*> candidates(int count)
{
    QList<LocatorGeocodeResult*> list;
    for (int i = 0; i < count; ++i) {
        auto* candidate = new LocatorGeocodeResult(nullptr);
        candidate->setAddress(QStringLiteral("%1 Main St, Town").arg(i));
        candidate->setScore(100 - i % 100);
        list << candidate;
    }
    return list;
}

void qmlFindResults(benchmark::State& state)
{
    QmlLocalLocator locator;
    // The completion slot takes the candidates as a find's answer would.
    QMetaObject::invokeMethod(&locator, "onFindComplete", Qt::DirectConnection,
        Q_ARG(QList<VexaRuntimeQt::LocatorGeocodeResult*>, candidates(1000)));
    for (auto _ : state) {
        const QVariantList results = locator.findResults();
        benchmark::DoNotOptimize(results.size());
        for (const QVariant& result : results)
            delete result.value<QObject*>();
    }
}

void bareCandidateList(benchmark::State& state)
{
    const QList<LocatorGeocodeResult*> held = candidates(1000);
    for (auto _ : state) {
        QVariantList results;
        results.reserve(held.size());
        for (LocatorGeocodeResult* candidate : held)
            results << QVariant::fromValue<QObject*>(candidate);
        benchmark::DoNotOptimize(results.size());
    }
    qDeleteAll(held);
}

} // namespace

BENCHMARK(qmlBatchGeocode)->Unit(benchmark::kMillisecond);
BENCHMARK(publicBatchGeocode)->Unit(benchmark::kMillisecond);
BENCHMARK(qmlFindResults)->Unit(benchmark::kMicrosecond);
BENCHMARK(bareCandidateList)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\nTerrix.Runtime*=false\ndefault.warning=false"));
    QmlUtils::registerTypes("Terrix.Velkit.Runtime");
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "qmlBatchGeocode", "publicBatchGeocode" }, { "qmlFindResults", "bareCandidateList" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
