#include "sources/MapSource.h"

#include <QDebug>
#include <QDir>
#include <QImageReader>

namespace {
struct StyleName
{
    const char* name;
    QGeoMapType::MapStyle style;
};

const StyleName StyleNames[] = {
    { "StreetMap", QGeoMapType::StreetMap },
    { "SatelliteMapDay", QGeoMapType::SatelliteMapDay },
    { "SatelliteMapNight", QGeoMapType::SatelliteMapNight },
    { "TerrainMap", QGeoMapType::TerrainMap },
    { "HybridMap", QGeoMapType::HybridMap },
    { "TransitMap", QGeoMapType::TransitMap },
    { "GrayStreetMap", QGeoMapType::GrayStreetMap },
    { "PedestrianMap", QGeoMapType::PedestrianMap },
    { "CarNavigationMap", QGeoMapType::CarNavigationMap },
    { "CycleMap", QGeoMapType::CycleMap },
    { "CustomMap", QGeoMapType::CustomMap },
};
} // namespace

MapSource::MapSource(QGeoMapType::MapStyle style, const QString& name, const QString& description, bool mobile,
    bool night, int mapId, const QString& source, const QString& copyrightText, const QString& copyrightImage,
    const QGeoRectangle& extent, double minimumZoomLevel, double maximumZoomLevel, QObject* parent)
    : QObject(parent)
    , m_style(style)
    , m_name(name)
    , m_description(description)
    , m_mobile(mobile)
    , m_night(night)
    , m_mapId(mapId)
    , m_source(source)
    , m_copyrightText(copyrightText)
    , m_copyrightImage(copyrightImage)
    , m_extent(extent)
    , m_minimumZoomLevel(minimumZoomLevel < 0 ? 0 : minimumZoomLevel)
    , m_maximumZoomLevel(maximumZoomLevel < 0 ? 19 : maximumZoomLevel)
    , m_local(isLocal(source))
{ }

QImage MapSource::copyrightImage()
{
    if (!m_copyrightImageCache.isNull() || m_copyrightImage.isEmpty())
        return m_copyrightImageCache;
    QImageReader reader(toLocalFile(QUrl(m_copyrightImage, QUrl::TolerantMode)));
    reader.setDecideFormatFromContent(true);
    m_copyrightImageCache = reader.read();
    return m_copyrightImageCache;
}

bool MapSource::intersects(const QGeoRectangle& area) const
{
    if (!m_extent.isValid() || m_extent.isEmpty() || !area.isValid() || area.isEmpty())
        return true;
    return m_extent.intersects(area);
}

bool MapSource::isLocal(const QUrl& url)
{
    return url.isLocalFile() || isQrc(url) || url.scheme().isEmpty();
}

bool MapSource::isLocal(const QString& source)
{
    return isLocal(QUrl(source, QUrl::TolerantMode));
}

bool MapSource::isQrc(const QUrl& url)
{
    return url.scheme().compare(QLatin1String("qrc"), Qt::CaseInsensitive) == 0;
}

QString MapSource::toLocalFile(const QUrl& url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    if (isQrc(url))
        return url.toString().mid(3); // "qrc:/x" becomes the resource path ":/x"
    if (url.scheme().isEmpty())
        return url.path(QUrl::FullyDecoded);
    qWarning() << Q_FUNC_INFO << "Not a local url" << url.scheme() << url;
    return QString();
}

QUrl MapSource::toUrl(const QString& path)
{
    if (path.startsWith(QLatin1String(":/")))
        return QUrl(QStringLiteral("qrc:///") + path.mid(2));
    return QUrl::fromLocalFile(path);
}

bool MapSource::isWebMercator(int wkid)
{
    return wkid == 3857 || wkid == 102100 || wkid == 102113;
}

QGeoMapType::MapStyle MapSource::mapStyle(const QString& text)
{
    for (const StyleName& entry : StyleNames) {
        if (text.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return entry.style;
    }
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value <= 0)
        return QGeoMapType::CustomMap;
    return QGeoMapType::MapStyle(value);
}

QString MapSource::imageFormat(const QByteArray& data)
{
    if (data.startsWith(QByteArrayLiteral("\x89PNG\r\n\x1a\n")))
        return QStringLiteral("png");
    if (data.startsWith(QByteArrayLiteral("\xff\xd8\xff")))
        return QStringLiteral("jpg");
    if (data.startsWith(QByteArrayLiteral("GIF8")))
        return QStringLiteral("gif");
    return QString();
}

bool MapSource::lessThanByName(const QGeoMapType& first, const QGeoMapType& second)
{
    return first.name().toLower() < second.name().toLower();
}
