#include "features/SpatialFilter.h"

#include "features/Spatial_filter_impl.h"

namespace VexaRuntimeQt {

SpatialFilter::SpatialFilter()
    : m_impl(std::make_shared<Spatial_filter_impl>())
{ }

SpatialFilter::SpatialFilter(const SpatialFilter& other)
    : m_impl(std::make_shared<Spatial_filter_impl>(*other.m_impl))
{ }

SpatialFilter& SpatialFilter::operator=(const SpatialFilter& other)
{
    if (this != &other)
        m_impl = std::make_shared<Spatial_filter_impl>(*other.m_impl);
    return *this;
}

SpatialFilter::~SpatialFilter() = default;

Geometry SpatialFilter::geometry() const
{
    return m_impl->geometry;
}

void SpatialFilter::setGeometry(const Geometry& geometry)
{
    m_impl->geometry = geometry;
}

SpatialRelationship SpatialFilter::spatialRelationship() const
{
    return m_impl->spatial_relationship;
}

void SpatialFilter::setSpatialRelationship(SpatialRelationship relationship)
{
    m_impl->spatial_relationship = relationship;
}

bool SpatialFilter::isEmpty() const
{
    return !m_impl || m_impl->geometry.isEmpty();
}

} // namespace VexaRuntimeQt
