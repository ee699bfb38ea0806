/*
 * Makes polylines by handing an implementation to MultiPath, which also does the copying, moving
 * and comparing.
 */
#include "geometry/Polyline.h"

#include "geometry/Polyline_impl.h"

namespace VexaRuntimeQt {

Polyline::Polyline()
    : MultiPath(new Polyline_impl())
{ }

Polyline::Polyline(Polyline_impl* impl)
    : MultiPath(impl)
{ }

Polyline::Polyline(const Geometry& other)
    : MultiPath(other)
{ }

Polyline::Polyline(Geometry&& other) noexcept
    : MultiPath(std::move(other))
{ }

Polyline::Polyline(const Polyline& other) = default;
Polyline::Polyline(Polyline&& other) noexcept = default;
Polyline& Polyline::operator=(const Polyline& other) = default;

Polyline& Polyline::operator=(Polyline&& other) noexcept
{
    // Polyline declares no fields, so moving the MultiPath part moves the whole value; a field
    // added later must be moved here too.
    MultiPath::operator=(std::move(other));
    return *this;
}

Polyline::~Polyline() = default;

bool Polyline::equals(const Geometry& other) const
{
    return equals_multipath(other);
}

} // namespace VexaRuntimeQt
