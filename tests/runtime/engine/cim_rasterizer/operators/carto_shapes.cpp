#include "carto_shapes.h"

namespace Vexa_runtimecore::Cim_rasterizer::Testing {

namespace {

void add_paths(Geometry::Multi_path& geometry, const Paths& paths, bool closed)
{
    for (const auto& path : paths) {
        geometry.start_path(path[0].x, path[0].y);
        for (std::size_t i = 1; i < path.size(); ++i)
            geometry.line_to(path[i].x, path[i].y);
        if (closed)
            geometry.close_path_with_line();
    }
}

} // namespace

std::shared_ptr<Geometry::Polyline> polyline_of(const Paths& paths, bool closed)
{
    auto polyline = std::make_shared<Geometry::Polyline>();
    add_paths(*polyline, paths, closed);
    return polyline;
}

std::shared_ptr<Geometry::Polygon> polygon_of(const Paths& rings)
{
    auto polygon = std::make_shared<Geometry::Polygon>();
    add_paths(*polygon, rings, true);
    return polygon;
}

Paths paths_of(const Geometry::Multi_path& geometry)
{
    Paths paths;
    for (int p = 0; p < geometry.get_path_count(); ++p) {
        Path path;
        for (int v = geometry.get_path_start(p); v < geometry.get_path_end(p); ++v)
            path.push_back(geometry.get_xy(v));
        paths.push_back(path);
    }
    return paths;
}

} // namespace Vexa_runtimecore::Cim_rasterizer::Testing
