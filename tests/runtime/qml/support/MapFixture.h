#pragma once

// A QML engine with the runtime module registered (never loading the
// plugin), the map items a test makes from QML text, and waits that serve
// the GUI thread's events.

#include "Tile_package.h"

#include "map/QmlMap.h"
#include "plugin/QmlUtils.h"

#include "map/Map.h"
#include "map/Map_impl.h"

#include "map_renderer/map/Map.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class MapFixture : public ::testing::Test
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

    void SetUp() override
    {
        engine = std::make_unique<QQmlEngine>();
        QmlUtils::initializeImageProvider(engine.get());
    }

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

    // Serves events until the condition holds or 30 s pass.
    static bool serveUntil(const std::function<bool()>& condition, int timeoutMs = 30000)
    {
        QDeadlineTimer deadline(timeoutMs);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return true;
    }

    // Without a window nothing renders, so nothing steps the engine map:
    // the test tells it that graphics exist and steps it until the map is
    // ready.
    static bool makeReady(QmlMap* map)
    {
        const auto engineMap = map->rtMap()->implementation()->engine_map();
        if (!engineMap)
            return false;
        engineMap->graphics_ready();
        return serveUntil([&] {
            step(map);
            return map->status() == QmlEnums::MapStatusReady;
        });
    }

    // One engine step and what the map does after a frame.
    static void step(QmlMap* map)
    {
        map->rtMap()->implementation()->engine_map()->pulse();
        map->rtMap()->implementation()->after_frame();
    }

    // A package of that spatial reference in the test's folder.
    QString package(int wkid)
    {
        const QString path = folder.filePath(QStringLiteral("tiles%1.tpk").arg(wkid));
        if (!QFile::exists(path))
            EXPECT_TRUE(TilePackage::write(path, wkid));
        return path;
    }

    // A ready map item of 400 x 300 over the package.
    QmlMap* readyMap(int wkid = 3857)
    {
        auto* map
            = make<QmlMap>(QStringLiteral("Map { width: 400; height: 300; TerrixLocalTiledLayer { path: \"%1\" } }")
                               .arg(package(wkid)));
        EXPECT_TRUE(map && makeReady(map));
        return map;
    }

    std::unique_ptr<QQmlEngine> engine;
    std::vector<std::unique_ptr<QObject>> objects;
    QTemporaryDir folder;
};
