#pragma once

// The query tasks against one portal stand-in (tests/servers/portalserver.py)
// over HTTP and HTTPS: its "Query" feature service (parcels, points, lines
// and an owners table related to the parcels) filled with rows the test
// gives, helpers that wait for a task's signals and read what the stand-in
// received.

#include "StandInControl.h"
#include "TestPortalServer.h"
#include "WaitUntil.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslConfiguration>
#include <QThread>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace query_stand_in {

inline const QString service_path = QStringLiteral("/server/rest/services/Query/FeatureServer");

inline QJsonObject feature_control(const TestPortalServer& server, const QJsonObject& command)
{
    const QByteArray body = QJsonDocument(command).toJson(QJsonDocument::Compact);
    return QJsonDocument::fromJson(
        StandInControl::send(server.httpUrl(QStringLiteral("/_server/featureservice")), "POST", body))
        .object();
}

// Stores the features ({"attributes", "geometry"}) in one layer.
inline void load_rows(const TestPortalServer& server, int layer, const QJsonArray& features)
{
    feature_control(server,
        QJsonObject { { "load",
            QJsonObject { { "service", "Query" }, { "layer", layer }, { "features", features } } } });
}

// Arms one failure of the next call of the kind ("query", "layer", ...).
inline void arm(const TestPortalServer& server, const char* kind, const char* mode, double delay = 0)
{
    QJsonObject fail { { "kind", kind }, { "mode", mode } };
    if (delay > 0)
        fail.insert("delay", delay);
    feature_control(server, QJsonObject { { "fail", fail } });
}

using test_support::wait_until;

// The requests below the service's path, oldest first.
inline QList<RecordedRequest> service_requests(const TestPortalServer& server)
{
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : server.requests())
        if (request.path.contains(QStringLiteral("/FeatureServer")) || request.path.contains(QStringLiteral("/MapServer"))
            || request.path.contains(QStringLiteral("/ImageServer")))
            found.append(request);
    return found;
}

// The query items of a request in their order, decoded as a form decodes them.
inline QList<QPair<QString, QString>> query_items(const RecordedRequest& request)
{
    QList<QPair<QString, QString>> items;
    for (const QString& part : request.query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const int equals = part.indexOf(QLatin1Char('='));
        QByteArray key = part.left(equals).toUtf8();
        QByteArray value = equals < 0 ? QByteArray() : part.mid(equals + 1).toUtf8();
        key.replace('+', ' ');
        value.replace('+', ' ');
        items.append({ QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
            QString::fromUtf8(QByteArray::fromPercentEncoding(value)) });
    }
    return items;
}

inline QStringList item_keys(const RecordedRequest& request)
{
    QStringList keys;
    for (const auto& item : query_items(request))
        keys.append(item.first);
    return keys;
}

inline QString item_value(const RecordedRequest& request, const QString& key)
{
    for (const auto& item : query_items(request))
        if (item.first == key)
            return item.second;
    return QString();
}

// One stand-in for a suite, trusted over HTTPS.
class Query_stand_in_test : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        server = std::make_unique<TestPortalServer>();
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(server->certificatePath());
        QSslConfiguration::setDefaultConfiguration(tls);
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(server->isRunning());
        feature_control(*server, QJsonObject { { "reset", true } });
        server->clearRequests();
    }

    QString layer_url(int layer, bool https = false) const
    {
        const QString path = service_path + QStringLiteral("/%1").arg(layer);
        return (https ? server->httpsUrl(path) : server->httpUrl(path)).toString();
    }

    static inline std::unique_ptr<TestPortalServer> server;
};

} // namespace query_stand_in
