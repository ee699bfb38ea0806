// Shape buffers beside OGR's shapefile driver (GDAL), the oracle linked into
// this test only. Random points, multipoints, polylines and polygons with
// holes, plain, with M and with Z and M (some M values missing), each way:
// the records of a .shp file that OGR writes are read by the engine as the
// geometries given to OGR, and the engine's records, framed as a .shp file,
// are read by OGR as the geometries the engine wrote. Rings are made
// clockwise outside and counter-clockwise inside, the orientation both keep.

#include "geometry/base/vertex_semantics.h"
#include "geometry/formats/geometry_text.h"
#include "geometry/formats/shape/Operator_export_to_vexa_shape.h"
#include "geometry/formats/shape/Operator_import_from_vexa_shape.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/operators/Byte_buffer.h"

#include <gdal.h>
#include <ogr_api.h>

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Vexa_runtimecore::Geometry;
namespace fs = std::filesystem;

const double nan = std::numeric_limits<double>::quiet_NaN();
const double no_data = -1.7976931348623157e308;

enum class Kind { point, multi_point, polyline, polygon };

struct Vertex
{
    double x, y, z, m;
};

// A geometry in neutral form: its parts (one for a point, one point each for
// a multipoint, a polygon's rings unclosed, the exterior first).
struct Shape
{
    Kind kind;
    bool z;
    bool m;
    std::vector<std::vector<Vertex>> parts;
};

// The shapefile code of each kind, plain, with M, with Z and M.
int shape_code(const Shape& s)
{
    static const int codes[4][3] = { { 1, 21, 11 }, { 8, 28, 18 }, { 3, 23, 13 }, { 5, 25, 15 } };
    return codes[int(s.kind)][s.z ? 2 : (s.m ? 1 : 0)];
}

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
            for (int i = 1 + int(random_() % 5); i > 0; --i)
                s.parts.push_back({ vertex() });
            break;
        case Kind::polyline:
            for (int p = 1 + int(random_() % 3); p > 0; --p) {
                std::vector<Vertex> path;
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
            for (int h = int(random_() % 3); h > 0; --h)
                s.parts.push_back(ring(cx + (h - 1) * 8, cy + 1.25, 3, false));
            break;
        }
        }
        return s;
    }

private:
    double half(int range) { return double(int(random_() % unsigned(4 * range + 1)) - 2 * range) / 2; }

    Vertex vertex() { return { half(100), half(100), half(50), random_() % 5 == 0 ? nan : half(50) }; }

    // Around (cx, cy): clockwise for an exterior, counter-clockwise for a
    // hole. Turned a little, so that no two rings have vertices at one y:
    // OGR's test of which ring holds which casts rays along y.
    std::vector<Vertex> ring(double cx, double cy, double r, bool clockwise)
    {
        std::vector<Vertex> ring;
        const int n = 3 + int(random_() % 5);
        for (int i = 0; i < n; ++i) {
            const double a = (clockwise ? 0.1 : 0.3) + (clockwise ? -1 : 1) * 2 * 3.141592653589793 * i / n;
            Vertex v = vertex();
            v.x = cx + r * std::cos(a);
            v.y = cy + r * std::sin(a);
            ring.push_back(v);
        }
        return ring;
    }

    std::mt19937 random_;
};

void number(std::string& out, double value)
{
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// The geometry_text form the engine's geometry of the shape has.
std::string engine_form(const Shape& s)
{
    static const char* names[] = { "Point", "Multi_point", "Polyline", "Polygon" };
    std::string out = names[int(s.kind)];
    if (s.z || s.m)
        out += s.z ? " ZM" : " M";
    auto vertex = [&](const Vertex& v) {
        number(out, v.x);
        out += ' ';
        number(out, v.y);
        if (s.z) {
            out += ' ';
            number(out, v.z);
        }
        if (s.m) {
            out += ' ';
            number(out, v.m);
        }
    };
    out += ' ';
    if (s.kind == Kind::point || s.kind == Kind::multi_point) {
        out += '(';
        for (std::size_t i = 0; i < s.parts.size(); ++i) {
            if (i > 0)
                out += ", ";
            vertex(s.parts[i][0]);
        }
        return out + ')';
    }
    for (std::size_t p = 0; p < s.parts.size(); ++p) {
        if (p > 0)
            out += ' ';
        out += s.kind == Kind::polygon ? "[1](" : "[0](";
        for (std::size_t i = 0; i < s.parts[p].size(); ++i) {
            if (i > 0)
                out += ", ";
            vertex(s.parts[p][i]);
        }
        out += ')';
    }
    return out;
}

// --- OGR's side ------------------------------------------------------------

OGRwkbGeometryType ogr_type(OGRwkbGeometryType flat, const Shape& s)
{
    if (s.z)
        return OGR_GT_SetModifier(flat, TRUE, TRUE);
    return OGR_GT_SetModifier(flat, FALSE, s.m ? TRUE : FALSE);
}

void add_vertex(OGRGeometryH g, const Shape& s, const Vertex& v)
{
    // A missing M goes to OGR as the no-data value the format stores.
    const double m = std::isnan(v.m) ? no_data : v.m;
    if (s.z)
        OGR_G_AddPointZM(g, v.x, v.y, v.z, m);
    else if (s.m)
        OGR_G_AddPointM(g, v.x, v.y, m);
    else
        OGR_G_AddPoint_2D(g, v.x, v.y);
}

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
            add_vertex(ring, s, part[0]);
            OGR_G_AddGeometryDirectly(g, ring);
        }
        return g;
    }
    }
    return nullptr;
}

