// The legend reader against its floor: a legend reply of 2,000 items in 20
// sub-layers, each item with a 32 x 32 PNG swatch of its own colour, read
// into a LayerLegendInfoCollection, beside the same text parsed by
// QJsonDocument and every swatch decoded by QImage::loadFromData, which any
// reader must do; and the two parses alone. After the timings: the peak
// resident memory each side adds.

#include "core/json_to_variant.h"
#include "map/LayerLegendInfoCollection.h"

#include "support/Ratio_reporter.h"
#include "support/peak_memory.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using namespace VexaRuntimeQt;

namespace {

// Has to be a multiple of layer_count: legend_reply puts 2000 / 20 = 100 items in each sub-layer,
// and main compares the images decoded with item_count, so a remainder lost in the division would
// end the program with 1.
constexpr int item_count = 2000;
constexpr int layer_count = 20;

QString legend_reply()
{
    QJsonArray layers;
    for (int l = 0; l < layer_count; ++l) {
        QJsonArray items;
        for (int i = 0; i < item_count / layer_count; ++i) {
            // The item's number across all sub-layers, from which its label, url, value and swatch
            // derive: item 7 of sub-layer 3 is 3 * 100 + 7 = 307.
            const int n = l * (item_count / layer_count) + i;
            QImage swatch(32, 32, QImage::Format_ARGB32);
            // No two of the 2,000 items share a colour, since red and green together repeat only
            // after 251 * 253 items. Item 307 gets red 56, green 125 and blue 166.
            swatch.fill(qRgba(n % 251, (n * 7) % 253, (n * 13) % 255, 255));
            // One fully transparent pixel in an otherwise opaque swatch, at a place that moves
            // with n: (19, 9) for item 307.
            swatch.setPixel(n % 32, (n / 32) % 32, qRgba(0, 0, 0, 0));
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            swatch.save(&buffer, "PNG");
            items.append(QJsonObject { { "label", QStringLiteral("Class %1").arg(n) }, { "url", QString::number(n) },
                { "contentType", "image/png" }, { "imageData", QString::fromLatin1(png.toBase64()) },
                { "values", QJsonArray { QString::number(n) } } });
        }
        layers.append(QJsonObject { { "layerId", l }, { "layerName", QStringLiteral("Layer %1").arg(l) },
            { "layerType", "Feature Layer" }, { "minScale", 0 }, { "maxScale", 0 }, { "legend", items } });
    }
    return QString::fromUtf8(QJsonDocument(QJsonObject { { "layers", layers } }).toJson(QJsonDocument::Compact));
}

// Built on the first call and kept for the whole run. That first call is main's check, so making
// and encoding the 2,000 swatches falls in no timing and both sides read the same text.
const QString& reply()
{
    static const QString text = legend_reply();
    return text;
}

// Returns the number of sub-layers, not of items, so main expects 20. The collection lives and
// dies inside the call, which puts its destruction in the timing too.
int api_read()
{
    LayerLegendInfoCollection collection;
    collection.fromJson(reply(), QStringLiteral("http://127.0.0.1/MapServer"));
    return collection.layerLegendInfos().size();
}

int floor_read()
{
    // QJsonDocument takes UTF-8 while the reply is a QString, so the conversion is part of the
    // floor's cost.
    const QJsonDocument document = QJsonDocument::fromJson(reply().toUtf8());
    int images = 0;
    for (const QJsonValue& layer : document.object().value("layers").toArray()) {
        for (const QJsonValue& item : layer.toObject().value("legend").toArray()) {
            QImage image;
            // loadFromData returns whether the decoding succeeded, so the sum counts the decoded
            // swatches and reaches item_count when none fails.
            images += image.loadFromData(QByteArray::fromBase64(item.toObject().value("imageData").toString().toLatin1()));
        }
    }
    return images;
}

void legend_api(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(api_read());
}

void legend_floor(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(floor_read());
}

// The parses alone, to tell the reader's share from the decoding's.
void parse_variant_map(benchmark::State& state)
{
    // A fresh map in each iteration keeps entries of the previous parse out of the next; its
    // destruction is timed as well.
    for (auto _ : state) {
        QVariantMap map;
        benchmark::DoNotOptimize(json_to_variant_map(map, reply()));
    }
}

void parse_qjsondocument(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(reply().toUtf8()).isNull());
}

BENCHMARK(parse_qjsondocument)->Name("parse_qjsondocument")->Unit(benchmark::kMillisecond);
BENCHMARK(parse_variant_map)->Name("parse_variant_map")->Unit(benchmark::kMillisecond);
BENCHMARK(legend_floor)->Name("legend_floor")->Unit(benchmark::kMillisecond);
BENCHMARK(legend_api)->Name("legend_api")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Both sides read every swatch before anything is timed.
    if (api_read() != layer_count || floor_read() != item_count)
        return 1;
    benchmark::Initialize(&argc, argv);
    // These repeat the names given to the registrations above; a benchmark renamed there has to be
    // renamed here too.
    const std::vector<std::pair<std::string, std::string>> pairs { { "legend_floor", "legend_api" },
        { "parse_qjsondocument", "parse_variant_map" } };
    Ratio_reporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A QString holds 16-bit code units, hence size() * 2 bytes.
    std::printf("\npeak resident memory added (reply %.1f MiB of UTF-16 text)\n",
        double(reply().size() * 2) / (1 << 20));
    std::printf("  %-44s %8.1f MiB\n", "LayerLegendInfoCollection::fromJson",
        peak_mib([] { benchmark::DoNotOptimize(api_read()); }));
    std::printf("  %-44s %8.1f MiB\n", "QJsonDocument + QImage::loadFromData",
        peak_mib([] { benchmark::DoNotOptimize(floor_read()); }));
    return 0;
}
