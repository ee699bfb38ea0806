/*
 * Each constructor only chooses which implementation the Segment base holds: a new Line_impl, one
 * handed in, or that of another geometry value. Line adds no state of its own.
 */
#include "geometry/Line.h"

#include "geometry/Line_impl.h"

namespace VexaRuntimeQt {

Line::Line()
    : Segment(new Line_impl())
{ }

Line::Line(Line_impl* impl)
    : Segment(impl)
{ }

Line::Line(const Geometry& other)
    : Segment(other)
{ }

Line::Line(Geometry&& other) noexcept
    : Segment(std::move(other))
{ }

Line::Line(const Line& other) = default;
Line::Line(Line&& other) noexcept = default;
Line& Line::operator=(const Line& other) = default;

Line& Line::operator=(Line&& other) noexcept
{
    Segment::operator=(std::move(other));
    return *this;
}

Line::~Line() = default;

} // namespace VexaRuntimeQt
