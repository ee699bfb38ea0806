#pragma once

#include <QByteArray>
#include <QString>
#include <QtLocation/private/qgeotilefetcher_p.h>

class QNetworkAccessManager;
class TerrixGeoTiledMappingManagerEngine;

// Answers Qt's request for one tile: a GET for an online source, a package
// read for an offline one, an error reply for an unknown map id.
class TerrixGeoTileFetcher : public QGeoTileFetcher
{
    Q_OBJECT

public:
    explicit TerrixGeoTileFetcher(TerrixGeoTiledMappingManagerEngine* parent);

    QByteArray userAgent() const { return m_userAgent; }
    void setUserAgent(const QByteArray& userAgent) { m_userAgent = userAgent; }
    QString token() const { return m_token; }
    void setToken(const QString& token) { m_token = token; }

    QGeoTiledMapReply* getTileImage(const QGeoTileSpec& spec) override;

private:
    TerrixGeoTiledMappingManagerEngine* m_engine;
    QNetworkAccessManager* m_networkAccessManager;
    QByteArray m_userAgent;
    QString m_token;
};
