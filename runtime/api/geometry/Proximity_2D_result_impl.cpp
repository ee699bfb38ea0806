#include "geometry/Proximity_2D_result_impl.h"

#include "geometry/base/Proximity_2D_result.h"

namespace VexaRuntimeQt {

namespace {

using Engine_result = Vexa_runtimecore::Geometry::Proximity_2D_result;

// Rebuilds the engine result from its three getters, so a copy never shares it with the source. A
// value added to the engine result must be passed on here and in the constructor below. Null stays
// null, which keeps a copied default result a default one.
std::shared_ptr<Engine_result> copy_of(const std::shared_ptr<Engine_result>& result)
{
    if (!result)
        return nullptr;
    return std::make_shared<Engine_result>(
        result->get_coordinate(), result->get_vertex_index(), result->get_distance());
}

} // namespace

Proximity_2D_result_impl::Proximity_2D_result_impl() = default;

Proximity_2D_result_impl::Proximity_2D_result_impl(
    const Engine_result& result, const SpatialReference& spatial_reference)
    : result_(
        std::make_shared<Engine_result>(result.get_coordinate(), result.get_vertex_index(), result.get_distance()))
    , spatial_reference_(spatial_reference)
{ }

Proximity_2D_result_impl::Proximity_2D_result_impl(const Proximity_2D_result_impl& other)
    : Shared_impl(other)
    , result_(copy_of(other.result_))
    , spatial_reference_(other.spatial_reference_)
{ }

Proximity_2D_result_impl& Proximity_2D_result_impl::operator=(const Proximity_2D_result_impl& other)
{
    if (this != &other) {
        // The engine result is replaced by a new one, not written through, and the Shared_impl
        // base is not assigned, so this object keeps its own base state.
        result_ = copy_of(other.result_);
        spatial_reference_ = other.spatial_reference_;
    }
    return *this;
}

Proximity_2D_result_impl::~Proximity_2D_result_impl() = default;

Proximity_2D_result_impl* Proximity_2D_result_impl::clone() const
{
    return new Proximity_2D_result_impl(*this);
}

} // namespace VexaRuntimeQt