OGRwkbGeometryType layer_type(const Shape& s)
{
    static const OGRwkbGeometryType flat[] = { wkbPoint, wkbMultiPoint, wkbLineString, wkbPolygon };
    return ogr_type(flat[int(s.kind)], s);
}

// Every vertex OGR reads, part by part (a polygon's rings in order, each
// without its closing point), with M below -1e38 taken as missing.
void collect(OGRGeometryH g, bool ring, std::vector<std::vector<Vertex>>& parts)
{
    const int children = OGR_G_GetGeometryCount(g);
    if (children > 0) {
        const bool rings = wkbFlatten(OGR_G_GetGeometryType(g)) == wkbPolygon;
        for (int i = 0; i < children; ++i)
            collect(OGR_G_GetGeometryRef(g, i), rings, parts);
        return;
    }
    std::vector<Vertex> part;
    for (int i = 0; i < OGR_G_GetPointCount(g); ++i) {
        Vertex v;
        OGR_G_GetPointZM(g, i, &v.x, &v.y, &v.z, &v.m);
        if (v.m < -1e38)
            v.m = nan;
        part.push_back(v);
    }
    if (ring && part.size() > 1)
        part.pop_back();
    parts.push_back(part);
}

std::string ogr_form(OGRGeometryH g, const Shape& like)
{
    Shape read { like.kind, like.z, like.m, {} };
    collect(g, false, read.parts);
    return engine_form(read);
}

std::vector<std::uint8_t> file_bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::int32_t big_endian_int(const std::uint8_t* at)
{
    return std::int32_t(std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3]);
}

void put_big_endian(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + std::size_t(i)] = std::uint8_t(std::uint32_t(value) >> (24 - 8 * i));
}

void put_little_endian(std::vector<std::uint8_t>& out, std::size_t at, std::int32_t value)
{
    std::memcpy(out.data() + at, &value, 4);
}

// The 100-byte header of a .shp or .shx file of the given length.
std::vector<std::uint8_t> file_header(int code, std::size_t file_bytes)
{
    std::vector<std::uint8_t> header(100, 0);
    put_big_endian(header, 0, 9994);
    put_big_endian(header, 24, std::int32_t(file_bytes / 2));
    put_little_endian(header, 28, 1000);
    put_little_endian(header, 32, code);
    return header;
}

// The engine's geometry of the shape.
std::shared_ptr<Geometry> engine_geometry(const Shape& s)
{
    auto point = [&](const Vertex& v) {
        Point p(v.x, v.y);
        if (s.z)
            p.set_z(v.z);
        if (s.m)
            p.set_m(v.m);
        return p;
    };
    switch (s.kind) {
    case Kind::point:
        return std::make_shared<Point>(point(s.parts[0][0]));
    case Kind::multi_point: {
        auto g = std::make_shared<Multi_point>();
        for (const auto& part : s.parts)
            g->add(point(part[0]));
        return g;
    }
    default: {
        std::shared_ptr<Multi_path> g;
        if (s.kind == Kind::polygon)
            g = std::make_shared<Polygon>();
        else
            g = std::make_shared<Polyline>();
        for (const auto& part : s.parts) {
            g->start_path(point(part[0]));
            for (std::size_t i = 1; i < part.size(); ++i)
                g->line_to(point(part[i]));
        }
        return g;
    }
    }
}

