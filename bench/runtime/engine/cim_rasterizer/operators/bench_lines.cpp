/*
 * Builds the test lines that the benchmarks share. A seed gives a vector of vertices, and that one
 * vector is then turned into an engine polyline or a GEOS line string, so both sides measure the
 * same coordinates.
 */
#include "bench_lines.h"

#include "geometry/multi_vertex/Polyline.h"

#include <random>

namespace Vexa_runtimecore::Cim_rasterizer::Bench {

std::vector<Geometry::Point_2D> random_walk(std::uint64_t seed, int count)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> step(-3.0, 3.0);
    std::vector<Geometry::Point_2D> vertices;
    vertices.reserve(std::size_t(count));
    Geometry::Point_2D p { 500.0, 500.0 };
    for (int i = 0; i < count; ++i) {
        vertices.push_back(p);
        // Braces evaluate left to right, so x takes the first draw and y the second; that keeps a
        // seed's walk fixed.
        p = { p.x + step(random), p.y + step(random) };
    }
    return vertices;
}

std::shared_ptr<Geometry::Polyline> engine_line(const std::vector<Geometry::Point_2D>& vertices)
{
    auto line = std::make_shared<Geometry::Polyline>();
    line->reserve(int(vertices.size()));
    // The first vertex is read unchecked, so the vector must not be empty.
    line->start_path(vertices[0].x, vertices[0].y);
    for (std::size_t i = 1; i < vertices.size(); ++i)
        line->line_to(vertices[i].x, vertices[i].y);
    return line;
}

GEOSGeometry* geos_line(GEOSContextHandle_t context, const std::vector<Geometry::Point_2D>& vertices)
{
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, unsigned(vertices.size()), 2);
    for (std::size_t i = 0; i < vertices.size(); ++i)
        GEOSCoordSeq_setXY_r(context, sequence, unsigned(i), vertices[i].x, vertices[i].y);
    // The line string takes over the sequence, so it is not destroyed here.
    return GEOSGeom_createLineString_r(context, sequence);
}

} // namespace Vexa_runtimecore::Cim_rasterizer::Bench
