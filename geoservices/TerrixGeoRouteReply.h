/*
 * Declares a route reply that pairs a QGeoRouteRequest with the QNetworkReply answering it, with
 * separate slots for the network reply's end and its error.
 */
#pragma once

#include <QGeoRouteReply>

class QNetworkReply;

// One route request in flight.
class TerrixGeoRouteReply : public QGeoRouteReply
{
    Q_OBJECT

public:
    TerrixGeoRouteReply(QNetworkReply* reply, const QGeoRouteRequest& request, QObject* parent);
    ~TerrixGeoRouteReply() override;

    void abort() override;

private slots:
    void networkReplyFinished();
    void networkReplyError();

private:
    void release();

    QNetworkReply* m_reply;
};
