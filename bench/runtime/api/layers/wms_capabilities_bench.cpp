// The WMS capabilities reader beside its peer: a generated 1.3.0 document of
// 10^4 Layer elements (about 5 MB) read by Wms_capabilities_reader::read,
// beside QDomDocument::setContent of the same text (the peer, which builds a
// tree the reader never makes: aim peer / ours >= 1) and a bare
// QXmlStreamReader token loop over it (the floor, reported). Throughput in
// MB/s of UTF-8 text; after the timings, the peak resident memory each adds.

#include "layers/Wms_capabilities_reader.h"
#include "layers/Wms_layer_info_internal_impl.h"

#include "support/Ratio_reporter.h"
#include "support/peak_memory.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using namespace VexaRuntimeQt;

namespace {

// Keep this a multiple of ten: the document groups its layers by ten, and main expects exactly
// layer_count / 10 groups under the root.
constexpr int layer_count = 10000;

QString generated_document()
{
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><WMS_Capabilities version=\"1.3.0\" "
        "xmlns=\"http://www.opengis.net/wms\" xmlns:xlink=\"http://www.w3.org/1999/xlink\"><Service><Name>WMS</Name>"
        "</Service><Capability><Layer><Title>Root</Title><CRS>CRS:84</CRS><CRS>EPSG:4326</CRS><CRS>EPSG:3857</CRS>"
        "<EX_GeographicBoundingBox><westBoundLongitude>-180</westBoundLongitude><eastBoundLongitude>180"
        "</eastBoundLongitude><southBoundLatitude>-85</southBoundLatitude><northBoundLatitude>85"
        "</northBoundLatitude></EX_GeographicBoundingBox>");
    // Groups of ten layers under a named parent each.
    for (int i = 0; i < layer_count; ++i) {
        // Layer i with i % 10 == 0 opens a group and stays open, while the nine after it close at
        // once and so nest inside it. Layer 0 holds layers 1 to 9; layer 10 first closes layer 0,
        // then opens beside it.
        const bool group = i % 10 == 0;
        if (group && i > 0)
            xml += QStringLiteral("</Layer>");
        // Each box is ten degrees wide and stays on the globe: i = 299 gives 129 to 139, and i =
        // 300 starts again at -170. WMS 1.3.0 puts latitude first for EPSG:4326, so the longitudes
        // go into miny and maxy.
        xml += QStringLiteral(
            "<Layer queryable=\"1\"><Name>layer_%1</Name><Title>Layer %1</Title>"
            "<CRS>EPSG:4326</CRS><EX_GeographicBoundingBox><westBoundLongitude>%2</westBoundLongitude>"
            "<eastBoundLongitude>%3</eastBoundLongitude><southBoundLatitude>-10</southBoundLatitude>"
            "<northBoundLatitude>10</northBoundLatitude></EX_GeographicBoundingBox>"
            "<BoundingBox CRS=\"EPSG:4326\" minx=\"-10\" miny=\"%2\" maxx=\"10\" maxy=\"%3\"/>"
            "<Style><LegendURL><Format>image/png</Format>"
            "<OnlineResource xlink:type=\"simple\" xlink:href=\"http://127.0.0.1/legend?layer=layer_%1\"/>"
            "</LegendURL></Style>")
                   .arg(i)
                   .arg(-170 + i % 300)
                   .arg(-160 + i % 300);
        if (!group)
            xml += QStringLiteral("</Layer>");
    }
    // The first closing tag ends the last group, which no later group has closed; the second ends
    // the root layer.
    xml += QStringLiteral("</Layer></Layer></Capability></WMS_Capabilities>");
    return xml;
}

const QString& document()
{
    // Built on the first call, which main makes before the timings, so no benchmark pays for
    // generating the text.
    static const QString text = generated_document();
    return text;
}

double megabytes()
{
    // Millions of bytes, not MiB. The QString holds UTF-16, so the text is converted once to count
    // its UTF-8 bytes.
    static const double size = double(document().toUtf8().size()) / 1e6;
    return size;
}

int ours()
{
    // A new reader for each pass, so nothing carries over from the last one. The count returned is
    // that of the groups directly under the root, 1,000 here.
    Wms_capabilities_reader reader;
    reader.read(document());
    return reader.capabilities().root()->sub_layers().size();
}

bool peer()
{
    // The second argument turns namespace processing on, which QXmlStreamReader does by default,
    // so both handle the xlink prefix as a namespace.
    QDomDocument dom;
    return dom.setContent(document(), true);
}

int floor_loop()
{
    // atEnd also becomes true on a parse error, so a malformed document ends the loop early with a
    // low count, which main's check can catch.
    QXmlStreamReader reader(document());
    int tokens = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        ++tokens;
    }
    return tokens;
}

template <typename Work>
void run(benchmark::State& state, Work work)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(work());
    // kIsRate divides the total by the measured time: 5 MB read 100 times in 2 s is shown as 250.
    state.counters["MB/s"] = benchmark::Counter(megabytes() * double(state.iterations()), benchmark::Counter::kIsRate);
}

void wms_reader(benchmark::State& state)
{
    run(state, ours);
}

void dom_set_content(benchmark::State& state)
{
    run(state, peer);
}

void stream_token_loop(benchmark::State& state)
{
    run(state, floor_loop);
}

BENCHMARK(stream_token_loop)->Name("stream_token_loop")->Unit(benchmark::kMillisecond);
BENCHMARK(dom_set_content)->Name("dom_set_content")->Unit(benchmark::kMillisecond);
BENCHMARK(wms_reader)->Name("wms_reader")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Every side reads the whole document before anything is timed.
    if (ours() != layer_count / 10 || !peer() || floor_loop() < layer_count)
        return 1;
    std::printf("document: %.2f MB of UTF-8, %d layers\n", megabytes(), layer_count);
    benchmark::Initialize(&argc, argv);
    // The pairs use the names registered above, so a renamed benchmark has to be renamed here too.
    const std::vector<std::pair<std::string, std::string>> pairs { { "wms_reader", "dom_set_content" },
        { "wms_reader", "stream_token_loop" } };
    Ratio_reporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\npeak resident memory added\n");
    std::printf(
        "  %-36s %8.1f MiB\n", "Wms_capabilities_reader::read", peak_mib([] { benchmark::DoNotOptimize(ours()); }));
    std::printf("  %-36s %8.1f MiB\n", "QDomDocument::setContent", peak_mib([] { benchmark::DoNotOptimize(peer()); }));
    std::printf(
        "  %-36s %8.1f MiB\n", "QXmlStreamReader token loop", peak_mib([] { benchmark::DoNotOptimize(floor_loop()); }));
    return 0;
}
