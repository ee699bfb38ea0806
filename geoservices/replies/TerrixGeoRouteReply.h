#pragma once

#include "replies/ServiceReply.h"

#include <QGeoRouteReply>

class QNetworkReply;

// One route request in flight.
class TerrixGeoRouteReply : public QGeoRouteReply
{
    Q_OBJECT

public:
    TerrixGeoRouteReply(QNetworkReply* reply, const QGeoRouteRequest& request, QObject* parent);

    void abort() override;

private slots:
    void networkReplyFinished();
    void networkReplyError();

private:
    ServiceReply m_reply;
};
