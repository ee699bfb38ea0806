// The TerrixRuntime singleton's members: the process state it forwards to,
// the logging switch, creation by type name with ownership by class, and
// the proxy set-up.

#include "TestObjects.h"

#include "LogCapture.h"
#include "core/QmlLoggingSwitch.h"
#include "network/runtime_proxy.h"
#include "plugin/QmlTerrixRuntime.h"
#include "vocabulary/RuntimeState.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace TerrixRuntimeTest {

using VexaRuntimeQt::RuntimeState;

TEST(QmlTerrixRuntime, forwardsTheProcessSettingsAndSignalsChangesOnce)
{
    QmlTerrixRuntime runtime(nullptr, nullptr);
    EXPECT_EQ(runtime.version(), QStringLiteral("100.0.0.1536"));
    EXPECT_EQ(runtime.objectType(), QStringLiteral("TerrixRuntime"));

    QSignalSpy doPost(&runtime, &QmlTerrixRuntime::doPostChanged);
    runtime.setDoPost(true);
    runtime.setDoPost(true);
    EXPECT_TRUE(runtime.doPost());
    runtime.setDoPost(false);
    EXPECT_EQ(doPost.count(), 2);

    QSignalSpy folder(&runtime, &QmlTerrixRuntime::installDirectoryChanged);
    runtime.setInstallDirectory(QStringLiteral("~/runtime-missing"));
    EXPECT_EQ(runtime.installDirectory(), QDir::homePath() + QStringLiteral("/runtime-missing"));
    runtime.setInstallDirectory(QStringLiteral("~/runtime-missing"));
    EXPECT_EQ(folder.count(), 1);
    EXPECT_FALSE(runtime.isInstallOK());
    QTemporaryDir existing;
    runtime.setInstallDirectory(existing.path());
    EXPECT_TRUE(runtime.isInstallOK());
    EXPECT_EQ(folder.count(), 2);

    RuntimeState::instance().setErrorText(QStringLiteral("last error"));
    EXPECT_EQ(runtime.property("error").toString(), QStringLiteral("last error"));
    EXPECT_EQ(runtime.errorText(), QStringLiteral("last error"));
    runtime.clearError();
    EXPECT_EQ(runtime.errorText(), QString());
}

TEST(QmlTerrixRuntime, switchesRuntimeLoggingAndReplacesRules)
{
    QmlTerrixRuntime runtime(nullptr, nullptr);
    qApp->setProperty("Terrix.Extras.loggingEnabled", false);
    QSignalSpy changed(&runtime, &QmlTerrixRuntime::loggingEnabledChanged);
    runtime.setLoggingEnabled(true);
    runtime.setLoggingEnabled(true);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(QmlLoggingSwitch::installedRules(),
        QStringLiteral("Terrix.Runtime*=true\nTerrix.Extras*=false\n*.critical=true"));
    EXPECT_TRUE(QLoggingCategory("Terrix.Runtime.Core").isDebugEnabled());

    runtime.setLoggingFilterRules(QStringLiteral("*.debug=false"));
    EXPECT_FALSE(QLoggingCategory("Terrix.Runtime.Core").isDebugEnabled());
    EXPECT_TRUE(QLoggingCategory("Terrix.Extras.Sample").isWarningEnabled());
    runtime.setLoggingEnabled(false);
    QLoggingCategory::setFilterRules(QString());
}

TEST(QmlTerrixRuntime, createsObjectsOwnedAsTheirClassesNeed)
{
    TestObjects::registerRuntimeModule();
    QQmlEngine engine;
    QmlTerrixRuntime runtime(&engine, &engine);

    std::unique_ptr<QObject> value(runtime.createObject(
        QStringLiteral("TestValueObject"), QVariantMap { { "name", "made" }, { "status", "LayerStatusErrored" } }));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->property("name").toString(), QStringLiteral("made"));
    EXPECT_EQ(QQmlEngine::objectOwnership(value.get()), QQmlEngine::JavaScriptOwnership);

    std::unique_ptr<QObject> shared(runtime.createObject(QStringLiteral("TestSharedObject")));
    ASSERT_TRUE(shared);
    EXPECT_EQ(QQmlEngine::objectOwnership(shared.get()), QQmlEngine::CppOwnership);

    std::unique_ptr<QObject> item(runtime.createObject(QStringLiteral("Item"), QVariantMap { { "x", 2 } }));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->property("x").toInt(), 2);

    // Nothing of the module is a renderer here: the uncreatable name fails.
    EXPECT_EQ(runtime.createObject(QStringLiteral("Renderer"), QVariantMap()), nullptr);
    EXPECT_EQ(runtime.createObject(QStringLiteral("RuntimeObject")), nullptr);
}

TEST(QmlTerrixRuntime, fallsBackToALaterEngineWhenTheFirstIsGone)
{
    TestObjects::registerRuntimeModule();
    auto first = std::make_unique<QQmlEngine>();
    QQmlEngine second;
    QmlTerrixRuntime runtime(first.get(), first.get());
    runtime.addEngine(&second, &second);
    EXPECT_EQ(runtime.engine(), first.get());
    first.reset();
    EXPECT_EQ(runtime.engine(), &second);
    std::unique_ptr<QObject> item(runtime.createObject(QStringLiteral("Item")));
    ASSERT_TRUE(item);
    EXPECT_EQ(qmlEngine(item.get()), &second);
}

TEST(QmlTerrixRuntime, setsUpTheProxyFromTheParsedUrl)
{
    QmlTerrixRuntime runtime(nullptr, nullptr);
    struct Case
    {
        const char* url;
        const char* host;
        int port;
    };
    for (const Case& c : { Case { "http://user:secret@proxy.test:8080", "proxy.test", 8080 },
             Case { "http://proxy.test", "proxy.test", 0 }, Case { "proxy.test:3128", "proxy.test", 3128 },
             Case { "https://proxy.test:443/path", "proxy.test", 443 } }) {
        LogCapture log;
        runtime.setupProxy(QUrl(QLatin1String(c.url)));
        const QNetworkProxy proxy = VexaRuntimeQt::runtimeProxy();
        EXPECT_EQ(proxy.hostName(), QLatin1String(c.host)) << c.url;
        EXPECT_EQ(proxy.port(), c.port) << c.url;
        EXPECT_EQ(proxy.type(), QNetworkProxy::HttpProxy);
        EXPECT_TRUE(proxy.user().isEmpty());
        EXPECT_TRUE(proxy.password().isEmpty());
        EXPECT_FALSE(log.contains(QStringLiteral("secret"))) << log.text().toStdString();
    }
}

} // namespace TerrixRuntimeTest
