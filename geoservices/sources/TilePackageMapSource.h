#pragma once

#include "packages/TilePackage.h"
#include "sources/MapSource.h"

// A map source whose tiles come from an offline tile package, which it keeps
// open for its whole life.
class TilePackageMapSource : public MapSource
{
    Q_OBJECT

public:
    TilePackageMapSource(QGeoMapType::MapStyle style, const QString& name, const QString& description, bool mobile,
        bool night, int mapId, const QString& source, const QString& copyrightText, const QString& copyrightImage,
        const QGeoRectangle& extent, QObject* parent = nullptr);

    QString localPath() const { return m_localPath; }
    TilePackage& package() { return m_package; }

    static bool isTilePackage(const QString& source);

private:
    QString m_localPath;
    TilePackage m_package;
};
