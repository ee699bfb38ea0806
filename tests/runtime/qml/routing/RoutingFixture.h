#pragma once

// A QML engine with the runtime module registered (never loading the
// plugin), objects made from QML text, and garbage collection that deletes
// what scripts dropped.

#include "plugin/QmlUtils.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>
#include <vector>

class RoutingFixture : public ::testing::Test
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

    void collect()
    {
        engine->collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<QQmlEngine> engine;
    std::vector<std::unique_ptr<QObject>> objects;
};
