// Shape buffers beside OGR's shapefile driver (GDAL), the oracle linked into
// this test only. Random points, multipoints, polylines and polygons with
// holes, plain, with M and with Z and M (some M values missing), each way:
// the records of a .shp file that OGR writes are read by the engine as the
// geometries given to OGR, and the engine's records, framed as a .shp file,
// are read by OGR as the geometries the engine wrote. Rings are made
// clockwise outside and counter-clockwise inside, the orientation both keep.

#include "geometry/formats/geometry_text.h"
#include "geometry/formats/shape/Operator_export_to_vexa_shape.h"
#include "geometry/formats/shape/Operator_import_from_vexa_shape.h"
#include "geometry/formats/shape/shape_file_oracle.h"
#include "geometry/model/Geometry.h"
#include "geometry/operators/Byte_buffer.h"

#include <gdal.h>
#include <ogr_api.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace shape_ogr_oracle_test {

using namespace Vexa_runtimecore::Geometry;
using namespace shape_file_oracle;
namespace fs = std::filesystem;

const double nan = std::numeric_limits<double>::quiet_NaN();
// The lowest finite double, far below the -1e38 under which shape_of_ogr takes M as missing.
const double no_data = -1.7976931348623157e308;

// Makes random shapes from a seeded engine. It takes remainders of the raw numbers instead of
// using library distributions, so a seed gives the same shapes on each run. The shapes are never
// empty, which ogr_geometry and engine_geometry rely on when they read the first vertex of a part.
class Generator
{
public:
    explicit Generator(unsigned seed)
        : random_(seed)
    { }

    Shape next(Kind kind, bool z, bool m)
    {
        Shape s { kind, z, m, {} };
        switch (kind) {
        case Kind::point:
            s.parts.push_back({ vertex() });
            break;
        case Kind::multi_point:
            // The random count is drawn once, in the loop's initializer: 1 to 5 points, each in a
            // part of its own.
            for (int i = 1 + int(random_() % 5); i > 0; --i)
                s.parts.push_back({ vertex() });
            break;
        case Kind::polyline:
            for (int p = 1 + int(random_() % 3); p > 0; --p) {
                std::vector<Vertex> path;
                // At least two vertices per path, at most five.
                for (int i = 2 + int(random_() % 4); i > 0; --i)
                    path.push_back(vertex());
                s.parts.push_back(path);
            }
            break;
        case Kind::polygon: {
            const double cx = half(40);
            const double cy = half(40);
            // Holes at most 11 from the center stay inside the exterior, whose
            // sides are at least 20 from it.
            s.parts.push_back(ring(cx, cy, 40, true));
            // Counts down from at most 2, so two holes are centered at cx + 8 and cx. With a
            // radius of 3 each they stay at least 2 apart.
            for (int h = int(random_() % 3); h > 0; --h)
                s.parts.push_back(ring(cx + (h - 1) * 8, cy + 1.25, 3, false));
            break;
        }
        }
        return s;
    }

private:
    // Gives multiples of 0.5 from -range to range: for 40, the remainder runs from 0 to 160, less
    // 80, halved. Halves are exact in binary, so these values pass through files and text without
    // rounding.
    double half(int range) { return double(int(random_() % unsigned(4 * range + 1)) - 2 * range) / 2; }

    // About one M in five is missing. Z and M are drawn whatever the shape's flags are; vertices
    // of shapes without them simply carry unused values.
    Vertex vertex() { return { half(100), half(100), half(50), random_() % 5 == 0 ? nan : half(50) }; }

    // Around (cx, cy): clockwise for an exterior, counter-clockwise for a
    // hole. Turned a little, so that no two rings have vertices at one y:
    // OGR's test of which ring holds which casts rays along y.
    std::vector<Vertex> ring(double cx, double cy, double r, bool clockwise)
    {
        std::vector<Vertex> ring;
        const int n = 3 + int(random_() % 5);
        for (int i = 0; i < n; ++i) {
            // A falling angle goes clockwise and a rising one counter-clockwise. With four
            // vertices a hole starts at 0.3 and goes on to about 1.87. The closing vertex is not
            // made, since i stops before n.
            const double a = (clockwise ? 0.1 : 0.3) + (clockwise ? -1 : 1) * 2 * 3.141592653589793 * i / n;
            // Taken for its Z and M; x and y are replaced by the place on the circle.
            Vertex v = vertex();
            v.x = cx + r * std::cos(a);
            v.y = cy + r * std::sin(a);
            ring.push_back(v);
        }
        return ring;
    }

    std::mt19937 random_;
};

// --- OGR's side ------------------------------------------------------------

OGRwkbGeometryType ogr_type(OGRwkbGeometryType flat, const Shape& s)
{
    return with_dimensions(flat, s.z, s.m);
}

