/*
 * Switches between three built-in segments, one for each kind, by moving a pointer, and allocates
 * only when detach copies the current one out.
 */
#include "geometry/segments/Segment_buffer.h"

#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"

namespace Vexa_runtimecore::Geometry {

Segment_buffer::Segment_buffer(const Segment_buffer& other)
{
    // Copies into this buffer's own member; copying the pointer itself would leave it aimed into
    // the other buffer.
    if (other.current_)
        other.current_->copy_to(create(other.current_->get_type()));
}

Segment& Segment_buffer::create(int type)
{
    switch (type) {
    case Geometry_type::Line:
        // Nothing is reset: the member still holds the values of its last use.
        current_ = &line_;
        return line_;
    case Geometry_type::Cubic_bezier:
        current_ = &bezier_;
        return bezier_;
    case Geometry_type::Elliptic_arc:
        current_ = &arc_;
        return arc_;
    default:
        throw_invalid_argument("Segment_buffer::create");
    }
}

std::shared_ptr<Segment> Segment_buffer::detach()
{
    if (!current_)
        return nullptr;
    std::shared_ptr<Segment> copy;
    switch (current_->get_type()) {
    case Geometry_type::Line:
        // copy_to demands a destination of the same type, so the switch picks the matching kind.
        copy = std::make_shared<Line>(current_->get_description());
        break;
    case Geometry_type::Cubic_bezier:
        copy = std::make_shared<Cubic_bezier>(current_->get_description());
        break;
    case Geometry_type::Elliptic_arc:
        copy = std::make_shared<Elliptic_arc>(current_->get_description());
        break;
    default:
        throw_internal_error();
    }
    current_->copy_to(*copy);
    current_ = nullptr;
    return copy;
}

} // namespace Vexa_runtimecore::Geometry
