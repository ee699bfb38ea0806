#pragma once

#include "replies/ServiceReply.h"

#include <QGeoCodeReply>
#include <QGeoLocation>
#include <QJsonObject>

// One geocoding request in flight: turns the service's JSON answer into
// locations.
class TerrixGeoCodeReply : public QGeoCodeReply
{
    Q_OBJECT

public:
    enum Kind { Geocode = 0, ReverseGeocode = 1 };

    // Reports the limit and offset the caller asked for; debug traces the
    // service's answers.
    TerrixGeoCodeReply(QNetworkReply* reply, int kind, int limit, int offset, bool debug, QObject* parent);

    void abort() override;

    static QGeoLocation parseCandidate(const QJsonObject& candidate);
    static QGeoLocation parseAddress(const QJsonObject& answer);

private slots:
    void networkReplyFinished();
    void networkReplyError();

private:
    ServiceReply m_reply;
    int m_kind;
    bool m_debug;
};
