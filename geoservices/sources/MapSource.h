#pragma once

#include <QGeoRectangle>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtLocation/private/qgeomaptype_p.h>

// One base map the provider offers as a map type: where its tiles come from,
// its names, attribution, the area it covers and its zoom range.
class MapSource : public QObject
{
    Q_OBJECT

public:
    MapSource(QGeoMapType::MapStyle style, const QString& name, const QString& description, bool mobile, bool night,
        int mapId, const QString& source, const QString& copyrightText, const QString& copyrightImage,
        const QGeoRectangle& extent, double minimumZoomLevel, double maximumZoomLevel, QObject* parent = nullptr);

    bool debug() const { return m_debug; }
    void setDebug(bool debug) { m_debug = debug; }

    QGeoMapType::MapStyle style() const { return m_style; }
    QString name() const { return m_name; }
    QString description() const { return m_description; }
    bool mobile() const { return m_mobile; }
    bool night() const { return m_night; }
    int mapId() const { return m_mapId; }
    QString source() const { return m_source; }
    QString copyrightText() const { return m_copyrightText; }
    QString copyrightImageSource() const { return m_copyrightImage; }
    QGeoRectangle extent() const { return m_extent; }
    double minimumZoomLevel() const { return m_minimumZoomLevel; }
    double maximumZoomLevel() const { return m_maximumZoomLevel; }
    bool isLocal() const { return m_local; }

    // The attribution image, loaded on first use; null while it cannot be read.
    QImage copyrightImage();
    // Whether tiles of the area can come from this source.
    bool intersects(const QGeoRectangle& area) const;

    static bool isLocal(const QUrl& url);
    static bool isLocal(const QString& source);
    static bool isQrc(const QUrl& url);
    static QString toLocalFile(const QUrl& url);
    static QUrl toUrl(const QString& path);
    static bool isWebMercator(int wkid);
    static QGeoMapType::MapStyle mapStyle(const QString& text);
    static QString imageFormat(const QByteArray& data);
    static bool lessThanByName(const QGeoMapType& first, const QGeoMapType& second);

protected:
    bool m_debug = false;
    QGeoMapType::MapStyle m_style;
    QString m_name;
    QString m_description;
    bool m_mobile;
    bool m_night;
    int m_mapId;
    QString m_source;
    QString m_copyrightText;
    QString m_copyrightImage;
    QImage m_copyrightImageCache;
    QGeoRectangle m_extent;
    double m_minimumZoomLevel;
    double m_maximumZoomLevel;
    bool m_local;
};
