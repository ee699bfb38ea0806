#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/base/Transformation_2D.h"

#include <memory>

namespace Vexa_runtimecore::Cim_rasterizer {

// Yields the steps of a text placement: a transformation, the position of
// the text and its horizontal and vertical alignment codes. Like the marker
// cursors it rewrites one shared transformation for every step.
class Text_transformation_cursor
{
public:
    Text_transformation_cursor(const Text_transformation_cursor&) = delete;
    Text_transformation_cursor& operator=(const Text_transformation_cursor&) = delete;
    virtual ~Text_transformation_cursor();

    // Null ends the cursor.
    virtual std::shared_ptr<Geometry::Transformation_2D> next(
        Geometry::Point_2D& position, int& horizontal_alignment, int& vertical_alignment)
        = 0;

protected:
    // The shared transformation starts as the identity.
    Text_transformation_cursor();

    const std::shared_ptr<Geometry::Transformation_2D> transformation;
};

} // namespace Vexa_runtimecore::Cim_rasterizer
