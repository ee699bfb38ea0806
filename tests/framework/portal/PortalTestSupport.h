#pragma once

#include "TestHttpServer.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <memory>

// An instance of a QML component named Portal, as an application's portal
// is, with the properties the framework reads.
class TestPortal
{
public:
    TestPortal(const QString& url, const QString& token, bool signedIn)
    {
        const QString path = m_dir.filePath(QStringLiteral("Portal.qml"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("import QtQml 2.15\nQtObject { property url url; property string token; "
                       "property bool signedIn }\n");
        file.close();
        QQmlComponent component(&m_engine, QUrl::fromLocalFile(path));
        m_object.reset(component.create());
        if (m_object) {
            m_object->setProperty("url", QUrl(url));
            m_object->setProperty("token", token);
            m_object->setProperty("signedIn", signedIn);
        }
    }

    QObject* object() const { return m_object.get(); }
    void setSignedIn(bool signedIn) { m_object->setProperty("signedIn", signedIn); }

private:
    QTemporaryDir m_dir;
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_object;
};

// The form parameters of a recorded request body.
inline QUrlQuery formOf(const RecordedRequest& request)
{
    return QUrlQuery(QString::fromUtf8(request.body).replace(QLatin1Char('+'), QLatin1Char(' ')));
}

// The portal fixtures of these tests: item information and search pages.
inline QStringList portalFixtures()
{
    return { QStringLiteral("--fixtures"), QStringLiteral(TF_PORTAL_FIXTURES) };
}
