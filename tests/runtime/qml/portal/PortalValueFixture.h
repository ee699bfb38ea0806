#pragma once

// Portal values made the way QML makes them: by name, in one engine of the
// registered module.

#include "Runtime_module.h"

#include "portal/QmlPortalFolderInfo.h"
#include "portal/QmlPortalGroupInfo.h"
#include "portal/QmlPortalInfo.h"
#include "portal/QmlPortalProgressInfo.h"
#include "portal/QmlPortalResourceInfo.h"
#include "portal/QmlPortalServiceInfo.h"
#include "portal/QmlPortalUserInfo.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

class PortalValueFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        registerRuntimeModule();
    }

    // A new object of the QML type, or null with the component's errors.
    std::unique_ptr<QObject> make(const QString& type, const QByteArray& body = QByteArray())
    {
        QQmlComponent component(&engine);
        component.setData("import QtQml 2.15\nimport Terrix.Velkit.Runtime 1.0\n" + type.toUtf8() + " {" + body + "}",
            QUrl(QStringLiteral("file:///portal.qml")));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << type.toStdString() << ": " << component.errorString().toStdString();
        return object;
    }

    // An object of the type, made in C++ for the types that the portal and
    // its requests hand out (QML cannot create them).
    std::unique_ptr<QObject> makeValue(const QString& type)
    {
        using namespace VexaRuntimeQt;
        std::unique_ptr<QObject> object;
        if (type == QLatin1String("PortalInfo"))
            object.reset(new QmlPortalInfo(PortalInfo()));
        else if (type == QLatin1String("PortalUserInfo"))
            object.reset(new QmlPortalUserInfo(PortalUserInfo()));
        else if (type == QLatin1String("PortalGroupInfo"))
            object.reset(new QmlPortalGroupInfo(PortalGroupInfo()));
        else if (type == QLatin1String("PortalFolderInfo"))
            object.reset(new QmlPortalFolderInfo(PortalFolderInfo()));
        else if (type == QLatin1String("PortalResourceInfo"))
            object.reset(new QmlPortalResourceInfo(PortalResourceInfo()));
        else if (type == QLatin1String("PortalServiceInfo"))
            object.reset(new QmlPortalServiceInfo(PortalServiceInfo()));
        else if (type == QLatin1String("PortalProgressInfo"))
            object.reset(new QmlPortalProgressInfo(PortalProgressInfo()));
        else
            return make(type);
        QQmlEngine::setObjectOwnership(object.get(), QQmlEngine::CppOwnership);
        return object;
    }

    // The value of a script expression over `self`.
    QJSValue evaluate(QObject* self, const QString& expression)
    {
        QJSValue function = engine.evaluate(QStringLiteral("(function(self) { return ") + expression + "; })");
        return function.call(QJSValueList { engine.newQObject(self) });
    }

    QQmlEngine engine;
};
