#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Byte_buffer;
class Geometry;

// Reads a shape buffer (shape_import.h) into a Point, Multi_point, Polyline,
// Polygon or Envelope, with Z, M, IDs and curves. Reached through the factory
// by Operator_type::Import_from_vexa_shape.
class Operator_import_from_vexa_shape : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_import_from_vexa_shape> local();

    // import_flags: shape_flags.h. geometry_type: 0 for the record's own
    // kind, or the kind wanted. Null for the null shape. The tracker is not
    // called.
    virtual std::shared_ptr<Geometry> execute(
        int import_flags, int geometry_type, Byte_buffer& shape_buffer, Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
