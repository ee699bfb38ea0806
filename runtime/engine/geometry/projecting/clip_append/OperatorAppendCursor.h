#pragma once

#include "geometry/model/Geometry_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

// The first stream's geometries, then the second's. The id is the one the
// source stream reported for the geometry last returned, -1 once both are
// exhausted.
class OperatorAppendCursor final : public Geometry_cursor
{
public:
    // A null cursor throws Invalid_argument here, rather than at the first
    // next() that reaches it.
    OperatorAppendCursor(std::shared_ptr<Geometry_cursor> first, std::shared_ptr<Geometry_cursor> second);

    std::shared_ptr<Geometry> next() override;
    int get_geometry_id() override;

private:
    std::shared_ptr<Geometry_cursor> first_;
    std::shared_ptr<Geometry_cursor> second_;
    int geometry_id_ = -1;
    bool in_first_ = true;
};

} // namespace Vexa_runtimecore::Geometry
