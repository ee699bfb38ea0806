/*
 * Supplies the default step, which reports at once that nothing is left.
 */
#include "geometry/model/Geometry_cursor.h"

namespace Vexa_runtimecore::Geometry {

Geometry_cursor::~Geometry_cursor() = default;

bool Geometry_cursor::tick()
{
    return true;
}

} // namespace Vexa_runtimecore::Geometry
