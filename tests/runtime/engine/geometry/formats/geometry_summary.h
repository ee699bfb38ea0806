/*
 * Turns a geometry into one line of text, with separate branches for points, envelopes and
 * geometries made of vertices. The Z and M marks are read once near the top and then decide which
 * ordinates follow, in the order x, y, z, m. Whether a path is closed does not show in the text,
 * so a test that depends on closure has to check it in another way.
 */
#pragma once

// A compact text of a geometry for the JSON format tests: its type, the
// attributes it has, then its vertices, so that a table states a whole
// result in one cell. "Polyline Z: 1 2 0, 3 4 0 | 5 6 0, 7 8 0" is a
// polyline with Z of two paths; "Point: empty"; NaN is "nan".

#include "geometry/base/Geometry_type.h"
#include "geometry/base/vertex_semantics.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace geometry_summary {

using namespace Vexa_runtimecore::Geometry;

// Seventeen significant digits tell any two finite doubles apart, so equal texts mean equal
// values; the price is that 0.1 comes out as 0.10000000000000001. NaN is caught first because
// printf may write it with a sign.
inline std::string number(double value)
{
    if (std::isnan(value))
        return "nan";
    // The longest result has a sign, 17 digits, a point and an exponent such as e-308: 24
    // characters and the terminator, well within 40.
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// A type outside the five named here gives "other" and nothing else, so two different geometries
// of such types compare equal.
inline std::string describe(const Geometry* geometry)
{
    if (!geometry)
        return "null";
    std::string text;
    switch (geometry->get_type()) {
    case Geometry_type::Point:
        text = "Point";
        break;
    case Geometry_type::Envelope:
        text = "Envelope";
        break;
    case Geometry_type::Multi_point:
        text = "Multi_point";
        break;
    case Geometry_type::Polyline:
        text = "Polyline";
        break;
    case Geometry_type::Polygon:
        text = "Polygon";
        break;
    default:
        return "other";
    }
    // The marks are added before the test for emptiness, so "Polygon Z: empty" and "Polygon:
    // empty" stay distinct.
    const bool z = geometry->has_attribute(Semantics::z);
    const bool m = geometry->has_attribute(Semantics::m);
    text += z ? " Z" : "";
    text += m ? " M" : "";
    text += ":";
    if (geometry->is_empty())
        return text + " empty";
    if (geometry->get_type() == Geometry_type::Point) {
        const auto& point = static_cast<const Point&>(*geometry);
        text += " " + number(point.get_x()) + " " + number(point.get_y());
        text += z ? " " + number(point.get_z()) : "";
        text += m ? " " + number(point.get_m()) : "";
        return text;
    }
    // Both lower bounds come before the upper ones, then a pair for each attribute: x 1 to 3, y 2
    // to 4 and m 5 to 6 give "Envelope M: 1 2 3 4 5 6".
    if (geometry->get_type() == Geometry_type::Envelope) {
        const auto& envelope = static_cast<const Envelope&>(*geometry);
        const auto x = envelope.query_interval(Semantics::position, 0);
        const auto y = envelope.query_interval(Semantics::position, 1);
        text += " " + number(x.vmin) + " " + number(y.vmin) + " " + number(x.vmax) + " " + number(y.vmax);
        for (int semantics : { Semantics::z, Semantics::m }) {
            if (geometry->has_attribute(semantics)) {
                const auto interval = envelope.query_interval(semantics, 0);
                text += " " + number(interval.vmin) + " " + number(interval.vmax);
            }
        }
        return text;
    }
    const auto& vertices = static_cast<const Multi_vertex_geometry&>(*geometry);
    // The type codes carry kind bits, and polylines and polygons share this one. A multipoint
    // leaves the pointer null and so never gets a path separator.
    const auto* multi_path
        = (geometry->get_type() & Geometry_kind::multi_path) != 0 ? static_cast<const Multi_path*>(geometry) : nullptr;
    for (int v = 0; v < vertices.get_point_count(); ++v) {
        // A path starts where the path index differs from that of the vertex before; v > 0 keeps v
        // - 1 in range.
        const bool path_start = multi_path && v > 0
            && multi_path->get_path_index_from_point_index(v) != multi_path->get_path_index_from_point_index(v - 1);
        text += v == 0 ? " " : path_start ? " | " : ", ";
        const auto xy = vertices.get_xy(v);
        text += number(xy.x) + " " + number(xy.y);
        text += z ? " " + number(vertices.get_attribute_as_dbl(Semantics::z, v, 0)) : "";
        text += m ? " " + number(vertices.get_attribute_as_dbl(Semantics::m, v, 0)) : "";
    }
    return text;
}

} // namespace geometry_summary