class Shape_ogr_oracle : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { GDALAllRegister(); }

    void SetUp() override
    {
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
    for (Kind kind : { Kind::point, Kind::multi_point, Kind::polyline, Kind::polygon })
        for (int dims = 0; dims < 3; ++dims) {
            std::vector<Shape> shapes;
            for (int i = 0; i < 20; ++i)
                shapes.push_back(generator.next(kind, dims == 2, dims >= 1));
            const fs::path path = folder / ("ogr_" + std::to_string(file++) + ".shp");
            GDALDatasetH ds
                = GDALCreate(GDALGetDriverByName("ESRI Shapefile"), path.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
            ASSERT_NE(ds, nullptr);
            OGRLayerH layer = GDALDatasetCreateLayer(ds, "shapes", nullptr, layer_type(shapes[0]), nullptr);
            ASSERT_NE(layer, nullptr);
            for (const Shape& s : shapes) {
                OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
                OGR_F_SetGeometryDirectly(feature, ogr_geometry(s));
                ASSERT_EQ(OGR_L_CreateFeature(layer, feature), OGRERR_NONE);
                OGR_F_Destroy(feature);
            }
            GDALClose(ds);

            // Each record beside OGR's own reading of it: OGR may turn a ring
            // while writing (it does so to holes whose M is missing), and the
            // engine keeps the orientation stored.
            auto bytes = file_bytes(path);
            ASSERT_GE(bytes.size(), 100u);
            GDALDatasetH reading = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
            ASSERT_NE(reading, nullptr);
            OGRLayerH features = GDALDatasetGetLayer(reading, 0);
            OGR_L_ResetReading(features);
            std::size_t at = 100;
            for (const Shape& s : shapes) {
                SCOPED_TRACE(engine_form(s));
                ASSERT_LE(at + 8, bytes.size());
                const std::size_t length = 2 * std::size_t(big_endian_int(bytes.data() + at + 4));
                ASSERT_LE(at + 8 + length, bytes.size());
                Byte_buffer record(std::int32_t(length), bytes.data() + at + 8);
                EXPECT_EQ(shape_code(s), bytes[at + 8]);
                const auto g = Operator_import_from_vexa_shape::local()->execute(0, 0, record, nullptr);
                OGRFeatureH feature = OGR_L_GetNextFeature(features);
                ASSERT_NE(feature, nullptr);
                EXPECT_EQ(geometry_text::describe(g), ogr_form(OGR_F_GetGeometryRef(feature), s));
                OGR_F_Destroy(feature);
                // And the geometry given, but for the orientation of rings.
                EXPECT_TRUE(geometry_text::same_up_to_ring_direction(g.get(), engine_geometry(s).get()));
                at += 8 + length;
            }
            GDALClose(reading);
            EXPECT_EQ(at, bytes.size());
        }
}

TEST_F(Shape_ogr_oracle, records_the_engine_writes_read_by_ogr_as_the_same_geometries)
{
    Generator generator(1071);
    int file = 0;
    for (Kind kind : { Kind::point, Kind::multi_point, Kind::polyline, Kind::polygon })
        for (int dims = 0; dims < 3; ++dims) {
            std::vector<Shape> shapes;
            std::vector<std::uint8_t> shp = file_header(0, 0);
            std::vector<std::uint8_t> shx = file_header(0, 0);
            for (int i = 0; i < 20; ++i) {
                shapes.push_back(generator.next(kind, dims == 2, dims >= 1));
                const auto record
                    = Operator_export_to_vexa_shape::local()->execute(0, engine_geometry(shapes.back()), nullptr);
                ASSERT_EQ(record->data[0], shape_code(shapes.back()));
                const std::size_t offset = shp.size();
                shp.resize(offset + 8);
                put_big_endian(shp, offset, i + 1);
                put_big_endian(shp, offset + 4, record->size / 2);
                shp.insert(shp.end(), record->data, record->data + record->size);
                const std::size_t index = shx.size();
                shx.resize(index + 8);
                put_big_endian(shx, index, std::int32_t(offset / 2));
                put_big_endian(shx, index + 4, record->size / 2);
            }
            const auto shp_header = file_header(shape_code(shapes[0]), shp.size());
            const auto shx_header = file_header(shape_code(shapes[0]), shx.size());
            std::copy(shp_header.begin(), shp_header.end(), shp.begin());
            std::copy(shx_header.begin(), shx_header.end(), shx.begin());
            const fs::path stem = folder / ("engine_" + std::to_string(file++));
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
                if (read < shapes.size()) {
                    SCOPED_TRACE(engine_form(shapes[read]));
                    EXPECT_EQ(ogr_form(OGR_F_GetGeometryRef(feature), shapes[read]), engine_form(shapes[read]));
                }
                ++read;
                OGR_F_Destroy(feature);
            }
            EXPECT_EQ(read, shapes.size());
            GDALClose(ds);
        }
}

} // namespace
