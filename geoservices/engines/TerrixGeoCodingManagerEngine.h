#pragma once

#include <QByteArray>
#include <QGeoCodeReply>
#include <QGeoCodingManagerEngine>
#include <QGeoServiceProvider>
#include <QUrl>

class FormQuery;
class QGeoRectangle;
class QNetworkAccessManager;

// Forward and reverse geocoding through the REST interface of the geocoding
// service: "findAddressCandidates" and "reverseGeocode".
class TerrixGeoCodingManagerEngine : public QGeoCodingManagerEngine
{
    Q_OBJECT

public:
    TerrixGeoCodingManagerEngine(
        const QVariantMap& parameters, QGeoServiceProvider::Error* error, QString* errorString);
    ~TerrixGeoCodingManagerEngine() override;

    QGeoCodeReply* geocode(const QGeoAddress& address, const QGeoShape& bounds) override;
    QGeoCodeReply* geocode(const QString& address, int limit, int offset, const QGeoShape& bounds) override;
    QGeoCodeReply* reverseGeocode(const QGeoCoordinate& coordinate, const QGeoShape& bounds) override;

    bool debug() const { return m_debug; }

    // Street, district, city, state and country joined by ", ", empty parts
    // keeping their separators.
    static QString addressLine(const QGeoAddress& address);
    // Top-left longitude and latitude, bottom-right longitude and latitude.
    static QString extentText(const QGeoRectangle& rectangle);
    // Coordinates keep centimetres: never fewer than seven decimals.
    static QString coordinateText(double degrees);

private slots:
    void replyFinished();
    void replyError(QGeoCodeReply::Error error, const QString& errorString);

private:
    QUrl serviceUrl(const QString& path, const FormQuery& query) const;
    QGeoCodeReply* send(const QUrl& url, int kind, int limit, int offset);

    QNetworkAccessManager* m_networkAccessManager;
    QByteArray m_userAgent;
    bool m_debug = false;
    QUrl m_serviceRoot;
};
