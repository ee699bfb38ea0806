#pragma once

// A QML engine with the runtime module registered (never loading the
// plugin), the objects a test makes from QML text, garbage collection that
// deletes what scripts dropped, and waits that serve the GUI thread's
// events.

#include "Runtime_module.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QmlFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        registerRuntimeModule();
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
        component.setData((imports + body).toUtf8(), QUrl("qrc:/test.qml"));
        QObject* object = component.create();
        EXPECT_TRUE(object) << qPrintable(component.errorString());
        if (!object)
            return nullptr;
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        objects.emplace_back(object);
        return qobject_cast<T*>(object);
    }

    // Collects what scripts no longer hold and deletes what that leaves.
    void collect()
    {
        engine->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Serves events until the condition holds or 30 s pass. Between looks it
    // sleeps until an event comes, or the tick: processEvents returns at once
    // when nothing is pending, and looking again at once kept a processor busy
    // for the whole wait. The tick sees within 5 ms what another thread
    // changes without an event to this one.
    static bool serveUntil(const std::function<bool()>& condition, int timeoutMs = 30000)
    {
        QDeadlineTimer deadline(timeoutMs);
        QTimer tick;
        tick.start(5);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }

    // What make() puts before the text.
    QString imports = QStringLiteral("import QtQuick 2.15\nimport Terrix.Velkit.Runtime 1.0\n");
    std::unique_ptr<QQmlEngine> engine;
    std::vector<std::unique_ptr<QObject>> objects;
};
