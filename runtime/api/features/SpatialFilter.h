#pragma once

#include "features/SpatialRelationship.h"
#include "geometry/Geometry.h"

#include <memory>

namespace VexaRuntimeQt {

struct Spatial_filter_impl;

// A geometry with the relationship features must have to it (Intersects
// until set). Copies and assignments are independent.
class SpatialFilter
{
public:
    SpatialFilter();
    SpatialFilter(const SpatialFilter& other);
    SpatialFilter& operator=(const SpatialFilter& other);
    ~SpatialFilter();

    Geometry geometry() const;
    void setGeometry(const Geometry& geometry);
    SpatialRelationship spatialRelationship() const;
    void setSpatialRelationship(SpatialRelationship relationship);

    // True while the geometry is empty.
    bool isEmpty() const;

private:
    std::shared_ptr<Spatial_filter_impl> m_impl;
};

} // namespace VexaRuntimeQt
