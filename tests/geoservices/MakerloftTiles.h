#pragma once

#include <QString>
#include <QtLocation/private/qgeotilespec_p.h>

// A tile of the provider's first map type.
inline QGeoTileSpec makerloftTileSpec(int zoom, int x, int y)
{
    return QGeoTileSpec(QStringLiteral("makerloft"), 1, zoom, x, y);
}
