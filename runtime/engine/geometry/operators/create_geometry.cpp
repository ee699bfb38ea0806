/*
 * Maps a type code to a newly made empty geometry of that class, with the default description
 * standing in when none is given.
 */
#include "geometry/operators/create_geometry.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/base/VertexDescriptionHash.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Description_reference.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/segments/Line.h"

namespace Vexa_runtimecore::Geometry {

std::unique_ptr<Geometry> create_geometry(int type, const Vertex_description* description)
{
    // A named local, so that it lives until the function returns: d may point at what it holds.
    // When the caller gives a description it is built from null and d does not use it.
    const Description_reference xy(description ? nullptr : get_default_vertex_description());
    const Vertex_description* d = description ? description : xy.get();
    switch (type) {
    case Geometry_type::Point:
        return std::make_unique<Point>(d);
    case Geometry_type::Envelope:
        return std::make_unique<Envelope>(d);
    case Geometry_type::Line:
        return std::make_unique<Line>(d);
    case Geometry_type::Multi_point:
        return std::make_unique<Multi_point>(d);
    case Geometry_type::Polyline:
        return std::make_unique<Polyline>(d);
    case Geometry_type::Polygon:
        return std::make_unique<Polygon>(d);
    // Curve codes land here just as unknown ones do.
    default:
        throw_invalid_argument();
    }
}

} // namespace Vexa_runtimecore::Geometry
