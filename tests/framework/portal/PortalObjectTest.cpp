/*
 * Checks what PortalObject reads from a wrapped QObject and when it lets the object's token into
 * request parameters. The fixture writes a small QML component under a chosen file name, because
 * that name decides whether the object counts as a portal; a C++ class with a fitting name covers
 * the runtime kind. Each test then compares the wrapper's address, token and validity. Log capture
 * shows that falling back or refusing an object is reported without giving away the token.
 */
#include "portal/PortalObject.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

// Stands for the mapping runtime's portal class, recognised by its name.
class QmlPortal : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl url MEMBER m_url)
    Q_PROPERTY(QString token MEMBER m_token)
    Q_PROPERTY(bool signedIn MEMBER m_signedIn)

public:
    // Tests write these fields before the object is wrapped; the properties have no notify signal,
    // so a later change would go unannounced.
    QUrl m_url;
    QString m_token;
    bool m_signedIn = false;
};

namespace {

class PortalObjectTest : public ::testing::Test
{
protected:
    // An instance of a QML component named after the file.
    std::unique_ptr<QObject> instance(const QString& componentName, const QString& body)
    {
        const QString path = m_dir.filePath(componentName + ".qml");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("import QtQml 2.15\nQtObject { " + body + " }\n").toUtf8());
        // Closing flushes the buffered text, so the engine reads the whole file when it loads the
        // component on the next line.
        file.close();
        QQmlComponent component(&m_engine, QUrl::fromLocalFile(path));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << component.errorString().toStdString();
        return object;
    }

    // Each test has its own folder and engine, so Portal.qml can hold a different body every time.
    // As fixture members they also outlive the objects held by the test body.
    QTemporaryDir m_dir;
    QQmlEngine m_engine;
};

TEST_F(PortalObjectTest, NullPortal)
{
    PortalObject portal;
    // Capture starts after construction, so it is the url() call that has to log the fallback.
    LogCapture log;
    EXPECT_EQ(portal.url(), PortalObject::defaultUrl());
    EXPECT_TRUE(log.contains("Using default url:"));
    EXPECT_FALSE(log.contains("Not a portal object"));
    EXPECT_EQ(portal.restUrl(), PortalObject::defaultUrl() + "/sharing/rest");
    EXPECT_TRUE(portal.token().isEmpty());
    EXPECT_FALSE(portal.signedIn());
    // The token key stays in the map even when its value is empty, while an empty format leaves
    // out f altogether.
    EXPECT_EQ(portal.requestParameters("pjson"), (QVariantMap { { "token", "" }, { "f", "pjson" } }));
    EXPECT_EQ(portal.requestParameters(""), (QVariantMap { { "token", "" } }));
}

TEST_F(PortalObjectTest, DefaultAddressComesFromTheSettings)
{
    QSettings().setValue("defaultPortalUrl", "http://127.0.0.1:9/portal");
    EXPECT_EQ(PortalObject::defaultUrl(), "http://127.0.0.1:9/portal");
    // QSettings persists beyond the test, so the value is removed even if the comparison above
    // failed, which EXPECT allows.
    QSettings().remove("defaultPortalUrl");
    EXPECT_TRUE(PortalObject::defaultUrl().startsWith("https://"));
}

TEST_F(PortalObjectTest, ComponentNamedPortalIsAPortal)
{
    const auto object = instance("Portal",
        "property url url: \"https://portal.test\"; property string token: \"t1\"; "
        "property bool signedIn: true");
    PortalObject portal(object.get());
    EXPECT_TRUE(portal.isValid());
    EXPECT_FALSE(portal.isRuntimePortal());
    EXPECT_EQ(portal.url(), "https://portal.test");
    EXPECT_EQ(portal.restUrl(), "https://portal.test/sharing/rest");
    EXPECT_TRUE(portal.signedIn());
    EXPECT_EQ(portal.requestParameters("pjson"), (QVariantMap { { "token", "t1" }, { "f", "pjson" } }));
}

TEST_F(PortalObjectTest, PortalComponentWithPortalUrlProperty)
{
    // With no url property on the object, the address is taken from portalUrl.
    const auto object = instance("Portal", "property url portalUrl: \"https://named.test\"");
    PortalObject portal(object.get());
    EXPECT_EQ(portal.url(), "https://named.test");
}

TEST_F(PortalObjectTest, OtherComponentIsNoPortalAndItsTokenStaysHome)
{
    // The same kind of properties as in a valid portal; only the file name, and so the type name,
    // differs.
    const auto object = instance("Gateway",
        "property url url: \"https://portal.test\"; property string token: \"secret\"; "
        "property bool signedIn: true");
    LogCapture log;
    PortalObject portal(object.get());
    EXPECT_FALSE(portal.isValid());
    EXPECT_TRUE(log.contains("Not a portal object"));
    EXPECT_EQ(portal.url(), PortalObject::defaultUrl());
    // Read by name all the same...
    EXPECT_EQ(portal.token(), "secret");
    EXPECT_TRUE(portal.signedIn());
    // ...but never sent to the default portal.
    EXPECT_EQ(portal.requestParameters("pjson").value("token"), "");
    EXPECT_FALSE(log.text().contains("secret"));
}

TEST_F(PortalObjectTest, PortalWithoutAddressSendsNoToken)
{
    // Being a portal is not enough: without an address of its own, requests would go to the
    // default portal, so the token is withheld.
    const auto object = instance("Portal", "property string token: \"secret\"");
    PortalObject portal(object.get());
    EXPECT_TRUE(portal.isValid());
    EXPECT_FALSE(portal.hasAddress());
    EXPECT_EQ(portal.requestParameters("").value("token"), "");
}

TEST_F(PortalObjectTest, RuntimePortalByClass)
{
    // Declared before the wrapper, so it is destroyed after it.
    QmlPortal runtime;
    runtime.m_url = QUrl("https://runtime.test");
    runtime.m_token = "rt";
    PortalObject portal(&runtime);
    EXPECT_TRUE(portal.isValid());
    EXPECT_TRUE(portal.isRuntimePortal());
    EXPECT_EQ(portal.url(), "https://runtime.test");
    EXPECT_EQ(portal.requestParameters("").value("token"), "rt");

    portal.setPortal(nullptr);
    EXPECT_FALSE(portal.isValid());
    EXPECT_FALSE(portal.isRuntimePortal());
}

} // namespace

#include "PortalObjectTest.moc"
