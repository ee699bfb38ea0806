/*
 * Answers queries on a geometry value by passing them to its implementation, and gives fixed
 * defaults when there is none. Changes go through own_impl() first, so that copies of the value
 * keep what they had. Equality is decided in two layers: the class of the values, then their
 * engine geometries and spatial references.
 */
#include "geometry/Geometry.h"

#include "geometry/Envelope.h"
#include "geometry/Geometry_impl.h"

#include "geometry/model/Geometry.h"

#include <typeinfo>

namespace VexaRuntimeQt {

Geometry::Geometry()
    : m_handle(new Geometry_impl())
{ }

Geometry::Geometry(Geometry_impl* impl)
    : m_handle(impl)
{ }

Geometry::Geometry(const Geometry& other) = default;

Geometry::Geometry(Geometry&& other) noexcept = default;

Geometry& Geometry::operator=(const Geometry& other) = default;

Geometry& Geometry::operator=(Geometry&& other) noexcept
{
    m_handle = std::move(other.m_handle);
    return *this;
}

Geometry::~Geometry() = default;

// Two kinds of sharing are undone here: an engine geometry held elsewhere needs a full clone of
// the implementation, while sharing between values is left to the handle's detach(). The pointer
// is read again at the end because either branch may replace it. A null value stays null, so
// setters test the result and do nothing for it.
Geometry_impl* Geometry::own_impl()
{
    Geometry_impl* impl = m_handle.get();
    if (impl && impl->is_engine_shared())
        m_handle = Impl_handle<Geometry_impl>(impl->clone());
    else
        m_handle.detach();
    return m_handle.get();
}

bool Geometry::isEmpty() const
{
    const Geometry_impl* impl = m_handle.get();
    return !impl || impl->is_empty();
}

void Geometry::setEmpty()
{
    if (Geometry_impl* impl = own_impl())
        impl->set_empty();
}

bool Geometry::isValid() const
{
    const Geometry_impl* impl = m_handle.get();
    return impl && impl->is_valid();
}

bool Geometry::isNull() const
{
    const Geometry_impl* impl = m_handle.get();
    return !impl || impl->is_null();
}

// Compares without looking at the class of the values. With no implementation on either side the
// answer is true, and with one on only one side it is false.
bool Geometry::same_geometry(const Geometry& other) const
{
    const Geometry_impl* mine = m_handle.get();
    const Geometry_impl* theirs = other.m_handle.get();
    if (!mine || !theirs)
        return !mine && !theirs;
    const Vexa_runtimecore::Geometry::Geometry* a = mine->get_geometry().get();
    const Vexa_runtimecore::Geometry::Geometry* b = theirs->get_geometry().get();
    if (!a || !b) {
        // When neither side has an engine geometry, the spatial references still decide.
        if (a || b)
            return false;
    } else if (a != b && !a->equals(*b)) {
        // One engine geometry shared by both sides skips the exact comparison, which is needed
        // only for two different objects.
        return false;
    }
    return mine->spatial_reference_ref() == theirs->spatial_reference_ref();
}

bool Geometry::equals(const Geometry& other) const
{
    // typeid gives the run-time class, so a Geometry holding a polygon does not equal a Polygon
    // holding the same one.
    return typeid(*this) == typeid(other) && same_geometry(other);
}

GeometryType Geometry::geometryType() const
{
    // Goes through the virtual type(), so a class that overrides type() changes both answers.
    return type();
}

GeometryType Geometry::type() const
{
    const Geometry_impl* impl = m_handle.get();
    return impl ? impl->type() : GeometryTypeGeometry;
}

int Geometry::dimension() const
{
    const Geometry_impl* impl = m_handle.get();
    return impl ? impl->dimension() : 0;
}

Envelope Geometry::queryEnvelope() const
{
    const Geometry_impl* impl = m_handle.get();
    return impl ? impl->query_envelope() : Envelope();
}

SpatialReference Geometry::spatialReference() const
{
    const Geometry_impl* impl = m_handle.get();
    return impl ? impl->spatial_reference() : SpatialReference();
}

void Geometry::setSpatialReference(const SpatialReference& spatialReference)
{
    if (Geometry_impl* impl = own_impl())
        impl->set_spatial_reference(spatialReference);
}

double Geometry::calculateArea2D() const
{
    const Geometry_impl* impl = m_handle.get();
    return impl ? impl->calculate_area_2d() : 0.0;
}

double Geometry::calculateLength2D() const
{
    const Geometry_impl* impl = m_handle.get();
    return impl ? impl->calculate_length_2d() : 0.0;
}

} // namespace VexaRuntimeQt
