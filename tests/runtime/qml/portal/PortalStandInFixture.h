#pragma once

// A QML Portal over the portal stand-in (tests/servers/portalserver.py) for
// each case, with user1 known to it; new portals start at the default URL
// setting, which points at the stand-in.

#include "PortalValueFixture.h"
#include "SignalOrder.h"

#include "portal/QmlPortal.h"
#include "portal/QmlPortalTask.h"
#include "values/QmlServiceError.h"
#include "values/QmlUserCredentials.h"

#include "network/IdentityManager.h"

#include "StandInControl.h"
#include "TestPortalServer.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QSettings>
#include <QSslConfiguration>
#include <QTimer>

#include <functional>

class PortalStandInFixture : public PortalValueFixture
{
protected:
    static void SetUpTestSuite()
    {
        PortalValueFixture::SetUpTestSuite();
        server = std::make_unique<TestPortalServer>();
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(server->certificatePath());
        QSslConfiguration::setDefaultConfiguration(tls);
        QSettings().setValue(QStringLiteral("Terrix/Runtime/portal/defaultUrl"), server->httpUrl().toString());
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(server->isRunning());
        VexaRuntimeQt::IdentityManager::removeAllCredentials();
        const QVariantMap user { { QStringLiteral("username"), QStringLiteral("user1") },
            { QStringLiteral("password"), QStringLiteral("pw one") },
            { QStringLiteral("fullName"), QStringLiteral("User One") },
            { QStringLiteral("orgId"), QStringLiteral("org1") },
            { QStringLiteral("thumbnail"), QStringLiteral("u1.png") } };
        control(QVariantMap { { QStringLiteral("reset"), true }, { QStringLiteral("users"), QVariantList { user } } });
        server->clearRequests();
        object = make(QStringLiteral("Portal"));
        portal = qobject_cast<QmlPortal*>(object.get());
        ASSERT_TRUE(portal);
    }

    void TearDown() override
    {
        object.reset();
        VexaRuntimeQt::IdentityManager::removeAllCredentials();
    }

    // POST /_server/items: items, users, groups, resources, job answers.
    static QVariantMap control(const QVariantMap& command)
    {
        const QByteArray answer = StandInControl::send(server->httpUrl(QStringLiteral("/_server/items")), "POST",
            QJsonDocument::fromVariant(command).toJson(QJsonDocument::Compact));
        return QJsonDocument::fromJson(answer).toVariant().toMap();
    }

    bool signInAsUser1()
    {
        setAccount(QStringLiteral("user1"), QStringLiteral("pw one"));
        portal->signIn();
        const bool ended = waitForSignIn() && portal->signedIn();
        server->clearRequests();
        return ended;
    }

    void setAccount(const QString& userName, const QString& password)
    {
        std::unique_ptr<QmlUserCredentials> credentials(portal->credentials());
        credentials->setUserName(userName);
        credentials->setPassword(password);
    }

    // Runs the event loop until the portal ends its sign-in (its last
    // signal is signedInChanged on success, signInError on failure).
    bool waitForSignIn()
    {
        QEventLoop loop;
        bool ended = false;
        auto done = [&] {
            ended = true;
            loop.quit();
        };
        QObject context;
        QObject::connect(portal, &QmlPortal::signedInChanged, &context, done);
        QObject::connect(portal, &QmlPortal::signInError, &context, done);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        return ended;
    }

    QStringList signInSignals()
    {
        SignalOrder order(portal);
        portal->signIn();
        // signIn() returns before anything changes.
        EXPECT_TRUE(order.names.isEmpty());
        EXPECT_TRUE(waitForSignIn());
        return order.names;
    }

    static QStringList successSignals()
    {
        return { QStringLiteral("signInComplete"), QStringLiteral("currentVersionChanged"),
            QStringLiteral("expiresChanged"), QStringLiteral("infoChanged"), QStringLiteral("tokenChanged"),
            QStringLiteral("userChanged"), QStringLiteral("signedInChanged") };
    }

    // A row of a table of request types: how its task starts, and the path
    // and the sorted field names of the one request that sends.
    struct RequestCase
    {
        QString type;
        std::function<void(QObject*)> start;
        QString path;
        QStringList fields;
    };

    // A new task of the case's type on the portal, with no request recorded
    // yet; null after a failure when the type is no portal task.
    std::unique_ptr<QmlPortalTask> taskFor(const RequestCase& row)
    {
        server->clearRequests();
        std::unique_ptr<QObject> made = make(row.type);
        std::unique_ptr<QmlPortalTask> task(qobject_cast<QmlPortalTask*>(made.get()));
        EXPECT_TRUE(task) << row.type.toStdString();
        if (!task)
            return nullptr;
        made.release();
        task->setPortal(portal);
        return task;
    }

    static inline std::unique_ptr<TestPortalServer> server;
    std::unique_ptr<QObject> object;
    QmlPortal* portal = nullptr;
};
