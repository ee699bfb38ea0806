/*
 * Sets up the shared transformation and the defaults of a cursor without anchors; one that has
 * them overrides next_with_anchor() and has_anchors() together.
 */
#include "cim_rasterizer/operators/Transformation_cursor.h"

namespace Vexa_runtimecore::Cim_rasterizer {

Transformation_cursor::Transformation_cursor()
    : transformation(std::make_shared<Geometry::Transformation_2D>())
{ }

Transformation_cursor::~Transformation_cursor() = default;

std::shared_ptr<Geometry::Transformation_2D> Transformation_cursor::next_with_anchor(Geometry::Point_2D&)
{
    return nullptr;
}

bool Transformation_cursor::has_anchors() const
{
    return false;
}

} // namespace Vexa_runtimecore::Cim_rasterizer
