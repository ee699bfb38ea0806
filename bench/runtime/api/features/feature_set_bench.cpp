// FeatureSet::setJson beside GDAL's reader of service JSON on the same text
// in /vsimem/ (OGR C API, every feature, field and geometry fetched): 1k, 10k
// and 100k points with 10 attributes and 2,000 polygons of 200 vertices.
// Then toJson of the same sets beside OGR writing the features it read to
// GeoJSON in /vsimem/, and the peak resident memory each reader adds.

#include "features/FeatureSet.h"
#include "features/Graphic.h"

#include "support/Ratio_reporter.h"
#include "support/peak_memory.h"

#include <cpl_vsi.h>
#include <gdal.h>
#include <ogr_api.h>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace VexaRuntimeQt;

namespace {

// The same JSON in two encodings: UTF-8 for GDAL and a QString for FeatureSet, so that neither
// reader is timed converting text. The name becomes part of the /vsimem/ path and of the benchmark
// names, so it must be unique.
struct Input
{
    const char* name;
    QByteArray utf8;
    QString text;
};

QString attributes(int i)
{
    // The values cover escaped quotes, a non-ASCII letter, a boolean, a null, doubles at 17 digits
    // (enough to read back exactly) and integers beyond 32 bits. For i = 9: code 9, value 1.125,
    // big 38654705664, kind k2, flag true, score 3.
    return QStringLiteral(R"({"OBJECTID":%1,"name":"feature \"%1\"","code":%2,"value":%3,"big":%4,)"
                          R"("kind":"k%5","flag":%6,"score":%7,"label":"é%1","nothing":null})")
        .arg(i)
        .arg(i % 97)
        .arg(i * 0.125, 0, 'g', 17)
        .arg(qlonglong(i) * 4294967296LL)
        .arg(i % 7)
        .arg(i % 2 ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(std::sqrt(double(i)), 0, 'g', 17);
}

QString set_text(const QString& geometry_type, const QStringList& features)
{
    // The two-argument arg fills both places in one pass, so the features' text is not itself
    // searched for place markers.
    return QStringLiteral(R"({"objectIdFieldName":"OBJECTID","geometryType":"%1","spatialReference":{"wkid":4326},)"
                          R"("fieldAliases":{"OBJECTID":"OBJECTID"},"features":[%2]})")
        .arg(geometry_type, features.join(QLatin1Char(',')));
}

QString points(int count)
{
    QStringList features;
    // Points fill rows of 3600, 0.1 degrees apart, and each row lies 0.01 degrees above the last:
    // i = 3601 gives x -179.9 and y -79.99. The attributes are inserted first and searched by the
    // later arg calls, so they must not contain a marker such as %2.
    for (int i = 0; i < count; ++i)
        features.append(QStringLiteral(R"({"attributes":%1,"geometry":{"x":%2,"y":%3}})")
                            .arg(attributes(i))
                            .arg(-180 + (i % 3600) * 0.1, 0, 'g', 17)
                            .arg(-80 + (i / 3600) * 0.01, 0, 'g', 17));
    return set_text(QStringLiteral("vexaGeometryPoint"), features);
}

QString polygons(int count, int vertices)
{
    QStringList features;
    for (int i = 0; i < count; ++i) {
        QStringList ring;
        // Centres stand 1 degree apart in rows of 300, the rows 10 degrees apart: i = 301 is
        // centred on -169, -50. With a radius of 0.4 neighbours do not touch.
        const double cx = -170 + (i % 300), cy = -60 + (i / 300) * 10;
        for (int v = 0; v < vertices - 1; ++v) {
            // The negative angle runs the ring clockwise, the direction service JSON uses for an
            // outer ring. Of 200 vertices 199 are distinct.
            const double angle = -2 * M_PI * v / (vertices - 1);
            ring.append(QStringLiteral("[%1,%2]")
                            .arg(cx + 0.4 * std::cos(angle), 0, 'g', 17)
                            .arg(cy + 0.4 * std::sin(angle), 0, 'g', 17));
        }
        // Repeats the first vertex to close the ring. The list must not be empty here, so
        // `vertices` has to be at least 2.
        ring.append(ring.first());
        features.append(QStringLiteral(R"({"attributes":%1,"geometry":{"rings":[[%2]]}})")
                            .arg(attributes(i), ring.join(QLatin1Char(','))));
    }
    return set_text(QStringLiteral("vexaGeometryPolygon"), features);
}

std::vector<Input>& inputs()
{
    // Built once, on the first call, and not changed afterwards. The registered benchmarks keep
    // pointers to the elements, which adding or removing one later could leave dangling.
    static std::vector<Input> all = [] {
        std::vector<Input> made;
        const auto add = [&made](const char* name, const QString& text) {
            made.push_back({ name, text.toUtf8(), text });
        };
        add("points_1k", points(1000));
        add("points_10k", points(10000));
        add("points_100k", points(100000));
        add("polygons_2k_200", polygons(2000, 200));
        return made;
    }();
    return all;
}

int ours_read(const Input& input)
{
    FeatureSet set;
    set.setJson(input.text);
    return set.features().size();
}

// Every feature with its fields and geometry, as a reader must deliver them.
int gdal_read(const Input& input, const std::function<void(OGRFeatureH)>& each = {})
{
    const std::string path = std::string("/vsimem/") + input.name + ".json";
    // FALSE leaves the buffer with the caller: GDAL reads the QByteArray's bytes in place, so the
    // input must outlive the dataset. Closing the handle leaves the file in /vsimem/ until the
    // unlink below.
    VSILFILE* file = VSIFileFromMemBuffer(path.c_str(),
        reinterpret_cast<GByte*>(const_cast<char*>(input.utf8.constData())), vsi_l_offset(input.utf8.size()), FALSE);
    VSIFCloseL(file);
    // The prefix names the driver, so the choice does not depend on probing the content.
    const std::string open_name = "ESRIJSON:" + path;
    GDALDatasetH dataset = GDALOpenEx(open_name.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    int count = 0;
    if (dataset) {
        OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
        OGR_L_ResetReading(layer);
        while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
            double sum = 0;
            // Asking for each field as a string makes GDAL deliver the value; unset and null
            // fields add nothing.
            for (int f = 0; f < OGR_F_GetFieldCount(feature); ++f)
                sum += OGR_F_IsFieldSetAndNotNull(feature, f) ? std::strlen(OGR_F_GetFieldAsString(feature, f)) : 0;
            // A point counts 1 + 0 and a polygon of one ring 0 + 1, since OGR reports no points
            // for a polygon itself. The geometry belongs to the feature and is not freed here.
            if (OGRGeometryH geometry = OGR_F_GetGeometryRef(feature))
                sum += OGR_G_GetPointCount(geometry) + OGR_G_GetGeometryCount(geometry);
            benchmark::DoNotOptimize(sum);
            if (each)
                each(feature);
            // The feature is owned by this loop and ends here, so a callback that wants to keep it
            // must clone it.
            OGR_F_Destroy(feature);
            ++count;
        }
        GDALClose(dataset);
    }
    // Removes the name so that the next read can set it up afresh; the caller's buffer is
    // untouched. If the dataset did not open, the count returned is 0.
    VSIUnlink(path.c_str());
    return count;
}

void read_ours(benchmark::State& state, const Input* input)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ours_read(*input));
}

