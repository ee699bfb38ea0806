#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Byte_buffer;
class Geometry;
struct Shape_storage_parameters;

// Reads the se-shape records of a geodatabase spatial column (the compressed
// integer-grid form) into a Point, Multi_point, Polyline or Polygon. Reached
// through the factory by Operator_type::Import_from_se_shape.
class Operator_import_from_se_shape : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_import_from_se_shape> local();

    // The record in the buffer (from offset 0) on the column's grid; null for
    // a type code the format does not list. A damaged record is
    // Invalid_argument "c_corrupted_shape", a negative curve section size
    // Out_of_range "size out of range". The buffer's byte-order flag is left
    // as it is. The tracker is not called.
    virtual std::shared_ptr<Geometry> execute(
        const Shape_storage_parameters& parameters, Byte_buffer& buffer, Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
