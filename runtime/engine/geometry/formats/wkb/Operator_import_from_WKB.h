#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Byte_buffer;
class Geometry;

// Reads ISO well-known binary (Point, LineString, Polygon and their multi
// forms, with the 1000, 2000 and 3000 codes of Z, M and ZM, in either byte
// order) into a Point, Multi_point, Polyline or Polygon. Reached through the
// factory by Operator_type::Import_from_WKB.
class Operator_import_from_WKB : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_import_from_WKB> local();

    // import_flags: only skip_simplicity_record is read. geometry_type: 0 for
    // any, or the type the WKB must give (else Invalid_shapetype). Reads from
    // offset 0; the buffer's byte-order flag follows the WKB during the call
    // and is restored after it, however the call ends. The tracker is not
    // called.
    virtual std::shared_ptr<Geometry> execute(
        int import_flags, int geometry_type, Byte_buffer& wkb_buffer, Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
