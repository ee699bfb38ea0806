// decode_compressed_geometry on generated 1e5-vertex texts (plain, and
// versioned with z and m) beside a plain decoding loop written here: the
// same digits read one by one, from_chars style, and the same polyline built
// through the public startPath/lineTo (the aim: peer time / ours >= 1); the
// loop's bare parse into numbers is printed as the floor. Then
// IdentityManager::credential look-ups with 1,000 cached servers, from one
// thread and from eight.

#include "network/IdentityManager.h"
#include "network/UserCredentials.h"
#include "network/decode_compressed_geometry.h"

#include "geometry/Polyline.h"

#include "Compressed_geometry_encoder.h"
#include "support/Ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <QUrl>

#include <cmath>
#include <cstdint>
#include <malloc.h>
#include <memory>
#include <vector>

using namespace VexaRuntimeQt;

namespace {

// Times three decoders over the same vertices, then look-ups in a shared credential table, and
// gives pairs of benchmark names to a reporter. The inputs are function-local statics, built on
// first use and then only read, so every run sees identical data. Plain_reader drives both
// hand-written loops, one ending in a Polyline and one in bare doubles. Every decoding counter
// divides by vertex_count, so a text must hold exactly that many vertices for its figure to mean
// anything.
constexpr int vertex_count = 100000;
constexpr int server_count = 1000;

// x climbs by 1e-4 a vertex from -120 to about -110, and y swings by 0.2 around 35. At the
// multiplier of 100000 an x step is 10 units, so the differences between neighbours stay a few
// digits long.
std::vector<Encoded_vertex> wavy_vertices()
{
    std::vector<Encoded_vertex> vertices;
    vertices.reserve(vertex_count);
    for (int i = 0; i < vertex_count; ++i)
        vertices.push_back(
            { -120.0 + i * 1e-4, 35.0 + std::sin(i * 0.01) * 0.2, 100 + std::cos(i * 0.003) * 50, i * 0.01 });
    return vertices;
}

const QString& plain_text()
{
    static const QString text = encode_compressed_geometry(wavy_vertices(), 100000, false);
    return text;
}

const QString& zm_text()
{
    static const QString text = encode_compressed_geometry(wavy_vertices(), 100000, true, 1000, 100);
    return text;
}

// The peer: a straightforward loop over the text, a digit at a time.
struct Plain_reader
{
    const QChar* at;
    const QChar* end;

