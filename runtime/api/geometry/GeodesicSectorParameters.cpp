#include "geometry/GeodesicSectorParameters.h"

#include "geometry/Geodesic_sector_parameters_impl.h"

#include <cmath>
#include <limits>

namespace VexaRuntimeQt {

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

} // namespace

GeodesicSectorParameters::GeodesicSectorParameters()
    : m_handle(new Geodesic_sector_parameters_impl)
{ }

GeodesicSectorParameters::GeodesicSectorParameters(const GeodesicSectorParameters& other) = default;
GeodesicSectorParameters::GeodesicSectorParameters(GeodesicSectorParameters&& other) noexcept = default;
GeodesicSectorParameters& GeodesicSectorParameters::operator=(const GeodesicSectorParameters& other) = default;
GeodesicSectorParameters& GeodesicSectorParameters::operator=(GeodesicSectorParameters&& other) noexcept = default;
GeodesicSectorParameters::~GeodesicSectorParameters() = default;

Geodesic_sector_parameters_impl* GeodesicSectorParameters::own()
{
    // A moved-from value starts again from the defaults.
    if (m_handle.is_null())
        m_handle = Impl_handle<Geodesic_sector_parameters_impl>(new Geodesic_sector_parameters_impl);
    m_handle.detach();
    return m_handle.get();
}

Point GeodesicSectorParameters::center() const
{
    return m_handle.get() ? m_handle->center : Point();
}

double GeodesicSectorParameters::semiAxis1Length() const
{
    return m_handle.get() ? m_handle->semi_axis_1_length : nan;
}

double GeodesicSectorParameters::semiAxis2Length() const
{
    return m_handle.get() ? m_handle->semi_axis_2_length : nan;
}

double GeodesicSectorParameters::axisDirection() const
{
    return m_handle.get() ? m_handle->axis_direction : nan;
}

double GeodesicSectorParameters::startDirection() const
{
    return m_handle.get() ? m_handle->start_direction : nan;
}

double GeodesicSectorParameters::sectorAngle() const
{
    return m_handle.get() ? m_handle->sector_angle : nan;
}

double GeodesicSectorParameters::maxSegmentLength() const
{
    return m_handle.get() ? m_handle->max_segment_length : nan;
}

int GeodesicSectorParameters::geometryType() const
{
    return m_handle.get() ? m_handle->geometry_type : int(GeometryTypePolygon);
}

Unit* GeodesicSectorParameters::unit() const
{
    return m_handle.get() ? m_handle->unit() : nullptr;
}

void GeodesicSectorParameters::setCenter(const Point& center)
{
    own()->center = center;
}

void GeodesicSectorParameters::setSemiAxis1Length(double value)
{
    own()->semi_axis_1_length = value;
}

void GeodesicSectorParameters::setSemiAxis2Length(double value)
{
    own()->semi_axis_2_length = value;
}

void GeodesicSectorParameters::setAxisDirection(double value)
{
    own()->axis_direction = value;
}

void GeodesicSectorParameters::setStartDirection(double value)
{
    own()->start_direction = value;
}

void GeodesicSectorParameters::setSectorAngle(double value)
{
    own()->sector_angle = value;
}

void GeodesicSectorParameters::setMaxSegmentLength(double value)
{
    own()->max_segment_length = value;
}

void GeodesicSectorParameters::setGeometryType(int type)
{
    own()->geometry_type = type;
}

void GeodesicSectorParameters::setUnit(const Unit* unit)
{
    own()->set_unit(unit);
}

bool GeodesicSectorParameters::isEmpty() const
{
    const Geodesic_sector_parameters_impl* impl = m_handle.get();
    return impl && impl->center.isEmpty() && std::isnan(impl->semi_axis_1_length)
        && std::isnan(impl->semi_axis_2_length) && std::isnan(impl->max_segment_length) && !impl->unit();
}

} // namespace VexaRuntimeQt
