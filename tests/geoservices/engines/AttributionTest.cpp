// The map announces the attribution of the source whose tiles it shows: once
// per change of map id, and never when the copyright is switched off.

#include "EngineFixture.h"
#include "engines/TerrixGeoTiledMap.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {
class VisibleTilesMap : public TerrixGeoTiledMap
{
public:
    using TerrixGeoTiledMap::TerrixGeoTiledMap;
    void show(int mapId) { evaluateCopyrights({ QGeoTileSpec(QStringLiteral("Makerloft"), mapId, 3, 1, 2) }); }
};

QVariantMap source(int mapId, const QString& credits)
{
    return { { QStringLiteral("url"), QStringLiteral("http://127.0.0.1:9/%1/${z}/${x}/${y}.png").arg(mapId) },
        { QStringLiteral("mapId"), mapId }, { QStringLiteral("copyrightText"), credits } };
}
} // namespace

TEST(Attribution, AnnouncedOncePerChangeOfMapIdUnlessHidden)
{
    EngineFixture fixture;
    const QVariantList records { source(5, QStringLiteral("Five credits")), source(6, QStringLiteral("Six credits")) };
    for (const bool visible : { true, false }) {
        const auto engine
            = fixture.engine(QVariantMap { { QStringLiteral("Terrix.mapping.mapTypes.mapSources"), records },
                { QStringLiteral("Terrix.mapping.copyrightVisible"), visible } });
        VisibleTilesMap map(engine.get(), engine->registry(), visible);
        QSignalSpy spy(&map, qOverload<const QString&>(&QGeoMap::copyrightsChanged));
        for (const int mapId : { 5, 5, 6, 6, 5 })
            map.show(mapId);
        QStringList announced;
        for (const QList<QVariant>& arguments : spy)
            announced.append(arguments.first().toString());
        const QStringList expected = visible ? QStringList { QStringLiteral("Five credits"),
            QStringLiteral("Six credits"), QStringLiteral("Five credits") }
                                             : QStringList();
        EXPECT_EQ(announced, expected) << visible;
    }
}