void add_vertex(OGRGeometryH g, const Shape& s, const Vertex& v)
{
    // A missing M goes to OGR as the no-data value the format stores.
    const double m = std::isnan(v.m) ? no_data : v.m;
    // Z is tested first because a shape with Z goes to OGR with M as well, matching the type
    // with_dimensions gives.
    if (s.z)
        OGR_G_AddPointZM(g, v.x, v.y, v.z, m);
    else if (s.m)
        OGR_G_AddPointM(g, v.x, v.y, m);
    else
        OGR_G_AddPoint_2D(g, v.x, v.y);
}

// Builds the OGR counterpart of a shape, which must have no empty parts. The caller owns the
// result; children are added "directly", which hands them to the parent, so they are not destroyed
// here.
OGRGeometryH ogr_geometry(const Shape& s)
{
    switch (s.kind) {
    case Kind::point: {
        OGRGeometryH g = OGR_G_CreateGeometry(ogr_type(wkbPoint, s));
        add_vertex(g, s, s.parts[0][0]);
        return g;
    }
    case Kind::multi_point: {
        OGRGeometryH g = OGR_G_CreateGeometry(ogr_type(wkbMultiPoint, s));
        for (const auto& part : s.parts) {
            OGRGeometryH point = OGR_G_CreateGeometry(ogr_type(wkbPoint, s));
            add_vertex(point, s, part[0]);
            OGR_G_AddGeometryDirectly(g, point);
        }
        return g;
    }
    case Kind::polyline: {
        // A multi-line even for a single path. On the way back collect flattens both forms to the
        // same parts, so it does not matter which one OGR returns.
        OGRGeometryH g = OGR_G_CreateGeometry(ogr_type(wkbMultiLineString, s));
        for (const auto& part : s.parts) {
            OGRGeometryH line = OGR_G_CreateGeometry(ogr_type(wkbLineString, s));
            for (const Vertex& v : part)
                add_vertex(line, s, v);
            OGR_G_AddGeometryDirectly(g, line);
        }
        return g;
    }
    case Kind::polygon: {
        OGRGeometryH g = OGR_G_CreateGeometry(ogr_type(wkbPolygon, s));
        for (const auto& part : s.parts) {
            OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
            for (const Vertex& v : part)
                add_vertex(ring, s, v);
            // OGR wants its rings closed, so the first vertex is added again; shape_of_ogr takes
            // it off when reading.
            add_vertex(ring, s, part[0]);
            OGR_G_AddGeometryDirectly(g, ring);
        }
        return g;
    }
    }
    return nullptr;
}

// Kind and ordinates come from the expected shape and not from OGR's type, since a line and a
// multi-line are both a polyline here.
std::string ogr_form(OGRGeometryH g, const Shape& like)
{
    return engine_form(shape_of_ogr(g, like.kind, like.z, like.m));
}

std::vector<std::uint8_t> file_bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators take the raw bytes and skip no whitespace. A file that cannot be
    // opened gives no bytes, and so no records.
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