void read_gdal(benchmark::State& state, const Input* input)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(gdal_read(*input));
}

void write_ours(benchmark::State& state, const Input* input)
{
    FeatureSet set;
    set.setJson(input->text);
    for (auto _ : state)
        benchmark::DoNotOptimize(set.toJson().size());
}

// OGR writing the features it read (read once, outside the timing) as
// GeoJSON to /vsimem/.
void write_gdal(benchmark::State& state, const Input* input)
{
    std::vector<OGRFeatureH> features;
    // Clones outlive the dataset that gdal_read closes, because each holds a reference to its
    // feature definition.
    gdal_read(*input, [&features](OGRFeatureH feature) { features.push_back(OGR_F_Clone(feature)); });
    GDALDriverH driver = GDALGetDriverByName("GeoJSON");
    for (auto _ : state) {
        GDALDatasetH out = GDALCreate(driver, "/vsimem/out.geojson", 0, 0, 0, GDT_Unknown, nullptr);
        OGRLayerH layer = GDALDatasetCreateLayer(out, "out", nullptr, wkbUnknown, nullptr);
        // The definition is taken from the first feature, so the input must hold at least one.
        // Fields are created in its order, which keeps the field indexes of features and layer
        // alike.
        OGRFeatureDefnH definition = OGR_F_GetDefnRef(features.front());
        for (int f = 0; f < OGR_FD_GetFieldCount(definition); ++f)
            OGR_L_CreateField(layer, OGR_FD_GetFieldDefn(definition, f), TRUE);
        for (OGRFeatureH feature : features) {
            if (OGR_L_CreateFeature(layer, feature) != OGRERR_NONE) {
                state.SkipWithError("GDAL did not write a feature");
                break;
            }
        }
        // Closing completes the GeoJSON text, so it belongs inside the timing.
        GDALClose(out);
        VSIUnlink("/vsimem/out.geojson");
    }
    for (OGRFeatureH feature : features)
        OGR_F_Destroy(feature);
}

} // namespace

int main(int argc, char** argv)
{
    // Drivers must be registered before the first gdal_read, which the count check below already
    // makes.
    GDALAllRegister();
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Input& input : inputs()) {
        // Both readers see every feature before anything is timed.
        if (ours_read(input) != gdal_read(input)) {
            std::fprintf(stderr, "%s: the readers disagree on the feature count\n", input.name);
            return 1;
        }
        const std::string name = input.name;
        benchmark::RegisterBenchmark(("read_ours/" + name).c_str(), read_ours, &input)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("read_gdal/" + name).c_str(), read_gdal, &input)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("write_ours/" + name).c_str(), write_ours, &input)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("write_gdal/" + name).c_str(), write_gdal, &input)->Unit(benchmark::kMillisecond);
        // These names must equal the registered ones; without UseRealTime they carry no suffix.
        pairs.emplace_back("read_ours/" + name, "read_gdal/" + name);
        pairs.emplace_back("write_ours/" + name, "write_gdal/" + name);
    }
    benchmark::Initialize(&argc, argv);
    Ratio_reporter reporter(pairs);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\npeak resident memory added by a read\n");
    for (const Input& input : inputs()) {
        std::printf("  %-18s (%6.1f MiB of UTF-8)  ours %8.1f MiB   GDAL %8.1f MiB\n", input.name,
            double(input.utf8.size()) / (1 << 20), peak_mib([&input] { benchmark::DoNotOptimize(ours_read(input)); }),
            peak_mib([&input] { benchmark::DoNotOptimize(gdal_read(input)); }));
    }
    return 0;
}
