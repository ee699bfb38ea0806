#include "replies/NetworkGeoTiledMapReply.h"

#include "sources/MapSource.h"

#include <QDebug>

NetworkGeoTiledMapReply::NetworkGeoTiledMapReply(QNetworkReply* reply, const QGeoTileSpec& spec, QObject* parent)
    : QGeoTiledMapReply(spec, parent)
    , m_reply(reply)
{
    connect(m_reply, &QNetworkReply::finished, this, &NetworkGeoTiledMapReply::networkReplyFinished);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &NetworkGeoTiledMapReply::networkReplyError);
    connect(m_reply, &QObject::destroyed, this, &NetworkGeoTiledMapReply::replyDestroyed);
}

NetworkGeoTiledMapReply::~NetworkGeoTiledMapReply()
{
    releaseNetworkReply();
}

void NetworkGeoTiledMapReply::abort()
{
    if (m_reply)
        m_reply->abort();
}

void NetworkGeoTiledMapReply::releaseNetworkReply()
{
    if (!m_reply)
        return;
    m_reply->disconnect(this);
    m_reply->deleteLater();
    m_reply = nullptr;
}

void NetworkGeoTiledMapReply::networkReplyFinished()
{
    if (!m_reply || m_reply->error() != QNetworkReply::NoError)
        return;

    const QByteArray bytes = m_reply->readAll();
    const QString format = MapSource::imageFormat(bytes);
    if (!format.isEmpty()) {
        setMapImageFormat(format);
        setMapImageData(bytes);
    } else {
        qWarning() << Q_FUNC_INFO << "Unrecognized tile format" << bytes.left(4);
    }
    setFinished(true);
    releaseNetworkReply();
}

void NetworkGeoTiledMapReply::networkReplyError(QNetworkReply::NetworkError code)
{
    if (!m_reply)
        return;
    if (code != QNetworkReply::OperationCanceledError)
        setError(QGeoTiledMapReply::CommunicationError, m_reply->errorString());
    setCached(false);
    setFinished(true);
    releaseNetworkReply();
}

void NetworkGeoTiledMapReply::replyDestroyed()
{
    m_reply = nullptr;
}