class Shape_ogr_oracle : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { GDALAllRegister(); }

    void SetUp() override
    {
        // The process id keeps test processes that run side by side out of each other's folder.
        folder = fs::temp_directory_path() / ("shape_oracle_" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
};

TEST_F(Shape_ogr_oracle, records_ogr_writes_read_as_the_same_geometries)
{
    Generator generator(71);
    int file = 0;
    // Twelve files of 20 shapes: for each kind, dims 0 is plain, 1 has M, 2 has Z and M. Z alone
    // is left out because a shapefile holds it with M.
    for (Kind kind : { Kind::point, Kind::multi_point, Kind::polyline, Kind::polygon })
        for (int dims = 0; dims < 3; ++dims) {
            std::vector<Shape> shapes;
            for (int i = 0; i < 20; ++i)
                shapes.push_back(generator.next(kind, dims == 2, dims >= 1));
            const fs::path path = folder / ("ogr_" + std::to_string(file++) + ".shp");
            GDALDatasetH ds
                = GDALCreate(GDALGetDriverByName("ESRI Shapefile"), path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
            ASSERT_NE(ds, nullptr);
            OGRLayerH layer = GDALDatasetCreateLayer(ds, "shapes", nullptr, layer_type(kind, shapes[0].z, shapes[0].m), nullptr);
            ASSERT_NE(layer, nullptr);
            for (const Shape& s : shapes) {
                OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
                // The feature takes over the geometry, so destroying the feature below frees both.
                OGR_F_SetGeometryDirectly(feature, ogr_geometry(s));
                ASSERT_EQ(OGR_L_CreateFeature(layer, feature), OGRERR_NONE);
                OGR_F_Destroy(feature);
            }
            // Closing writes out what the driver still holds, so it has to come before the bytes
            // are read.
            GDALClose(ds);

            // Each record beside OGR's own reading of it: OGR may turn a ring
            // while writing (it does so to holes whose M is missing), and the
            // engine keeps the orientation stored.
            const auto bytes = file_bytes(path);
            const auto records = shp_records(bytes);
            ASSERT_EQ(records.size(), shapes.size());
            GDALDatasetH reading = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
            ASSERT_NE(reading, nullptr);
            OGRLayerH features = GDALDatasetGetLayer(reading, 0);
            OGR_L_ResetReading(features);
            // Records and features are walked in step: the n-th record must be the n-th feature
            // and the n-th shape.
            for (std::size_t i = 0; i < shapes.size(); ++i) {
                const Shape& s = shapes[i];
                SCOPED_TRACE(engine_form(s));
                // Record offsets from shp_records lie past the 8-byte record header, so this is
                // the bare content that the engine's reader takes.
                std::vector<std::uint8_t> data(bytes.begin() + std::ptrdiff_t(records[i].offset),
                    bytes.begin() + std::ptrdiff_t(records[i].offset + records[i].size));
                Byte_buffer record(std::int32_t(data.size()), data.data());
                // The code is a little-endian integer at the start of the record and below 256, so
                // its first byte holds all of it.
                EXPECT_EQ(shape_code(s), data[0]);
                const auto g = Operator_import_from_vexa_shape::local()->execute(0, 0, record, nullptr);
                OGRFeatureH feature = OGR_L_GetNextFeature(features);
                ASSERT_NE(feature, nullptr);
                EXPECT_EQ(geometry_text::describe(g), ogr_form(OGR_F_GetGeometryRef(feature), s));
                // The feature still owns the geometry that was described, so it may go only after
                // the comparison.
                OGR_F_Destroy(feature);
                // And the geometry given, but for the orientation of rings.
                EXPECT_TRUE(geometry_text::same_up_to_ring_direction(g.get(), engine_geometry(s).get()));
            }
            GDALClose(reading);
            // The last record must end the file; otherwise shp_records stopped early or bytes were
            // left over.
            EXPECT_EQ(records.back().offset + records.back().size, bytes.size());
        }
}

TEST_F(Shape_ogr_oracle, records_the_engine_writes_read_by_ogr_as_the_same_geometries)
{
    Generator generator(1071);
    int file = 0;
    for (Kind kind : { Kind::point, Kind::multi_point, Kind::polyline, Kind::polygon })
        for (int dims = 0; dims < 3; ++dims) {
            std::vector<Shape> shapes;
            Shp_files files;
            for (int i = 0; i < 20; ++i) {
                shapes.push_back(generator.next(kind, dims == 2, dims >= 1));
                // The engine gives the record's content alone; Shp_files adds the record header
                // and the index entry.
                const auto record
                    = Operator_export_to_vexa_shape::local()->execute(0, engine_geometry(shapes.back()), nullptr);
                ASSERT_EQ(record->data[0], shape_code(shapes.back()));
                files.add(record->data, std::size_t(record->size));
            }
            // One code serves the whole file, as the 20 shapes share kind and dimensions.
            const auto shp = files.shp(shape_code(shapes[0]));
            const auto shx = files.shx(shape_code(shapes[0]));
            const fs::path stem = folder / ("engine_" + std::to_string(file++));
            // The temporary stream is destroyed at the end of the statement, which flushes and
            // closes the file before GDAL opens it.
            std::ofstream(stem.string() + ".shp", std::ios::binary)
                .write(reinterpret_cast<const char*>(shp.data()), std::streamsize(shp.size()));
            std::ofstream(stem.string() + ".shx", std::ios::binary)
                .write(reinterpret_cast<const char*>(shx.data()), std::streamsize(shx.size()));

            GDALDatasetH ds = GDALOpenEx((stem.string() + ".shp").c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
            ASSERT_NE(ds, nullptr);
            OGRLayerH layer = GDALDatasetGetLayer(ds, 0);
            OGR_L_ResetReading(layer);
            std::size_t read = 0;
            while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
                // Surplus features are counted but not compared, so the index stays in range and
                // the count check after the loop reports them.
                if (read < shapes.size()) {
                    SCOPED_TRACE(engine_form(shapes[read]));
                    // The match is exact here, ring direction included, unlike the looser check in
                    // the other test.
                    EXPECT_EQ(ogr_form(OGR_F_GetGeometryRef(feature), shapes[read]), engine_form(shapes[read]));
                }
                ++read;
                OGR_F_Destroy(feature);
            }
            EXPECT_EQ(read, shapes.size());
            GDALClose(ds);
        }
}

} // namespace shape_ogr_oracle_test
