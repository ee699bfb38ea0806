// Reading a route service's "/solve" reply of about 10 MB, one route of
// 10,000 maneuvers each with a compressed geometry, into a RoutingResult
// (from the reply's UTF-8 bytes, as the task receives them), beside
// RapidJSON's DOM parse of the same bytes, and the decoding of the
// compressed geometries alone. After the timings: the peak resident memory
// each side adds.

#include "network/decode_compressed_geometry.h"
#include "routing/Route.h"
#include "routing/RoutingResult.h"

#include "support/Ratio_reporter.h"
#include "support/peak_memory.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <random>

using namespace VexaRuntimeQt;

namespace {

// Shared by make_reply, which writes this many features, and by the check in main, which expects
// both readers to count exactly as many.
constexpr int maneuver_count = 10000;

// Filled once by make_reply before the first read; both readers only read it, so every pass parses
// identical input.
QByteArray reply_bytes;
// One entry per maneuver, the very text embedded in the reply, so that decoding them all is the
// same decoding work one reply holds.
QStringList compressed_texts;

// Digits come out lowest first, hence the prepend. The sign is written even for positive values,
// as it is what separates numbers once they are concatenated: -900 is 28 * 32 + 4 and gives "-s4".
// The do-while makes zero "+0" rather than a bare sign.
QString base32(long long value)
{
    const char* digits = "0123456789abcdefghijklmnopqrstuv";
    QString text;
    long long magnitude = value < 0 ? -value : value;
    do {
        text.prepend(QLatin1Char(digits[magnitude % 32]));
        magnitude /= 32;
    } while (magnitude > 0);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral("+")) + text;
}

// Each maneuver a line of 135 vertices in the plain layout.
void make_reply()
{
    // A fixed seed: each run builds the same reply, so timings of different runs compare.
    std::mt19937 random(10);
    // Below 32 * 32 = 1024 in magnitude, so each step takes a sign and at most two digits.
    std::uniform_int_distribution<int> step(-900, 900);
    QString features;
    // Carried across the maneuvers, so each line starts at the vertex where the one before it
    // ended.
    long long x = 0;
    long long y = 0;
    for (int i = 0; i < maneuver_count; ++i) {
        // The head of a line is 1000000, written "+ugi0", then the first vertex as absolute
        // values; everything after it is a step from the previous vertex.
        QString line = base32(1000000) + base32(x) + base32(y);
        // Starts at 1 because the head already holds the first vertex: 134 steps make 135
        // vertices.
        for (int v = 1; v < 135; ++v) {
            // Drawn in two statements to fix their order; two calls within one expression could be
            // evaluated either way round and change the reply.
            const int dx = step(random);
            const int dy = step(random);
            line += base32(dx) + base32(dy);
            x += dx;
            y += dy;
        }
        compressed_texts.append(line);
        if (i)
            features += QLatin1Char(',');
        // Each arg() fills the lowest marker still present, in all its places, so the order of the
        // calls matters and %4 puts the same street number into the text and the string. For i =
        // 1234 the length is 0.1 + 0.1234 = 0.2234.
        features += QStringLiteral(R"({"attributes":{"length":%1,"time":%2,"ETA":%3,"maneuverType":"vexaDMTStraight",)"
                                   R"("text":"Continue on Street %4"},"compressedGeometry":"%5","strings":[)"
                                   R"({"string":"Street %4","stringType":"vexaDSTStreetName"}]})")
                        .arg(0.1 + i * 1e-4)
                        .arg(0.2 + i * 1e-4)
                        .arg(1420070400000LL + i * 1000)
                        .arg(i)
                        .arg(line);
    }
    const QString reply = QStringLiteral(R"({"directions":[{"routeId":1,"routeName":"Long","summary":{"totalLength":1000,)"
                                         R"("totalTime":2000,"totalDriveTime":2000,"envelope":{"xmin":0,"ymin":0,"xmax":1,)"
                                         R"("ymax":1,"spatialReference":{"wkid":4326}}},"features":[%1]}],)"
                                         R"("routes":{"geometryType":"vexaGeometryPolyline","spatialReference":{"wkid":4326},)"
                                         R"("features":[{"attributes":{"ObjectID":1,"Total_Minutes":2000},)"
                                         R"("geometry":{"paths":[[[0,0],[1,1]]]}}]},"messages":[]})")
                              .arg(features);
    reply_bytes = reply.toUtf8();
}