    // Reads one signed base-32 number and leaves `at` on the character that ended it. For "+31l0"
    // the magnitude goes 3, 97, 3125, 100000. Returns false at the end of the text, when the next
    // character is not a sign, on a bad digit, or for a sign with no digits. A '|' ends a number
    // but is no sign, so the following call fails there and the caller's loop stops.
    bool next(std::int64_t& value)
    {
        if (at == end || (*at != QLatin1Char('+') && *at != QLatin1Char('-')))
            return false;
        const bool negative = *at == QLatin1Char('-');
        ++at;
        std::int64_t magnitude = 0;
        const QChar* first = at;
        for (; at != end && *at != QLatin1Char('+') && *at != QLatin1Char('-') && *at != QLatin1Char('|'); ++at) {
            const char16_t c = at->unicode();
            // Only lowercase letters count: 'a' is 10 and 'v' is 31; anything else gives -1 and
            // ends the read.
            const int digit = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'v' ? c - u'a' + 10 : -1;
            if (digit < 0)
                return false;
            magnitude = magnitude * 32 + digit;
        }
        value = negative ? -magnitude : magnitude;
        return at != first;
    }
};

void decode_api(benchmark::State& state, const QString* text)
{
    const SpatialReference sr(4326);
    for (auto _ : state) {
        Polyline line = decode_compressed_geometry(*text, sr);
        benchmark::DoNotOptimize(line);
    }
    // Inverting an iteration-invariant rate gives seconds per vertex: an iteration of 2 ms over
    // 100,000 vertices shows as 20 ns.
    state.counters["time_per_vertex"] = benchmark::Counter(
        double(vertex_count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void decode_plain_polyline(benchmark::State& state)
{
    const QString& text = plain_text();
    const SpatialReference sr(4326);
    for (auto _ : state) {
        Plain_reader reader { text.constData(), text.constData() + text.size() };
        std::int64_t multiplier = 0;
        // The first number of the text is the scale, not a coordinate, so it has to be consumed
        // before the pairs.
        reader.next(multiplier);
        std::int64_t x = 0;
        std::int64_t y = 0;
        std::int64_t dx = 0;
        std::int64_t dy = 0;
        Polyline line;
        line.setSpatialReference(sr);
        bool first = true;
        // Each pair is a difference from the previous vertex, so x and y carry running sums: a sum
        // of -12000000 over a multiplier of 100000 is -120.0. The loop ends when either half of a
        // pair cannot be read.
        while (reader.next(dx) && reader.next(dy)) {
            x += dx;
            y += dy;
            if (first)
                line.startPath(double(x) / multiplier, double(y) / multiplier);
            else
                line.lineTo(double(x) / multiplier, double(y) / multiplier);
            first = false;
        }
        benchmark::DoNotOptimize(line);
    }
    state.counters["time_per_vertex"] = benchmark::Counter(
        double(vertex_count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void decode_plain_numbers(benchmark::State& state)
{
    const QString& text = plain_text();
    // Lives outside the timed loop: clear() keeps the capacity, so after the first iteration
    // push_back no longer reallocates.
    std::vector<double> coordinates;
    for (auto _ : state) {
        coordinates.clear();
        Plain_reader reader { text.constData(), text.constData() + text.size() };
        std::int64_t multiplier = 0;
        reader.next(multiplier);
        std::int64_t sums[2] = { 0, 0 };
        std::int64_t difference = 0;
        // axis flips between 0 and 1, so x and y differences, which alternate in the text, go to
        // separate sums.
        for (int axis = 0; reader.next(difference); axis ^= 1) {
            sums[axis] += difference;
            coordinates.push_back(double(sums[axis]) / multiplier);
        }
        benchmark::DoNotOptimize(coordinates.data());
    }
    state.counters["time_per_vertex"] = benchmark::Counter(
        double(vertex_count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

struct Cached_servers
{
    // Each object keeps its address while the vector grows, and the static holder keeps it alive,
    // so the raw pointers given to setCredential stay valid through the runs.
    std::vector<std::unique_ptr<UserCredentials>> credentials;
    std::vector<QUrl> urls;
};

const Cached_servers& cached_servers()
{
    // Initialisation of a local static is thread-safe, so the eight-thread run can call this
    // without a lock of its own.
    static const Cached_servers servers = [] {
        Cached_servers made;
        for (int i = 0; i < server_count; ++i) {
            made.credentials.push_back(std::make_unique<UserCredentials>());
            // Registered under service S but looked up below under service Layer on the same host,
            // so a hit needs a match on less than the full URL.
            IdentityManager::setCredential(made.credentials.back().get(),
                QUrl(QStringLiteral("https://gis%1.example/inst/rest/services/S/MapServer").arg(i)));
            made.urls.emplace_back(
                QStringLiteral("https://gis%1.example/inst/rest/services/Layer/MapServer/0/query").arg(i));
        }
        return made;
    }();
    return servers;
}

void credential_lookups(benchmark::State& state)
{
    const Cached_servers& servers = cached_servers();
    // Spreads the starting points so that threads do not walk the servers in step: thread 7 begins
    // at 917 and wraps to 0 after 999.
    std::size_t next = std::size_t(state.thread_index()) * 131;
    std::int64_t found = 0;
    for (auto _ : state) {
        found += IdentityManager::credential(servers.urls[next % server_count]) != nullptr;
        ++next;
    }
    // Every look-up must hit, otherwise the figure would include misses; both numbers are this
    // thread's own.
    if (found != state.iterations())
        state.SkipWithError("a cached server was not found");
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK_CAPTURE(decode_api, decode_api, &plain_text())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decode_api, decode_api_zm, &zm_text())->Unit(benchmark::kMillisecond);
BENCHMARK(decode_plain_polyline)->Name("decode_plain_polyline")->Unit(benchmark::kMillisecond);
BENCHMARK(decode_plain_numbers)->Name("decode_plain_numbers")->Unit(benchmark::kMillisecond);
BENCHMARK(credential_lookups)->Name("credential_lookups")->Threads(1)->Threads(8)->UseRealTime();

int main(int argc, char** argv)
{
    // Decoded buffers run to megabytes (200,000 doubles are 1.6 MB). With these limits malloc
    // serves them from the heap and keeps freed memory, instead of mapping and faulting in new
    // pages on every iteration. Set before the texts and the table are built.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    plain_text();
    zm_text();
    cached_servers();
    benchmark::Initialize(&argc, argv);
    // The strings must equal the registered names; BENCHMARK_CAPTURE joins function and case with
    // a slash, hence "decode_api/decode_api".
    Ratio_reporter reporter(
        {
            { "decode_api/decode_api", "decode_plain_polyline" },
            { "decode_api/decode_api", "decode_plain_numbers" },
        },
        Ratio_reporter::Clock::cpu);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
