/*
 * Drains the first cursor until it returns null, then goes on with the second, copying the id of
 * each geometry straight after fetching it.
 */
#include "geometry/projecting/clip_append/OperatorAppendCursor.h"

#include "geometry/errors/geometry_errors.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

OperatorAppendCursor::OperatorAppendCursor(
    std::shared_ptr<Geometry_cursor> first, std::shared_ptr<Geometry_cursor> second)
    : first_(std::move(first))
    , second_(std::move(second))
{
    // The members are tested because the parameters have been moved from by now.
    if (first_ == nullptr || second_ == nullptr)
        throw_invalid_argument();
}

std::shared_ptr<Geometry> OperatorAppendCursor::next()
{
    if (in_first_) {
        std::shared_ptr<Geometry> geometry = first_->next();
        if (geometry != nullptr) {
            geometry_id_ = first_->get_geometry_id();
            return geometry;
        }
        // Nothing sets the flag again, so an exhausted first cursor is not asked twice.
        in_first_ = false;
    }
    std::shared_ptr<Geometry> geometry = second_->next();
    geometry_id_ = geometry != nullptr ? second_->get_geometry_id() : -1;
    return geometry;
}

int OperatorAppendCursor::get_geometry_id()
{
    return geometry_id_;
}

} // namespace Vexa_runtimecore::Geometry
