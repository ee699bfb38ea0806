#pragma once

#include "cim_rasterizer/operators/Transformation_cursor.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// Places no marker: the cursor of a placement kind without an operator.
class Empty_transfo_cursor final : public Transformation_cursor
{
public:
    Empty_transfo_cursor() = default;

    std::shared_ptr<Geometry::Transformation_2D> next() override { return nullptr; }
};

} // namespace Vexa_runtimecore::Cim_rasterizer
