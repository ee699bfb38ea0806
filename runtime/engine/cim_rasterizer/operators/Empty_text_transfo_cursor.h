#pragma once

#include "cim_rasterizer/operators/Text_transformation_cursor.h"

namespace Vexa_runtimecore::Cim_rasterizer {

// Places no text: the cursor of a text placement kind without an operator.
class Empty_text_transfo_cursor final : public Text_transformation_cursor
{
public:
    Empty_text_transfo_cursor() = default;

    std::shared_ptr<Geometry::Transformation_2D> next(Geometry::Point_2D&, int&, int&) override { return nullptr; }
};

} // namespace Vexa_runtimecore::Cim_rasterizer
