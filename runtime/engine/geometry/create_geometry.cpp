#include "geometry/create_geometry.h"

#include "geometry/Description_reference.h"
#include "geometry/Envelope.h"
#include "geometry/Geometry_type.h"
#include "geometry/Line.h"
#include "geometry/Point.h"
#include "geometry/VertexDescriptionHash.h"
#include "geometry/geometry_errors.h"

namespace Vexa_runtimecore::Geometry {

std::unique_ptr<Geometry> create_geometry(int type, const Vertex_description* description)
{
    const Description_reference xy(description ? nullptr : get_default_vertex_description());
    const Vertex_description* d = description ? description : xy.get();
    switch (type) {
    case Geometry_type::Point:
        return std::make_unique<Point>(d);
    case Geometry_type::Envelope:
        return std::make_unique<Envelope>(d);
    case Geometry_type::Line:
        return std::make_unique<Line>(d);
    default:
        // The multi-vertex types join this list as they are built.
        throw_invalid_argument();
    }
}

} // namespace Vexa_runtimecore::Geometry