// The count returned serves twice: main checks it, and the benchmark hands it to DoNotOptimize so
// the read is not dropped. A result without routes counts as 0. Building and destroying the result
// both fall within the call.
int api_read()
{
    RoutingResult result;
    result.fromJson(QString::fromUtf8(reply_bytes));
    return result.routes().isEmpty() ? 0 : result.routes().at(0).routingDirections().size();
}

std::size_t rapidjson_read()
{
    rapidjson::Document document;
    // The length is passed, so no terminator is searched for, and this form of Parse leaves the
    // source bytes unchanged for the next pass.
    document.Parse(reply_bytes.constData(), std::size_t(reply_bytes.size()));
    return document["directions"][0]["features"].Size();
}

void routing_result_from_json(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(api_read());
    state.SetBytesProcessed(state.iterations() * reply_bytes.size());
}
BENCHMARK(routing_result_from_json)->Unit(benchmark::kMillisecond);

void rapidjson_dom_parse(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(rapidjson_read());
    state.SetBytesProcessed(state.iterations() * reply_bytes.size());
}
BENCHMARK(rapidjson_dom_parse)->Unit(benchmark::kMillisecond);

// The decoding alone: its time over routing_result_from_json's is its share.
void compressed_geometry_decoding(benchmark::State& state)
{
    // Made once outside the loop, so that only decoding is timed; one iteration decodes the lines
    // of all maneuvers.
    const SpatialReference sr(4326);
    for (auto _ : state) {
        for (const QString& text : compressed_texts)
            benchmark::DoNotOptimize(decode_compressed_geometry(text, sr));
    }
}
BENCHMARK(compressed_geometry_decoding)->Unit(benchmark::kMillisecond);

// The resident memory `work` adds at its peak, in MiB (the high-water mark
// reset first).
double peak_mib_in_process(const std::function<void()>& work)
{
    // Hands free heap pages back first. Memory left over from an earlier run would otherwise sit
    // in the baseline, and the work could reuse it without appearing to add anything.
    malloc_trim(0);
    const long before = status_kib("VmRSS:");
    // Writing 5 here makes Linux set VmHWM back to the current resident size; without it the peak
    // of the timed runs before would be reported. It has to come after the baseline and before the
    // work.
    if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
    work();
    // Both values are in KiB: a peak 51,200 above the baseline gives 50.0.
    return double(status_kib("VmHWM:") - before) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    make_reply();
    // Proves before any timing that both sides reach all the maneuvers; a reader that gave up
    // early would look fast.
    if (api_read() != maneuver_count || rapidjson_read() != std::size_t(maneuver_count))
        return 2;
    benchmark::Initialize(&argc, argv);
    // Pairs are matched by registered benchmark name, so renaming a function means renaming it
    // here too. The API's read appears twice: against the plain parse, and against the decoding it
    // contains.
    Ratio_reporter reporter({ { "routing_result_from_json", "rapidjson_dom_parse" },
        { "routing_result_from_json", "compressed_geometry_decoding" } });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\npeak resident memory added (reply %.1f MiB)\n", double(reply_bytes.size()) / (1 << 20));
    std::printf("  %-40s %8.1f MiB\n", "RoutingResult::fromJson", peak_mib_in_process([] { benchmark::DoNotOptimize(api_read()); }));
    std::printf("  %-40s %8.1f MiB\n", "RapidJSON DOM", peak_mib_in_process([] { benchmark::DoNotOptimize(rapidjson_read()); }));
    return 0;
}
