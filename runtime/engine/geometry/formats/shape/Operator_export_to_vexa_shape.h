#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Byte_buffer;
class Geometry;

// Writes a geometry as a shape buffer (shape_export.h): points, multipoints,
// polylines, polygons, envelopes and lone segments, with Z, M, IDs and
// curves; a null geometry as the null shape. Reached through the factory by
// Operator_type::Export_to_vexa_shape.
class Operator_export_to_vexa_shape : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_export_to_vexa_shape> local();

    // A new little-endian buffer holding exactly the record (the byte-order
    // flag changes nothing here). The tracker is not called.
    virtual std::shared_ptr<Byte_buffer> execute(
        int export_flags, const std::shared_ptr<Geometry>& geometry, Progress_tracker* progress_tracker) const = 0;
    // The record's size; with a buffer, the record written from its offset 0,
    // little-endian unless shape_export_keep_byte_order asks for the
    // buffer's own order. The buffer's byte-order flag is given back however
    // the call ends.
    virtual int execute(int export_flags, const std::shared_ptr<Geometry>& geometry, Byte_buffer* shape_buffer,
        Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
