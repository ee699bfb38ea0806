/*
 * Feeds a derived cursor one input geometry at a time through process(), after the constructor has
 * refused a missing or local spatial reference.
 */
#include "geometry/construction/geodesic/Geodetic_input_cursor.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

constexpr int local_system = 0;

} // namespace

Geodetic_input_cursor::Geodetic_input_cursor(std::shared_ptr<Geometry_cursor> input,
    std::shared_ptr<Spatial_reference> spatial_reference, int curve_type, Progress_tracker* progress_tracker)
    : input_(std::move(input))
    , spatial_reference_(std::move(spatial_reference))
    , curve_type_(curve_type)
{
    // The null test comes first, so the type is read only from an existing reference.
    if (spatial_reference_ == nullptr || spatial_reference_->get_coordinate_system_type() == local_system)
        throw_invalid_argument();
    progress_tracker_.assign(progress_tracker);
}

std::shared_ptr<Geometry> Geodetic_input_cursor::next()
{
    const std::shared_ptr<Geometry> geometry = input_->next();
    if (!geometry)
        return nullptr;
    // Stored before process() runs, and only once a geometry has arrived, so the end of the input
    // leaves the last id in place.
    geometry_id_ = input_->get_geometry_id();
    return process(geometry);
}

} // namespace Vexa_runtimecore::Geometry
