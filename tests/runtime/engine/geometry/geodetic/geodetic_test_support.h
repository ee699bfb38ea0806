/*
 * Builds polylines, polygons and multipoints from lists of vertices, draws random vertices from a
 * seeded generator, and checks the code and message of thrown engine errors. Vertices are (x, y)
 * pairs, so in degrees longitude comes before latitude. The ellipsoid constants feed the peer
 * computations that expected lengths come from.
 */
#pragma once

#include "common/errors/Exception.h"
#include "geometry/support/Counting_cursor.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace geodetic_test {

using Vexa_runtimecore::Geometry::Multi_point;
using Vexa_runtimecore::Geometry::Polygon;
using Vexa_runtimecore::Geometry::Polyline;

// WGS 84, as the peer takes it.
constexpr double wgs84_a = 6378137.0;
constexpr double wgs84_f = 1.0 / 298.257223563;
constexpr double pi = 3.141592653589793;
constexpr double degree = pi / 180.0;

using Vertices = std::vector<std::pair<double, double>>;

// The first vertex starts the path and the later ones extend it, so an empty list gives a polyline
// without a path.
inline std::shared_ptr<Polyline> polyline(const Vertices& vertices)
{
    auto line = std::make_shared<Polyline>();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (i == 0)
            line->start_path(vertices[i].first, vertices[i].second);
        else
            line->line_to(vertices[i].first, vertices[i].second);
    }
    return line;
}

// The closing side is left to the polygon: a square is listed as four vertices, without repeating
// the first.
inline std::shared_ptr<Polygon> polygon(const Vertices& vertices)
{
    auto ring = std::make_shared<Polygon>();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (i == 0)
            ring->start_path(vertices[i].first, vertices[i].second);
        else
            ring->line_to(vertices[i].first, vertices[i].second);
    }
    return ring;
}

inline std::shared_ptr<Multi_point> multi_point(const Vertices& vertices)
{
    auto points = std::make_shared<Multi_point>();
    for (const auto& v : vertices)
        points->get_impl()->add_xy(v.first, v.second);
    return points;
}

// Seeded random vertices in a longitude and latitude box.
inline Vertices random_vertices(
    std::mt19937_64& random, int count, double lon_min, double lon_max, double lat_min, double lat_max)
{
    // The generator comes in by reference, so successive calls go on in one sequence and a fixed
    // seed repeats the whole run.
    std::uniform_real_distribution<double> lon(lon_min, lon_max);
    std::uniform_real_distribution<double> lat(lat_min, lat_max);
    Vertices vertices;
    for (int i = 0; i < count; ++i)
        vertices.emplace_back(lon(random), lat(random));
    return vertices;
}

// Runs the call and checks that it throws an engine error of the kind's code
// with the message.
template <typename Call>
void expect_engine_error(Call call, int code, const std::string& message)
{
    // Only the engine's exception type is caught here; another type passes through and fails the
    // test in GoogleTest.
    try {
        call();
        ADD_FAILURE() << "no exception";
    } catch (const Vexa_runtimecore::Common::Exception& e) {
        EXPECT_EQ(e.code(), code);
        EXPECT_EQ(e.message(), message);
    }
}

// Compared with the code() of the caught exception.
constexpr int invalid_argument = 3;
constexpr int not_implemented = 4;

} // namespace geodetic_test
