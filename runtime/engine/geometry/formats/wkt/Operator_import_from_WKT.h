#pragma once

#include "geometry/model/Shared_callback_ref.h"
#include "geometry/operators/Operator.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// Reads well-known text (OGC simple features, with Z, M and ZM tags and
// EMPTY) into a Point, Multi_point, Polyline or Polygon. Reached through the
// factory by Operator_type::Import_from_WKT.
class Operator_import_from_WKT : public Operator
{
public:
    // The factory's instance.
    static std::shared_ptr<Operator_import_from_WKT> local();

    // import_flags: only skip_simplicity_record is read. geometry_type: 0 for
    // whatever the text holds, or the type code it must hold (else
    // Invalid_shapetype). Null for a GEOMETRYCOLLECTION. A syntax error
    // throws Invalid_argument. The tracker is not called.
    virtual std::shared_ptr<Geometry> execute(int import_flags, int geometry_type, const std::string& wkt_string,
        Progress_tracker* progress_tracker) const = 0;

protected:
    using Operator::Operator;
};

} // namespace Vexa_runtimecore::Geometry
