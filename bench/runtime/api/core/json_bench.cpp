// json_to_variant_map and variant_map_to_json beside Qt's JSON document (the
// same Qt values from the same text) and RapidJSON's DOM parse (which builds
// no Qt values, so its ratio is reported, not aimed at), on generated
// feature-service replies of 1 MB and 10 MB: features with attributes and
// polygon rings. After the timings: each reader's peak resident memory on the
// 10 MB reply, measured in a child process of its own.

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"

#include "support/Ratio_reporter.h"
#include "support/peak_memory.h"

#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <QJsonDocument>
#include <QString>
#include <QVariantMap>

#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <random>
#include <string>
#include <vector>

using namespace VexaRuntimeQt;

namespace {

// A query reply of a polygon layer, grown feature by feature to `bytes`.
QString feature_set(std::size_t bytes)
{
    // The fixed seed makes the text repeatable. It also means that the 10 MB reply begins with the
    // same features as the 1 MB one.
    std::mt19937 random(42);
    std::uniform_real_distribution<double> coordinate(-180.0, 180.0);
    std::uniform_int_distribution<int> vertices(8, 40);
    std::string text = R"({"objectIdFieldName":"OBJECTID","globalIdFieldName":"","geometryType":"vexaGeometryPolygon",)"
                       R"("spatialReference":{"wkid":4326,"latestWkid":4326},"fields":[)"
                       R"({"name":"OBJECTID","type":"vexaFieldTypeOID","alias":"OBJECTID"},)"
                       R"({"name":"NAME","type":"vexaFieldTypeString","alias":"Name","length":64},)"
                       R"({"name":"AREA","type":"vexaFieldTypeDouble","alias":"Area"},)"
                       R"({"name":"OWNER","type":"vexaFieldTypeString","alias":"Owner","length":128},)"
                       R"({"name":"SURVEYED","type":"vexaFieldTypeDate","alias":"Surveyed"}],"features":[)";
    char number[64];
    // The size is tested before each feature, so the text passes the target by at most one feature
    // and the closing part, and never breaks off inside a feature.
    for (int id = 1; text.size() < bytes; ++id) {
        if (id > 1)
            text += ',';
        std::snprintf(number, sizeof number, "%d", id);
        // The escaped quotes make the readers resolve escapes and the writers produce them again.
        text += std::string(R"({"attributes":{"OBJECTID":)") + number + R"(,"NAME":"Parcel )" + number
            + R"( \"north\"","AREA":)";
        // 17 significant digits are enough to restore any double exactly, which makes number
        // parsing a fair share of the work.
        std::snprintf(number, sizeof number, "%.17g", coordinate(random) * 1000.0);
        text += number;
        // The "ä" takes two bytes in UTF-8 but one unit in a QString, so the readers also meet
        // text that is not plain ASCII.
        text += R"(,"OWNER":"Städtische Werke, Abt. )";
        std::snprintf(number, sizeof number, "%d", id % 97);
        text += number;
        text += R"(","SURVEYED":1594771200000},"geometry":{"rings":[[)";
        const int count = vertices(random);
        for (int v = 0; v < count; ++v) {
            // The second value is halved to stay within ±90, while the first spans ±180. Even the
            // longest pair at 15 digits fits the 64-byte buffer.
            std::snprintf(
                number, sizeof number, "%s[%.15g,%.15g]", v ? "," : "", coordinate(random), coordinate(random) / 2.0);
            text += number;
        }
        text += "]]}}";
    }
    text += R"(],"exceededTransferLimit":false})";
    return QString::fromStdString(text);
}

// One reply in every form a benchmark needs, prepared in advance: text for the two Qt-based
// readers, utf8 for RapidJSON and the byte counts, map for the writers.
struct Reply
{
    std::string name;
    QString text;
    std::string utf8;
    QVariantMap map;
};

// The registered benchmarks keep references to these elements. Nothing may be added once
// register_reply has run, since growing the vector would move the elements and leave the
// references dangling.
std::vector<Reply>& replies()
{
    static std::vector<Reply> all;
    return all;
}

// Aborts on a parse failure, so that a reader which gives up early can't pass for a fast one.
QVariantMap ours_read(const QString& text)
{
    QVariantMap map;
    if (!json_to_variant_map(map, text))
        std::abort();
    return map;
}

// The conversion to UTF-8 is part of the measured work, because QJsonDocument reads bytes while
// the callers hold a QString.
QVariantMap qt_read(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).toVariant().toMap();
}

