#pragma once

#include "geometry/base/Geometry_type.h"
#include "geometry/base/Point_2D.h"
#include "geometry/support/Xml_operand.h"
#include "geometry/topology/Edit_shape.h"

#include <cstring>
#include <vector>

// Building edit shapes from WKT or rings and reading their paths back, for
// the tests of the topology algorithms.
namespace Vexa_runtimecore::Geometry::Testing {

using Ring = std::vector<Point_2D>;

// The axis-aligned square from (x0, y0), in either direction.
inline Ring square(double x0, double y0, double size, bool clockwise)
{
    if (clockwise)
        return { { x0, y0 }, { x0, y0 + size }, { x0 + size, y0 + size }, { x0 + size, y0 } };
    return { { x0, y0 }, { x0 + size, y0 }, { x0 + size, y0 + size }, { x0, y0 + size } };
}

// A polygon of the given rings, closed paths in the order given.
inline int add_polygon(Edit_shape& shape, const std::vector<Ring>& rings)
{
    const int g = shape.create_geometry(Geometry_type::Polygon);
    for (const Ring& ring : rings) {
        const int path = shape.add_path(g);
        shape.set_closed_path(path, true);
        for (const Point_2D& p : ring)
            shape.add_vertex(path, p);
    }
    return g;
}

inline int add_wkt(Edit_shape& shape, const char* text)
{
    return shape.add_geometry(*read_xml_operand(text));
}

// The positions of every path of the geometry, path by path.
inline std::vector<std::vector<Point_2D>> paths_of(const Edit_shape& shape, int geometry)
{
    std::vector<std::vector<Point_2D>> paths;
    for (int path = shape.get_first_path(geometry); path != -1; path = shape.get_next_path(path)) {
        paths.emplace_back();
        int v = shape.get_first_vertex(path);
        for (int i = 0; i < shape.get_path_size(path); ++i, v = shape.get_next_vertex(v))
            paths.back().push_back(shape.get_xy(v));
    }
    return paths;
}

// Every vertex of the geometry in the order Edit_shape::sort_vertices_by_y
// gives them, as the resolver and the fixer take them.
inline std::vector<int> vertices_sorted_by_y(Edit_shape& shape, int geometry)
{
    std::vector<int> vertices;
    for (int path = shape.get_first_path(geometry); path != -1; path = shape.get_next_path(path)) {
        int v = shape.get_first_vertex(path);
        for (int i = 0; i < shape.get_path_size(path); ++i, v = shape.get_next_vertex(v))
            vertices.push_back(v);
    }
    shape.sort_vertices_by_y(vertices.data(), int(vertices.size()));
    return vertices;
}

// The bits of every coordinate of the shape, vertex by vertex.
inline std::vector<unsigned char> coordinate_bits(const Edit_shape& shape)
{
    std::vector<unsigned char> bits;
    auto it = shape.query_vertex_iterator();
    for (int v = it.next(); v != -1; v = it.next()) {
        const Point_2D xy = shape.get_xy(v);
        unsigned char raw[sizeof xy];
        std::memcpy(raw, &xy, sizeof xy);
        bits.insert(bits.end(), raw, raw + sizeof xy);
    }
    return bits;
}

} // namespace Vexa_runtimecore::Geometry::Testing
