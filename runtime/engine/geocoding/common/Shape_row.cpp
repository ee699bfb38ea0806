/*
 * Wraps a computed geometry in a candidate by giving it a field provider that answers with that
 * shape.
 */
#include "geocoding/common/Shape_row.h"

#include "geocoding/common/Candidate.h"

namespace Vexa_runtimecore::Geocoding {

bool Shape_row::get_geometry(std::shared_ptr<Geometry::Geometry>& geometry)
{
    // Assigned even when shape_ is null, so on false the caller's pointer has been emptied.
    geometry = shape_;
    return shape_ != nullptr;
}

std::shared_ptr<Candidate> make_shaped_candidate(std::shared_ptr<Geometry::Geometry> shape)
{
    auto candidate = std::make_shared<Candidate>();
    candidate->set_field_provider(std::make_shared<Shape_row>(std::move(shape)));
    candidate->set_self_contained(true);
    return candidate;
}

} // namespace Vexa_runtimecore::Geocoding