// The names built here must match those main() puts into its pairs, such as
// "json_to_variant_map/1MB". The reply is captured by reference and has to live until the
// benchmarks have run.
void register_reply(const Reply& reply)
{
    benchmark::RegisterBenchmark(("json_to_variant_map/" + reply.name).c_str(), [&reply](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(ours_read(reply.text));
        // All three readers count the UTF-8 size, although two of them start from a QString, so
        // their bytes per second can be compared.
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(reply.utf8.size()));
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("qjsondocument_read/" + reply.name).c_str(), [&reply](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(qt_read(reply.text));
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(reply.utf8.size()));
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("rapidjson_dom/" + reply.name).c_str(), [&reply](benchmark::State& state) {
        for (auto _ : state) {
            // The document is created and destroyed in each iteration, so allocating and freeing
            // the DOM is timed just as it is for the maps of the other readers.
            rapidjson::Document document;
            document.Parse(reply.utf8.c_str(), reply.utf8.size());
            benchmark::DoNotOptimize(document.HasParseError());
        }
        state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(reply.utf8.size()));
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("variant_map_to_json/" + reply.name).c_str(), [&reply](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(variant_map_to_json(reply.map));
    })->Unit(benchmark::kMillisecond);
    // Starts from the same map as variant_map_to_json, so building the intermediate document
    // counts as part of Qt's cost. Compact leaves out indentation and line breaks.
    benchmark::RegisterBenchmark(("qjsondocument_write/" + reply.name).c_str(), [&reply](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(QJsonDocument::fromVariant(reply.map).toJson(QJsonDocument::Compact));
    })->Unit(benchmark::kMillisecond);
}

void report_peaks(const Reply& reply)
{
    std::printf("\npeak resident memory added by reading the %s reply (%.1f MiB of UTF-8 text)\n", reply.name.c_str(),
        double(reply.utf8.size()) / (1 << 20));
    // Each reader runs once inside its own peak_mib call. The reply exists beforehand, so its text
    // and map are not part of what the reader adds.
    std::printf("  %-40s %8.1f MiB\n", "json_to_variant_map",
        peak_mib([&reply] { benchmark::DoNotOptimize(ours_read(reply.text)); }));
    std::printf("  %-40s %8.1f MiB\n", "QJsonDocument::fromJson + toVariant",
        peak_mib([&reply] { benchmark::DoNotOptimize(qt_read(reply.text)); }));
    std::printf("  %-40s %8.1f MiB (no Qt values)\n", "RapidJSON DOM", peak_mib([&reply] {
        rapidjson::Document document;
        document.Parse(reply.utf8.c_str(), reply.utf8.size());
        benchmark::DoNotOptimize(document.HasParseError());
    }));
}

} // namespace

int main(int argc, char** argv)
{
    // Freed memory stays with malloc between iterations on every side, so the
    // timings measure the readers, not the page faults of fresh memory.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // The heap is trimmed only when more than 1 GiB lies free at its top, far more than a 10 MB
    // reply should leave behind.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // The sizes are 1048576 and 10485760 bytes. The larger one must stay last, because
    // report_peaks takes replies().back().
    for (const auto& [name, bytes] : { std::pair<const char*, std::size_t> { "1MB", 1 << 20 }, { "10MB", 10 << 20 } }) {
        Reply reply;
        reply.name = name;
        reply.text = feature_set(bytes);
        reply.utf8 = reply.text.toStdString();
        reply.map = ours_read(reply.text);
        // Both readers agree before anything is timed.
        if (reply.map != qt_read(reply.text))
            std::abort();
        // Moved only after the comparison above, which still needs the reply's text and map.
        replies().push_back(std::move(reply));
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    // A second loop on purpose: by now every reply is stored, so the addresses that register_reply
    // captures no longer change.
    for (const Reply& reply : replies()) {
        register_reply(reply);
        pairs.push_back({ "json_to_variant_map/" + reply.name, "rapidjson_dom/" + reply.name });
    }
    for (const Reply& reply : replies()) {
        pairs.push_back({ "json_to_variant_map/" + reply.name, "qjsondocument_read/" + reply.name });
        pairs.push_back({ "variant_map_to_json/" + reply.name, "qjsondocument_write/" + reply.name });
    }
    std::printf("RapidJSON's DOM parse builds no Qt values: its ratio is for reference only.\n");
    // Takes the library's own options out of the arguments, and has to come before the benchmarks
    // are run.
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Comes after the timings, so the child processes can't disturb them.
    report_peaks(replies().back());
    return 0;
}
