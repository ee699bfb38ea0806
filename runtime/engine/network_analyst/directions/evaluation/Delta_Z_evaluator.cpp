/*
 * Reads the element's edge identifier and shape from two other evaluators and subtracts the z
 * values at the shape's ends.
 */
#include "network_analyst/directions/evaluation/Delta_Z_evaluator.h"

#include "geometry/base/vertex_semantics.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"

namespace Vexa_runtimecore::Network_analyst {

Delta_Z_evaluator::Delta_Z_evaluator(Recognition_data::Evaluator_base& eid, Recognition_data::Evaluator_base& shape)
    : Traversal_result_access_evaluator("DELTA_Z", 6)
    , eid_(&eid)
    , shape_(&shape)
{ }

void Delta_Z_evaluator::double_value(std::int32_t i, double& out)
{
    check_element(i);
    // Set before the early returns, so that each of them leaves a defined result.
    out = 0.0;
    std::int64_t eid = -1;
    eid_->int64_value(i, eid);
    if (eid < 0)
        return;
    Geometry_handle shape;
    shape_->geometry_value(i, shape);
    const auto* line = dynamic_cast<const Geometry::Multi_vertex_geometry*>(shape.get());
    if (!line || line->get_point_count() == 0 || !line->has_attribute(Geometry::Semantics::z))
        return;
    const int last = line->get_point_count() - 1;
    // The sign follows the direction of the shape: from z 12 down to 9.5 gives -2.5. Vertices in
    // between have no influence.
    out = line->get_attribute_as_dbl(Geometry::Semantics::z, last, 0)
        - line->get_attribute_as_dbl(Geometry::Semantics::z, 0, 0);
}

} // namespace Vexa_runtimecore::Network_analyst
