/*
 * Reads and changes the fields that geodesic ellipses and sectors share, held behind a handle that
 * copies of a value also share. Getters look through the handle as it is and answer a default for
 * a moved-from value, so reading makes no fields. Setters go through own(), which first sees to it
 * that there are fields and that no other value shares them.
 */
#include "geometry/GeodesicParameters.h"

#include "core/not_a_number.h"
#include "geometry/Geodesic_ellipse_parameters_impl.h"

#include <limits>

namespace VexaRuntimeQt {

// Calls the factory at once, so it must not be null, and keeps it for own().
GeodesicParameters::GeodesicParameters(Make_impl make)
    : m_make(make)
    , m_handle(make())
{ }

GeodesicParameters::GeodesicParameters(const GeodesicParameters& other) = default;
// Moving empties the handle but only copies the factory pointer, which is what lets own() refill a
// moved-from value.
GeodesicParameters::GeodesicParameters(GeodesicParameters&& other) noexcept = default;
GeodesicParameters& GeodesicParameters::operator=(const GeodesicParameters& other) = default;
GeodesicParameters& GeodesicParameters::operator=(GeodesicParameters&& other) noexcept = default;
GeodesicParameters::~GeodesicParameters() = default;

Geodesic_ellipse_parameters_impl* GeodesicParameters::own()
{
    // A moved-from value starts again from the defaults.
    if (m_handle.is_null())
        m_handle = Impl_handle<Geodesic_ellipse_parameters_impl>(m_make());
    // Detaching may replace the fields with a clone, so the pointer to return is read after it.
    m_handle.detach();
    return m_handle.get();
}

Point GeodesicParameters::center() const
{
    return m_handle.get() ? m_handle->center : Point();
}

double GeodesicParameters::semiAxis1Length() const
{
    return m_handle.get() ? m_handle->semi_axis_1_length : not_a_number;
}

double GeodesicParameters::semiAxis2Length() const
{
    return m_handle.get() ? m_handle->semi_axis_2_length : not_a_number;
}

double GeodesicParameters::axisDirection() const
{
    return m_handle.get() ? m_handle->axis_direction : not_a_number;
}

double GeodesicParameters::maxSegmentLength() const
{
    return m_handle.get() ? m_handle->max_segment_length : not_a_number;
}

int GeodesicParameters::geometryType() const
{
    // A moved-from value answers polygon, the type new fields also start with.
    return m_handle.get() ? m_handle->geometry_type : int(GeometryTypePolygon);
}

Unit* GeodesicParameters::unit() const
{
    return m_handle.get() ? m_handle->unit() : nullptr;
}

void GeodesicParameters::setCenter(const Point& center)
{
    own()->center = center;
}

void GeodesicParameters::setSemiAxis1Length(double value)
{
    own()->semi_axis_1_length = value;
}

void GeodesicParameters::setSemiAxis2Length(double value)
{
    own()->semi_axis_2_length = value;
}

void GeodesicParameters::setAxisDirection(double value)
{
    own()->axis_direction = value;
}

void GeodesicParameters::setMaxSegmentLength(double value)
{
    own()->max_segment_length = value;
}

void GeodesicParameters::setGeometryType(int type)
{
    own()->geometry_type = type;
}

void GeodesicParameters::setUnit(const Unit* unit)
{
    own()->set_unit(unit);
}

} // namespace VexaRuntimeQt
