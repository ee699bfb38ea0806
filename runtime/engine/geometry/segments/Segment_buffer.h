#pragma once

#include "geometry/segments/Cubic_bezier.h"
#include "geometry/segments/Elliptic_arc.h"
#include "geometry/segments/Line.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

// A reusable holder of one segment of each kind, pointing at the one in use,
// so that walking or cutting segments allocates nothing. detach hands out an
// independent shared copy of the current one.
class Segment_buffer
{
public:
    Segment_buffer() = default;
    // The copy's current member is its own, equal to the other's.
    Segment_buffer(const Segment_buffer& other);
    Segment_buffer& operator=(const Segment_buffer&) = delete;

    // Makes the member of that type current: 5122 the line, 5123 the Bezier,
    // 5124 the arc. Any other type throws Invalid_argument
    // "Segment_buffer::create".
    Segment& create(int type);
    Segment* get() const { return current_; }
    // A shared copy of the current member, which is no longer current; null
    // when nothing is current.
    std::shared_ptr<Segment> detach();

private:
    Line line_;
    Elliptic_arc arc_;
    Cubic_bezier bezier_;
    Segment* current_ = nullptr;
};

} // namespace Vexa_runtimecore::Geometry
