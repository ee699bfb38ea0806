#pragma once

#include "features/SpatialRelationship.h"
#include "geometry/Geometry.h"

namespace VexaRuntimeQt {

// The data of a SpatialFilter.
struct Spatial_filter_impl
{
    Geometry geometry;
    SpatialRelationship spatial_relationship = SpatialRelationshipIntersects;
};

} // namespace VexaRuntimeQt
