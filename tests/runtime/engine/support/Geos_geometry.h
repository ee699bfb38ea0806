#pragma once

#include "geometry/base/Point_2D.h"

#include <geos_c.h>

namespace Vexa_runtimecore::Geometry::Testing {

// One GEOS geometry of a context, destroyed with its owner, with the length
// and the point at a distance that the oracle tests of walks ask of it.
class Geos_geometry
{
public:
    Geos_geometry(GEOSContextHandle_t context, GEOSGeometry* geometry)
        : context_(context)
        , geometry_(geometry)
    { }
    Geos_geometry(const Geos_geometry&) = delete;
    Geos_geometry& operator=(const Geos_geometry&) = delete;
    ~Geos_geometry() { GEOSGeom_destroy_r(context_, geometry_); }

    const GEOSGeometry* get() const { return geometry_; }

    double length() const
    {
        double length = 0;
        GEOSLength_r(context_, geometry_, &length);
        return length;
    }

    Point_2D interpolate(double distance) const
    {
        const Geos_geometry point(context_, GEOSInterpolate_r(context_, geometry_, distance));
        Point_2D xy;
        GEOSGeomGetX_r(context_, point.get(), &xy.x);
        GEOSGeomGetY_r(context_, point.get(), &xy.y);
        return xy;
    }

private:
    GEOSContextHandle_t context_;
    GEOSGeometry* geometry_;
};

} // namespace Vexa_runtimecore::Geometry::Testing
