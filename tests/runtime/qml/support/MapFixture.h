#pragma once

// The QML fixture with the image provider, and ready map items over tile
// packages in the test's folder.

#include "QmlFixture.h"
#include "Tile_package.h"

#include "map/QmlMap.h"
#include "plugin/QmlUtils.h"

#include "map/Map.h"
#include "map/Map_impl.h"

#include "map_renderer/map/Map.h"

#include <QFile>
#include <QQmlContext>
#include <QTemporaryDir>

class MapFixture : public QmlFixture
{
protected:
    void SetUp() override
    {
        QmlFixture::SetUp();
        QmlUtils::initializeImageProvider(engine.get());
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
        if (!QFile::exists(path)) {
            EXPECT_TRUE(TilePackage::write(path, wkid));
        }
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

    QTemporaryDir folder;
};
