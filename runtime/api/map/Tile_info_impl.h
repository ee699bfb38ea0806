#pragma once

#include "geometry/Point.h"
#include "geometry/SpatialReference.h"
#include "map/LOD.h"

#include <QList>
#include <QString>

namespace VexaRuntimeQt {

// The tiling scheme of a tiled service.
struct Tile_info_impl
{
    virtual ~Tile_info_impl() = default;

    int rows = 0;
    int cols = 0;
    int dpi = 0;
    QString format;
    double compression_quality = 0.0;
    Point origin;
    SpatialReference spatial_reference;
    QList<LOD> lods;
};

} // namespace VexaRuntimeQt
