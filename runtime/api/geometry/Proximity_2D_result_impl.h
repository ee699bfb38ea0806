#pragma once

#include "geometry/SpatialReference.h"

#include "core/Shared_impl.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {
class Proximity_2D_result;
}

namespace VexaRuntimeQt {

// The fields of a Proximity2DResult: the engine's result (none in a default
// one) and the spatial reference its coordinate is in.
class Proximity_2D_result_impl : public Shared_impl
{
public:
    Proximity_2D_result_impl();
    Proximity_2D_result_impl(
        const Vexa_runtimecore::Geometry::Proximity_2D_result& result, const SpatialReference& spatial_reference);
    // A new engine result of the other's coordinate, index and distance.
    Proximity_2D_result_impl(const Proximity_2D_result_impl& other);
    Proximity_2D_result_impl& operator=(const Proximity_2D_result_impl& other);
    virtual ~Proximity_2D_result_impl();

    virtual Proximity_2D_result_impl* clone() const;

    const std::shared_ptr<Vexa_runtimecore::Geometry::Proximity_2D_result>& result() const { return result_; }
    const SpatialReference& spatial_reference() const { return spatial_reference_; }

private:
    std::shared_ptr<Vexa_runtimecore::Geometry::Proximity_2D_result> result_;
    SpatialReference spatial_reference_;
};

} // namespace VexaRuntimeQt
