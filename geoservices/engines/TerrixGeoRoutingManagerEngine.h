#pragma once

#include <QByteArray>
#include <QGeoRouteReply>
#include <QGeoRoutingManagerEngine>
#include <QGeoServiceProvider>
#include <QUrl>

class QNetworkAccessManager;

// Route requests to the routing service's "solve" operation. The answer is
// checked but not turned into routes: a good answer finishes with none.
class TerrixGeoRoutingManagerEngine : public QGeoRoutingManagerEngine
{
    Q_OBJECT

public:
    TerrixGeoRoutingManagerEngine(
        const QVariantMap& parameters, QGeoServiceProvider::Error* error, QString* errorString);

    QGeoRouteReply* calculateRoute(const QGeoRouteRequest& request) override;

    // The waypoints as "latitude,longitude" separated by "; ".
    static QString stopsText(const QList<QGeoCoordinate>& waypoints);

private slots:
    void replyFinished();
    void replyError(QGeoRouteReply::Error error, const QString& errorString);

private:
    QNetworkAccessManager* m_networkAccessManager;
    QByteArray m_userAgent;
    QString m_token;
    QUrl m_serviceRoot;
};
