#include "geometry/GeodesicEllipseParameters.h"

#include "geometry/Geodesic_ellipse_parameters_impl.h"

#include <cmath>
#include <limits>

namespace VexaRuntimeQt {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

} // namespace

GeodesicEllipseParameters::GeodesicEllipseParameters()
    : m_handle(new Geodesic_ellipse_parameters_impl)
{ }

GeodesicEllipseParameters::GeodesicEllipseParameters(const GeodesicEllipseParameters& other) = default;
GeodesicEllipseParameters::GeodesicEllipseParameters(GeodesicEllipseParameters&& other) noexcept = default;
GeodesicEllipseParameters& GeodesicEllipseParameters::operator=(const GeodesicEllipseParameters& other) = default;
GeodesicEllipseParameters& GeodesicEllipseParameters::operator=(GeodesicEllipseParameters&& other) noexcept = default;
GeodesicEllipseParameters::~GeodesicEllipseParameters() = default;

Geodesic_ellipse_parameters_impl* GeodesicEllipseParameters::own()
{
    // A moved-from value starts again from the defaults.
    if (m_handle.is_null())
        m_handle = Impl_handle<Geodesic_ellipse_parameters_impl>(new Geodesic_ellipse_parameters_impl);
    m_handle.detach();
    return m_handle.get();
}

Point GeodesicEllipseParameters::center() const
{
    return m_handle.get() ? m_handle->center : Point();
}

double GeodesicEllipseParameters::semiAxis1Length() const
{
    return m_handle.get() ? m_handle->semi_axis_1_length : nan;
}

double GeodesicEllipseParameters::semiAxis2Length() const
{
    return m_handle.get() ? m_handle->semi_axis_2_length : nan;
}

double GeodesicEllipseParameters::axisDirection() const
{
    return m_handle.get() ? m_handle->axis_direction : nan;
}

double GeodesicEllipseParameters::maxSegmentLength() const
{
    return m_handle.get() ? m_handle->max_segment_length : nan;
}

int GeodesicEllipseParameters::geometryType() const
{
    return m_handle.get() ? m_handle->geometry_type : int(GeometryTypePolygon);
}

Unit* GeodesicEllipseParameters::unit() const
{
    return m_handle.get() ? m_handle->unit() : nullptr;
}

void GeodesicEllipseParameters::setCenter(const Point& center)
{
    own()->center = center;
}

void GeodesicEllipseParameters::setSemiAxis1Length(double value)
{
    own()->semi_axis_1_length = value;
}

void GeodesicEllipseParameters::setSemiAxis2Length(double value)
{
    own()->semi_axis_2_length = value;
}

void GeodesicEllipseParameters::setAxisDirection(double value)
{
    own()->axis_direction = value;
}

void GeodesicEllipseParameters::setMaxSegmentLength(double value)
{
    own()->max_segment_length = value;
}

void GeodesicEllipseParameters::setGeometryType(int type)
{
    own()->geometry_type = type;
}

void GeodesicEllipseParameters::setUnit(const Unit* unit)
{
    own()->set_unit(unit);
}

bool GeodesicEllipseParameters::isEmpty() const
{
    const Geodesic_ellipse_parameters_impl* impl = m_handle.get();
    return impl && impl->center.isEmpty() && std::isnan(impl->semi_axis_1_length)
        && std::isnan(impl->semi_axis_2_length) && std::isnan(impl->axis_direction);
}

} // namespace VexaRuntimeQt
