// The export parameters' initialisation from a fetched service description,
// which QML alone cannot make, and their JSON write.

#include "tasks/QmlExportTileCacheParameters.h"
#include "values/QmlMapServiceInfo.h"

#include "map/MapServiceInfo.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

const QString serviceUrl = QStringLiteral("http://127.0.0.1:1/server/rest/services/Tiles/MapServer");

// A tiled service description whose levels come in the given order.
std::unique_ptr<QmlMapServiceInfo> serviceWithLevels(const std::vector<int>& levels)
{
    QString lods;
    for (int level : levels) {
        lods += QStringLiteral("%1{\"level\":%2,\"resolution\":%3,\"scale\":%4}")
                    .arg(lods.isEmpty() ? "" : ",")
                    .arg(level)
                    .arg(1.0 / (1 << (level % 30)))
                    .arg(1e8 / (1 << (level % 30)));
    }
    const QString json = QStringLiteral(R"({"serviceDescription":"tiles","singleFusedMapCache":true,
        "spatialReference":{"wkid":4326},
        "fullExtent":{"xmin":-10,"ymin":-5,"xmax":10,"ymax":5,"spatialReference":{"wkid":4326}},
        "tileInfo":{"rows":256,"cols":256,"dpi":96,"format":"PNG","origin":{"x":-180,"y":90},
        "spatialReference":{"wkid":4326},"lods":[%1]}})")
                             .arg(lods);
    return std::make_unique<QmlMapServiceInfo>(VexaRuntimeQt::MapServiceInfo::fromJson(json, serviceUrl), nullptr);
}

} // namespace

TEST(QmlExportTileCacheParametersTest, InitializeTakesTheServicesExtentAndLevelRange)
{
    QmlExportTileCacheParameters parameters;
    QSignalSpy extent(&parameters, &QmlExportTileCacheParameters::extentChanged);
    QSignalSpy lowest(&parameters, &QmlExportTileCacheParameters::minLevelOfDetailChanged);
    QSignalSpy highest(&parameters, &QmlExportTileCacheParameters::maxLevelOfDetailChanged);
    std::vector<int> levels;
    for (int level = 19; level >= 0; --level)
        levels.push_back(level);
    const auto info = serviceWithLevels(levels);
    parameters.initialize(info.get());
    EXPECT_EQ(parameters.minLevelOfDetail(), 0);
    EXPECT_EQ(parameters.maxLevelOfDetail(), 19);
    EXPECT_EQ(extent.count(), 1);
    EXPECT_EQ(lowest.count(), 1);
    EXPECT_EQ(highest.count(), 1);
    EXPECT_FALSE(parameters.rtParameters().extent().isEmpty());

    // The same range again changes no level.
    parameters.initialize(info.get());
    EXPECT_EQ(lowest.count(), 1);
    EXPECT_EQ(highest.count(), 1);
}

TEST(QmlExportTileCacheParametersTest, NoServiceOrNoLevelsLeaveTheLevelsAlone)
{
    QmlExportTileCacheParameters parameters;
    parameters.setMinLevelOfDetail(3);
    parameters.setMaxLevelOfDetail(7);
    QSignalSpy extent(&parameters, &QmlExportTileCacheParameters::extentChanged);
    parameters.initialize(nullptr);
    QmlMapServiceInfo empty;
    parameters.initialize(&empty);
    EXPECT_EQ(extent.count(), 0);

    // Without levels the service's extent is taken and nothing else: no
    // search bounds become levels.
    const auto info = serviceWithLevels({});
    parameters.initialize(info.get());
    EXPECT_EQ(extent.count(), 1);
    EXPECT_EQ(parameters.minLevelOfDetail(), 3);
    EXPECT_EQ(parameters.maxLevelOfDetail(), 7);
}

TEST(QmlExportTileCacheParametersTest, AJsonWriteEmitsTheNineSignalsInOrder)
{
    QmlExportTileCacheParameters parameters;
    EXPECT_TRUE(parameters.createAsTilePackage());
    EXPECT_TRUE(std::isnan(parameters.minScale()));
    EXPECT_EQ(parameters.minLevelOfDetail(), -1);
    using Signal = void (QmlExportTileCacheParameters::*)();
    const std::vector<std::pair<std::string, Signal>> signalsInOrder = {
        { "createAsTilePackageChanged", &QmlExportTileCacheParameters::createAsTilePackageChanged },
        { "levelsChanged", &QmlExportTileCacheParameters::levelsChanged },
        { "extentChanged", &QmlExportTileCacheParameters::extentChanged },
        { "minScaleChanged", &QmlExportTileCacheParameters::minScaleChanged },
        { "maxScaleChanged", &QmlExportTileCacheParameters::maxScaleChanged },
        { "minLevelOfDetailChanged", &QmlExportTileCacheParameters::minLevelOfDetailChanged },
        { "maxLevelOfDetailChanged", &QmlExportTileCacheParameters::maxLevelOfDetailChanged },
        { "recompressTileCacheChanged", &QmlExportTileCacheParameters::recompressTileCacheChanged },
        { "recompressionQualityChanged", &QmlExportTileCacheParameters::recompressionQualityChanged },
    };
    std::vector<std::string> emitted;
    for (const auto& [name, signal] : signalsInOrder)
        QObject::connect(&parameters, signal, [&emitted, name = name] { emitted.push_back(name); });
    parameters.setJson({ { "tile_package", false }, { "levels", "2;5" }, { "exportBy", "levelId" } });
    std::vector<std::string> expected;
    for (const auto& entry : signalsInOrder)
        expected.push_back(entry.first);
    EXPECT_EQ(emitted, expected);
    EXPECT_FALSE(parameters.createAsTilePackage());
    EXPECT_EQ(parameters.minLevelOfDetail(), 2);
    EXPECT_EQ(parameters.maxLevelOfDetail(), 5);

    // NaN scales always count as a change.
    QSignalSpy scale(&parameters, &QmlExportTileCacheParameters::minScaleChanged);
    parameters.setMinScale(std::nan(""));
    parameters.setMinScale(std::nan(""));
    parameters.setMinScale(5000);
    parameters.setMinScale(5000);
    EXPECT_EQ(scale.count(), 3);
}
