#pragma once

#include "geometry/simplify/Simplifying_cursor.h"

namespace Vexa_runtimecore::Geometry {

// Simplifies the input's geometries one per next() by the OGC rules.
class OperatorSimplifyOGCCursor final : public Simplifying_cursor
{
public:
    // A null input throws Invalid_argument.
    OperatorSimplifyOGCCursor(std::shared_ptr<Geometry_cursor> input, std::shared_ptr<Spatial_reference> sr, bool force,
        Progress_tracker* progress_tracker);
};

} // namespace Vexa_runtimecore::Geometry
