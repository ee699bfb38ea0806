#pragma once

#include "geometry/model/Geometry_cursor.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

// Pulls one geometry from its input per next() and returns its label point.
class OperatorLabelPointCursor final : public Geometry_cursor
{
public:
    // input must not be null.
    explicit OperatorLabelPointCursor(std::shared_ptr<Geometry_cursor> input);

    std::shared_ptr<Geometry> next() override;
    int get_geometry_id() override;

private:
    std::shared_ptr<Geometry_cursor> input_;
    int geometry_id_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
