/*
 * Forwards a run of 2D points to the shared project operator's transform and returns the count
 * that it reports.
 */
#include "geometry/spatial_reference/project_point_run.h"

#include "geometry/projecting/project/Operator_project.h"

namespace Vexa_runtimecore::Geometry {

int project_point_run(const std::shared_ptr<Projection_transformation>& transformation, const Point_2D* input,
    int count, Point_2D* output)
{
    return Operator_project::local()->transform(transformation, input, count, output);
}

} // namespace Vexa_runtimecore::Geometry
