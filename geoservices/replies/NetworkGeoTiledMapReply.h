#pragma once

#include <QNetworkReply>
#include <QtLocation/private/qgeotiledmapreply_p.h>
#include <QtLocation/private/qgeotilespec_p.h>

// A tile from an online service: finishes with the bytes when they are a
// known image format, without data when they are not, and with
// CommunicationError when the request fails (silently when it was aborted).
class NetworkGeoTiledMapReply : public QGeoTiledMapReply
{
    Q_OBJECT

public:
    NetworkGeoTiledMapReply(QNetworkReply* reply, const QGeoTileSpec& spec, QObject* parent = nullptr);
    ~NetworkGeoTiledMapReply() override;

    void abort() override;

private slots:
    void networkReplyFinished();
    void networkReplyError(QNetworkReply::NetworkError code);
    void replyDestroyed();

private:
    void releaseNetworkReply();

    QNetworkReply* m_reply;
};
