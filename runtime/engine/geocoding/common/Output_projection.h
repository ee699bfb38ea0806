#pragma once

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Geometry;
class Operator_project;
class Projection_transformation;
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Geocoding {

// The projection of one request's results from the locator's spatial
// reference to the one the caller asked for, and back. All three members are
// empty when no projection is needed.
class Output_projection
{
public:
    enum class Direction { forward, inverse };

    // Clears the members when either reference is empty or the two need no
    // transformation; Unsupported_projection_transformation_exception (4003)
    // when the transformation lacks its input or output reference.
    void set_spatial_references(const std::shared_ptr<Geometry::Spatial_reference>& requested,
        const std::shared_ptr<Geometry::Spatial_reference>& locator);

    // The geometry in the other reference: the input pointer itself when no
    // projection is set; invalid_argument "geometry" without a geometry.
    std::shared_ptr<Geometry::Geometry> project(
        const std::shared_ptr<Geometry::Geometry>& geometry, Direction direction) const;

    bool is_projecting() const { return forward_ != nullptr; }

private:
    std::shared_ptr<Geometry::Projection_transformation> forward_;
    std::shared_ptr<Geometry::Projection_transformation> inverse_;
    std::shared_ptr<Geometry::Operator_project> project_;
};

} // namespace Vexa_runtimecore::Geocoding
