#pragma once

// A QML engine with the runtime module registered (never loading the
// plugin), objects made from QML text, and waits for the statuses of
// asynchronous table operations.

#include "Geodatabase_file.h"

#include "plugin/QmlUtils.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

class GeodatabaseFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static const bool registered = [] {
            QmlUtils::registerTypes("Terrix.Velkit.Runtime");
            return true;
        }();
        Q_UNUSED(registered)
    }

    void SetUp() override { engine = std::make_unique<QQmlEngine>(); }

    void TearDown() override
    {
        objects.clear();
        engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // An object of the QML text (imports added), owned by the test.
    template <typename T = QObject>
    T* make(const QString& body)
    {
        QQmlComponent component(engine.get());
        component.setData(
            ("import QtQuick 2.15\nimport Terrix.Velkit.Runtime 1.0\n" + body).toUtf8(), QUrl("qrc:/test.qml"));
        QObject* object = component.create();
        EXPECT_TRUE(object) << qPrintable(component.errorString());
        if (!object)
            return nullptr;
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        objects.emplace_back(object);
        return qobject_cast<T*>(object);
    }

    // True once the condition holds, within the time a loaded machine needs.
    static bool eventually(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 30000); }

    std::unique_ptr<QQmlEngine> engine;
    std::vector<std::unique_ptr<QObject>> objects;
};
