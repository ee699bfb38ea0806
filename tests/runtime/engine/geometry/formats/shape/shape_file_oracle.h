#pragma once

#include <cstddef>
#include <cstdint>
#include <gdal.h>
#include <memory>
#include <ogr_api.h>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
}

// What the shape-buffer suites beside OGR's shapefile driver (GDAL) share: a
// neutral form of a geometry that both sides can be put in and compared in,
// and the framing of records as a .shp file.
namespace shape_file_oracle {

enum class Kind { point, multi_point, polyline, polygon };

struct Vertex
{
    double x, y, z, m;
};

// A geometry in neutral form: its parts (one for a point, one point each for
// a multipoint, a polygon's rings unclosed); none when it is empty.
struct Shape
{
    Kind kind;
    bool z;
    bool m;
    std::vector<std::vector<Vertex>> parts;
};

// The shapefile code of the shape's kind: plain, with M, with Z and M.
int shape_code(const Shape& s);

// The geometry_text form the engine's geometry of the shape has
// ("Polygon ZM [1](0 0 1 2, ...)"): one text for messages and comparisons.
std::string engine_form(const Shape& s);
// Equal in that form, or but for rings that run the other way round from
// the same first vertex.
bool same_up_to_ring_direction(const Shape& a, const Shape& b);

// The engine's geometry of the shape, and the shape of an engine geometry
// (a Point, Multi_point, Polyline or Polygon).
std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> engine_geometry(const Shape& s);
Shape shape_of(const Vexa_runtimecore::Geometry::Geometry& g);

// OGR's type of the flat kind with Z and M as a shapefile holds them (Z
// always with M), and its layer type for shapes of that kind.
OGRwkbGeometryType with_dimensions(OGRwkbGeometryType flat, bool z, bool m);
OGRwkbGeometryType layer_type(Kind kind, bool z, bool m);
// Every vertex OGR holds, part by part (each ring without its closing
// point), with M below -1e38 taken as missing, as a shape of that kind, Z
// and M (none for a null geometry, nor for a point at no-data x and y).
Shape shape_of_ogr(OGRGeometryH g, Kind kind, bool z, bool m);

// A .shp file and its .shx index, framed from records in order.
class Shp_files
{
public:
    Shp_files();
    void add(const std::uint8_t* record, std::size_t size);
    // The files with their 100-byte headers for records of the code.
    std::vector<std::uint8_t> shp(int code) const;
    std::vector<std::uint8_t> shx(int code) const;

private:
    std::vector<std::uint8_t> shp_;
    std::vector<std::uint8_t> shx_;
};

// The records of a .shp file, in order: where each starts and its length.
// Framing that runs past the file ends the list.
struct Shp_record
{
    std::size_t offset;
    std::size_t size;
};
std::vector<Shp_record> shp_records(const std::vector<std::uint8_t>& file);

} // namespace shape_file_oracle
