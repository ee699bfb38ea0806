#pragma once

// A suite against one portal stand-in (tests/servers/portalserver.py) over
// HTTP and HTTPS on one port, with a fresh portal for each case, helpers that
// run a task to its end and read what the stand-in received.

#include "network/IdentityManager.h"
#include "network/UserCredentials.h"
#include "portal/Portal.h"
#include "portal/PortalTask.h"

#include "StandInControl.h"
#include "TestPortalServer.h"

#include <gtest/gtest.h>

#include <QEventLoop>
#include <QJsonDocument>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace PortalStandIn {

// What a task reports, in order.
struct Task_log
{
    explicit Task_log(VexaRuntimeQt::PortalTask& task)
    {
        using VexaRuntimeQt::PortalTask;
        QObject::connect(&task, &PortalTask::requestComplete, [this] { events.push_back("complete"); });
        QObject::connect(&task, &PortalTask::requestError, [this](const VexaRuntimeQt::ServiceError& e) {
            events.push_back("error");
            error = e;
        });
        QObject::connect(&task, &PortalTask::requestProgress,
            [this](const VexaRuntimeQt::PortalProgressInfo& p) { percentages.push_back(p.progressPercentage()); });
    }
    bool ended() const { return !events.empty(); }
    std::vector<std::string> events;
    std::vector<int> percentages;
    VexaRuntimeQt::ServiceError error;
};

// The form a request carried: its URL-encoded body, else its query.
inline QUrlQuery form_of(const RecordedRequest& request)
{
    QUrlQuery query;
    query.setQuery(request.body.isEmpty() || request.method == QStringLiteral("GET") ? request.query
                                                                                     : QString::fromUtf8(request.body));
    return query;
}

inline QStringList keys_of(const QUrlQuery& query)
{
    QStringList keys;
    for (const auto& item : query.queryItems(QUrl::FullyDecoded))
        keys.append(item.first);
    keys.sort();
    return keys;
}

inline QString item_of(const QUrlQuery& query, const QString& key)
{
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

class Portal_stand_in_test : public ::testing::Test
{
protected:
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
        VexaRuntimeQt::IdentityManager::removeAllCredentials();
        control(QVariantMap { { QStringLiteral("reset"), true },
            { QStringLiteral("users"),
                QVariantList { QVariantMap { { QStringLiteral("username"), QStringLiteral("user1") },
                    { QStringLiteral("password"), QStringLiteral("pw one") },
                    { QStringLiteral("fullName"), QStringLiteral("User One") },
                    { QStringLiteral("orgId"), QStringLiteral("org1") },
                    { QStringLiteral("thumbnail"), QStringLiteral("u1.png") } } } } });
        server->clearRequests();
        portal = std::make_unique<VexaRuntimeQt::Portal>(server->httpUrl());
    }

    void TearDown() override
    {
        portal.reset();
        VexaRuntimeQt::IdentityManager::removeAllCredentials();
    }

    // POST /_server/items: items, users, groups, resources, job answers.
    static QVariantMap control(const QVariantMap& command)
    {
        const QByteArray answer = StandInControl::send(server->httpUrl(QStringLiteral("/_server/items")), "POST",
            QJsonDocument::fromVariant(command).toJson(QJsonDocument::Compact));
        return QJsonDocument::fromJson(answer).toVariant().toMap();
    }

    static void route(const QString& path, const QVariant& json)
    {
        server->addRoute(QVariantMap { { QStringLiteral("method"), QStringLiteral("*") },
            { QStringLiteral("path"), path }, { QStringLiteral("status"), 200 }, { QStringLiteral("json"), json } });
    }

    // Runs `start` and the event loop until `sender` emits one of the end
    // signals (or already did); the 60 s limit only stops a hang.
    template <typename Sender, typename Done, typename Failed>
    static bool run_until(Sender* sender, Done done, Failed failed, const std::function<void()>& start)
    {
        bool ended = false;
        QEventLoop loop;
        auto a = QObject::connect(sender, done, &loop, [&] {
            ended = true;
            loop.quit();
        });
        auto b = QObject::connect(sender, failed, &loop, [&] {
            ended = true;
            loop.quit();
        });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        start();
        if (!ended)
            loop.exec();
        QObject::disconnect(a);
        QObject::disconnect(b);
        return ended;
    }

    static bool run(VexaRuntimeQt::PortalTask& task, const std::function<void()>& start)
    {
        using VexaRuntimeQt::PortalTask;
        return run_until(&task, &PortalTask::requestComplete, &PortalTask::requestError, start);
    }

    bool sign_in()
    {
        using VexaRuntimeQt::Portal;
        return run_until(portal.get(), &Portal::signInComplete, &Portal::signInError, [this] { portal->signIn(); });
    }

    bool sign_in_as_user1()
    {
        portal->credentials()->setUserAccount(QStringLiteral("user1"), QStringLiteral("pw one"));
        const bool ended = sign_in();
        server->clearRequests();
        return ended && portal->signedIn();
    }

    // The requests below "/sharing", oldest first.
    static QList<RecordedRequest> sharing_requests()
    {
        QList<RecordedRequest> found;
        for (const RecordedRequest& request : server->requests())
            if (request.path.startsWith(QStringLiteral("/sharing"))
                || request.path.contains(QStringLiteral("/sharing/")))
                found.append(request);
        return found;
    }

    static QStringList paths(const QList<RecordedRequest>& requests)
    {
        QStringList list;
        for (const RecordedRequest& request : requests)
            list.append(request.path);
        return list;
    }

    static inline std::unique_ptr<TestPortalServer> server;
    std::unique_ptr<VexaRuntimeQt::Portal> portal;
};

} // namespace PortalStandIn
