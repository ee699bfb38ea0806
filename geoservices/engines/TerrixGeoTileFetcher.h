#pragma once

#include <QByteArray>
#include <QString>
#include <QtLocation/private/qgeotilefetcher_p.h>

class QGeoTiledMappingManagerEngine;
class QNetworkAccessManager;
class MapSourceRegistry;

// Answers Qt's request for one tile from the map sources it is handed: a GET
// for an online source, a package read for an offline one, an error reply for
// an unknown map id.
class TerrixGeoTileFetcher : public QGeoTileFetcher
{
    Q_OBJECT

public:
    TerrixGeoTileFetcher(const MapSourceRegistry& sources, QGeoTiledMappingManagerEngine* parent);

    QByteArray userAgent() const { return m_userAgent; }
    void setUserAgent(const QByteArray& userAgent) { m_userAgent = userAgent; }
    QString token() const { return m_token; }
    void setToken(const QString& token) { m_token = token; }

    QGeoTiledMapReply* getTileImage(const QGeoTileSpec& tile) override;

private:
    const MapSourceRegistry& m_sources;
    QNetworkAccessManager* m_networkAccessManager;
    QByteArray m_userAgent;
    QString m_token;
};
