// 1,000 swatch requests through the image provider (a symbol image's URL, at
// its default 72 x 72, as an Image without a source size asks) beside 1,000
// direct Symbol::toImage calls on the same symbols, geometry, size and
// background (aim: overhead <= 10 %); 10,000 json writes of simple
// marker maps beside QJsonDocument parsing the same texts (reported: the
// write also turns the map into text and builds a symbol).

#include "core/QmlImageProvider.h"
#include "symbology/QmlSimpleMarkerSymbol.h"
#include "symbology/QmlSymbolImage.h"

#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QQmlContext>
#include <QQmlEngine>

#include <memory>
#include <vector>

namespace {

constexpr int kSymbols = 10;
constexpr int kRequests = 1000;
constexpr int kWrites = 10000;

QmlImageProvider* provider = nullptr;
std::vector<std::unique_ptr<QmlSimpleMarkerSymbol>> markers;
std::vector<QString> requestIds;
std::vector<VexaRuntimeQt::Geometry> geometries;
std::vector<QVariantMap> markerMaps;
std::vector<QByteArray> markerTexts;

void swatchesThroughProvider(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            QSize size;
            const QImage image = provider->requestImage(requestIds[size_t(i % kSymbols)], &size, QSize());
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}

void swatchesDirect(benchmark::State& state)
{
    QColor transparent;
    transparent.setRgb(0, 0, 0, 0);
    for (auto _ : state) {
        for (int i = 0; i < kRequests; ++i) {
            const size_t index = size_t(i % kSymbols);
            const QImage image = markers[index]->rtSymbol().toImage(geometries[index], 72, 72, transparent);
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}

void jsonWrites(benchmark::State& state)
{
    QmlSimpleMarkerSymbol marker;
    for (auto _ : state) {
        for (int i = 0; i < kWrites; ++i)
            marker.setJson(markerMaps[size_t(i % kSymbols)]);
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}

void jsonDocumentParse(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < kWrites; ++i) {
            const QJsonDocument document = QJsonDocument::fromJson(markerTexts[size_t(i % kSymbols)]);
            benchmark::DoNotOptimize(document.isObject());
        }
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}

} // namespace

BENCHMARK(swatchesThroughProvider)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(swatchesDirect)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(jsonWrites)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(jsonDocumentParse)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("Terrix.Runtime*=false\n*.debug=false"));
    QQmlEngine engine;
    provider = new QmlImageProvider;
    engine.addImageProvider(QmlImageProvider::providerId(), provider);

    const QString prefix = QStringLiteral("image://%1/").arg(QmlImageProvider::providerId());
    for (int i = 0; i < kSymbols; ++i) {
        auto marker = std::make_unique<QmlSimpleMarkerSymbol>();
        QQmlEngine::setContextForObject(marker.get(), engine.rootContext());
        marker->setColor(QColor::fromHsv(i * 30, 200, 220));
        marker->setSize(10 + i);
        marker->setStyle(static_cast<QmlEnums::SimpleMarkerSymbolStyle>(i % 6));
        QmlSymbolImage* image = marker->symbolImage();
        requestIds.push_back(image->url().toString().mid(prefix.size()));
        QSize size;
        if (provider->requestImage(requestIds.back(), &size, QSize(32, 32)).isNull())
            qFatal("The provider serves no swatch for %s", qPrintable(requestIds.back()));
        geometries.push_back(marker->defaultGeometry());
        markerMaps.push_back(marker->json());
        markerTexts.push_back(QJsonDocument::fromVariant(markerMaps.back()).toJson(QJsonDocument::Compact));
        markers.push_back(std::move(marker));
    }

    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter({ { "swatchesThroughProvider/real_time", "swatchesDirect/real_time" },
        { "jsonWrites/real_time", "jsonDocumentParse/real_time" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    markers.clear();
    return 0;
}
