/*
 * Builds polylines or polygons from plain lists of vertices and turns them back into such lists,
 * so a test can compare whole geometries with ==. make_multi_path writes through the storage
 * accessor and paths_of reads through it, both carrying each path's closed flag along with its
 * vertices.
 */
#pragma once

// Polylines and polygons written as lists of paths, and read back the same
// way, for the generalize tests.

#include "geometry/base/Point_2D.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <memory>
#include <ostream>
#include <vector>

namespace generalize_test {

using Vexa_runtimecore::Geometry::Geometry;
using Vexa_runtimecore::Geometry::Multi_path_impl;
using Vexa_runtimecore::Geometry::Point_2D;

struct Path
{
    std::vector<Point_2D> vertices;
    bool closed = false;
};

inline bool operator==(const Path& a, const Path& b)
{
    return a.closed == b.closed && a.vertices == b.vertices;
}

// GoogleTest finds this by argument-dependent lookup, so a failed comparison shows text such as
// "ring( 0,0 2,1 )".
inline void PrintTo(const Path& path, std::ostream* out)
{
    *out << (path.closed ? "ring" : "path") << '(';
    for (const Point_2D& v : path.vertices)
        *out << ' ' << v.x << ',' << v.y;
    *out << " )";
}

// The cast is unchecked: g must be a geometry whose implementation is a Multi_path_impl, such as a
// polyline or polygon.
inline Multi_path_impl& storage(Geometry& g)
{
    return static_cast<Multi_path_impl&>(*g.get_impl());
}

inline const Multi_path_impl& storage(const Geometry& g)
{
    return static_cast<const Multi_path_impl&>(*g.get_impl());
}

inline std::shared_ptr<Geometry> make_multi_path(bool polygon, const std::vector<Path>& paths)
{
    std::shared_ptr<Geometry> g;
    if (polygon)
        g = std::make_shared<Vexa_runtimecore::Geometry::Polygon>();
    else
        g = std::make_shared<Vexa_runtimecore::Geometry::Polyline>();
    Multi_path_impl& mp = storage(*g);
    for (const Path& path : paths) {
        // Index -1 appends, which is why the path to close is the last one.
        mp.insert_path(-1, path.vertices.data(), 0, int(path.vertices.size()), true);
        if (path.closed)
            mp.close_path(mp.get_path_count() - 1);
    }
    return g;
}

inline std::vector<Path> paths_of(const Geometry& g)
{
    const Multi_path_impl& mp = storage(g);
    std::vector<Path> paths;
    for (int p = 0; p < mp.get_path_count(); ++p) {
        Path path;
        path.closed = mp.has_closed_flag(p);
        // Vertex indices run on across paths, and the end index is exclusive.
        for (int v = mp.get_path_start(p); v < mp.get_path_end(p); ++v)
            path.vertices.push_back(mp.get_xy(v));
        paths.push_back(path);
    }
    return paths;
}

// n vertices on the line y = x / 2, evenly spaced.
inline Path straight_path(int n)
{
    // For n = 3 this gives (0,0), (2,1), (4,2), all exact in double; the path stays open.
    Path path;
    for (int i = 0; i < n; ++i)
        path.vertices.emplace_back(2.0 * i, double(i));
    return path;
}

} // namespace generalize_test
