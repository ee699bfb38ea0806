#pragma once

#include "sources/MapSource.h"

#include <QtLocation/private/qgeotilespec_p.h>

// A map source whose tiles come from an online tile service.
class NetworkMapSource : public MapSource
{
    Q_OBJECT

public:
    NetworkMapSource(QGeoMapType::MapStyle style, const QString& name, const QString& description, bool mobile,
        bool night, int mapId, const QString& source, const QString& copyrightText, const QString& copyrightImage,
        const QGeoRectangle& extent, double minimumZoomLevel, double maximumZoomLevel, QObject* parent = nullptr);

    // The tile URL template, with the markers ${z}, ${x}, ${y} and ${token}.
    QString urlTemplate() const { return m_urlTemplate; }
    bool hasToken() const { return m_hasToken; }

    QUrl tileUrl(const QGeoTileSpec& spec, const QString& token) const;

private:
    QString m_urlTemplate;
    bool m_hasToken;
};
