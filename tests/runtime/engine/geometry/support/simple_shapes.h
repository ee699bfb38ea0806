#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Geometry.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <initializer_list>
#include <memory>

// The few shapes and references the projection and geodesic tests build over
// and over: shared so each test reads as its case, not as its set-up.
namespace Vexa_runtimecore::Geometry::Testing {

inline std::shared_ptr<Spatial_reference> wgs84()
{
    return Spatial_reference::create(4326);
}

// One path of straight segments through the points.
inline std::shared_ptr<Polyline> line(std::initializer_list<Point_2D> points)
{
    auto polyline = std::make_shared<Polyline>();
    bool first = true;
    for (const Point_2D& p : points) {
        if (first)
            polyline->start_path(p.x, p.y);
        else
            polyline->line_to(p.x, p.y);
        first = false;
    }
    return polyline;
}

// The axis-aligned rectangle as a one-ring polygon.
inline std::shared_ptr<Polygon> box(double xmin, double ymin, double xmax, double ymax)
{
    auto polygon = std::make_shared<Polygon>();
    polygon->add_envelope(Envelope(xmin, ymin, xmax, ymax), false);
    return polygon;
}

inline Envelope_2D envelope_of(const Geometry& geometry)
{
    Envelope_2D envelope;
    geometry.query_envelope_2D(envelope);
    return envelope;
}

} // namespace Vexa_runtimecore::Geometry::Testing
