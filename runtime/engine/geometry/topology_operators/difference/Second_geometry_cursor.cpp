/*
 * Walks the input cursor and passes each geometry to the derived class's meet(), which finds the
 * fixed partner through second(). That partner is read once, in the constructor.
 */
#include "geometry/topology_operators/difference/Second_geometry_cursor.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Second_geometry_cursor::Second_geometry_cursor(std::shared_ptr<Geometry_cursor> input,
    const std::shared_ptr<Geometry_cursor>& second, std::shared_ptr<Spatial_reference> spatial_reference,
    Progress_tracker* progress_tracker)
    : input_(std::move(input))
    , progress_tracker_(progress_tracker)
    , spatial_reference_(std::move(spatial_reference))
    , finished_(!second)
{
    if (second)
        second_ = second->next();
}

std::shared_ptr<Geometry> Second_geometry_cursor::next()
{
    if (finished_)
        return nullptr;
    const std::shared_ptr<Geometry> g = input_->next();
    if (!g)
        return nullptr;
    // Stored before meet() runs, so the id already names this geometry if meet() throws.
    geometry_id_ = input_->get_geometry_id();
    return meet(g);
}

int Second_geometry_cursor::get_geometry_id()
{
    return geometry_id_;
}

} // namespace Vexa_runtimecore::Geometry
