#include "sources/NetworkMapSource.h"

namespace {
const QString ZoomMarker = QStringLiteral("${z}");
const QString ColumnMarker = QStringLiteral("${x}");
const QString RowMarker = QStringLiteral("${y}");
const QString TokenMarker = QStringLiteral("${token}");
} // namespace

NetworkMapSource::NetworkMapSource(QGeoMapType::MapStyle style, const QString& name, const QString& description,
    bool mobile, bool night, int mapId, const QString& source, const QString& copyrightText,
    const QString& copyrightImage, const QGeoRectangle& extent, double minimumZoomLevel, double maximumZoomLevel,
    QObject* parent)
    : MapSource(style, name, description, mobile, night, mapId, source, copyrightText, copyrightImage, extent,
        minimumZoomLevel, maximumZoomLevel, parent)
    , m_urlTemplate(source)
{
    // A map-service root gets the service's tile path: level, row, column.
    if (!m_urlTemplate.contains(QLatin1String("${")))
        m_urlTemplate += QStringLiteral("/tile/${z}/${y}/${x}");
    m_hasToken = m_urlTemplate.contains(TokenMarker);
}

QUrl NetworkMapSource::tileUrl(const QGeoTileSpec& spec, const QString& token) const
{
    // Markers are replaced by name, never by position: percent escapes and
    // other "%" text of the template stay exactly as written.
    QString url = m_urlTemplate;
    url.replace(ZoomMarker, QString::number(spec.zoom()));
    url.replace(ColumnMarker, QString::number(spec.x()));
    url.replace(RowMarker, QString::number(spec.y()));
    if (m_hasToken)
        url.replace(TokenMarker, token);
    return QUrl(url, QUrl::TolerantMode);
}
