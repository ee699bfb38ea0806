/*
 * Declares the concrete project operator, which adds no fields to its base and whose overrides are
 * const. Callers choose between a single geometry, a stream and raw point arrays for a full
 * transformation, while the three longitude methods need just one spatial reference.
 */
#pragma once

#include "geometry/projecting/project/Operator_project.h"

namespace Vexa_runtimecore::Geometry {

class Operator_factory;

// The engine's project operator: the pipeline of Projection_pipeline, the
// point arrays of project_point_arrays.h and the folding of
// longitude_folding.h.
class Operator_project_local final : public Operator_project
{
public:
    explicit Operator_project_local(Operator_factory* factory);
    Operator_type get_type() const override;

    // Throws on a null transformation. For an identity the result shares ownership of the
    // argument.
    std::shared_ptr<Geometry> execute(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Projection_transformation>& transformation,
        Progress_tracker* progress_tracker) const override;
    // The stream is taken by value so that it can be moved into the returned cursor or handed
    // straight back. A null stream throws, as does a null transformation.
    std::shared_ptr<Geometry_cursor> execute(std::shared_ptr<Geometry_cursor> geometries,
        const std::shared_ptr<Projection_transformation>& transformation,
        Progress_tracker* progress_tracker) const override;
    int transform(const std::shared_ptr<Projection_transformation>& transformation, const Point_3D* input, int count,
        Point_3D* output) const override;
    int transform(const std::shared_ptr<Projection_transformation>& transformation, const Point_2D* input, int count,
        Point_2D* output) const override;
    std::shared_ptr<Geometry> fold_into_range(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference) const override;
    std::shared_ptr<Geometry> cut_and_fold_into_range(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, int curve_type) const override;
    std::shared_ptr<Geometry> shift_near_longitude(const std::shared_ptr<Geometry>& geometry,
        const std::shared_ptr<Spatial_reference>& spatial_reference, double x) const override;
};

} // namespace Vexa_runtimecore::Geometry
