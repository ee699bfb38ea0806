/*
 * Creates the one transformation that all steps of a text cursor share for its whole life.
 */
#include "cim_rasterizer/operators/Text_transformation_cursor.h"

namespace Vexa_runtimecore::Cim_rasterizer {

Text_transformation_cursor::Text_transformation_cursor()
    : transformation(std::make_shared<Geometry::Transformation_2D>())
{ }

Text_transformation_cursor::~Text_transformation_cursor() = default;

} // namespace Vexa_runtimecore::Cim_rasterizer
