/*
 * Anchors the factory interface's virtual destructor in one translation unit.
 */
#include "geometry/operators/Operator_factory.h"

namespace Vexa_runtimecore::Geometry {

Operator_factory::~Operator_factory() = default;

} // namespace Vexa_runtimecore::Geometry
