// The local tiled layer over the engine's cache tile layer: the existence
// check, packages and cache folders written by the engine tests' cache
// writer, the engine's refusals, legends, image adjustments, and the tiles
// a map draws.

#include "layers/TerrixLocalTiledLayer.h"
#include "layers/Terrix_local_tiled_layer_impl.h"
#include "map/LayerType.h"
#include "network/UserCredentials.h"

#include "Cache_writer.h"
#include "Tiled_map.h"

#include "map_renderer/tiles/Cache_tile_layer.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace VexaRuntimeQt;
using namespace VexaRuntimeQt::test;

namespace local_tiled_layer_test {

using Vexa_runtimecore::Map_renderer::Cache_tile_layer;

// One cache of each kind for the whole suite: the writer runs once.
class LocalTiledLayer : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        caches = new QTemporaryDir;
        ASSERT_TRUE(write_cache(caches->filePath(QStringLiteral("folder")), QStringLiteral("full5")));
        ASSERT_TRUE(write_cache(caches->filePath(QStringLiteral("package")), QStringLiteral("tpk_stored")));
        ASSERT_TRUE(write_package_with_legend(caches->filePath(QStringLiteral("legend"))));
    }
    static void TearDownTestSuite()
    {
        delete caches;
        caches = nullptr;
    }

    static QString folder() { return cache_folder(caches->filePath(QStringLiteral("folder"))); }
    static QString package() { return caches->filePath(QStringLiteral("package/cache.tpk")); }
    static QString legend_package() { return caches->filePath(QStringLiteral("legend/legend.tpk")); }

    // Initialises a layer on the path; the creation signals it sent.
    struct Outcome
    {
        int status = -1;
        QStringList errors;
        int completions = 0;
    };
    static Outcome initialize(TerrixLocalTiledLayer& layer, const QString& path)
    {
        layer.setPath(path);
        QSignalSpy errors(&layer, &Layer::layerCreateError);
        QSignalSpy completions(&layer, &Layer::layerCreateComplete);
        layer.initialize();
        Outcome outcome;
        outcome.status = layer.status();
        for (const auto& arguments : errors)
            outcome.errors << arguments.at(0).toString();
        outcome.completions = completions.size();
        return outcome;
    }

    static QTemporaryDir* caches;
};

QTemporaryDir* LocalTiledLayer::caches = nullptr;

TEST_F(LocalTiledLayer, MissingPathsEndInStatusZeroNamingWhatIsMissing)
{
    QTemporaryDir scratch;
    QDir(scratch.path()).mkdir(QStringLiteral("empty"));
    // The marker's name is case-sensitive: "CONF.CDI" does not make a cache.
    QDir(scratch.path()).mkdir(QStringLiteral("capitals"));
    QFile capitals(scratch.filePath(QStringLiteral("capitals/CONF.CDI")));
    ASSERT_TRUE(capitals.open(QIODevice::WriteOnly));
    capitals.close();
    const struct
    {
        QString path;
        QString missing;
    } cases[] = {
        { QString(), QFileInfo(QString()).absoluteFilePath() },
        { scratch.filePath(QStringLiteral("none.tpk")), scratch.filePath(QStringLiteral("none.tpk")) },
        { scratch.filePath(QStringLiteral("empty")), scratch.filePath(QStringLiteral("empty/conf.cdi")) },
        { scratch.filePath(QStringLiteral("capitals")), scratch.filePath(QStringLiteral("capitals/conf.cdi")) },
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.path.toStdString());
        TerrixLocalTiledLayer layer;
        const Outcome outcome = initialize(layer, entry.path);
        EXPECT_EQ(outcome.status, LayerStatusErrored);
        EXPECT_EQ(outcome.errors, QStringList { entry.missing + QStringLiteral(" does not exist.") });
        EXPECT_EQ(outcome.completions, 0);
    }
}

TEST_F(LocalTiledLayer, PackageAndFolderOpenWithTheirLevelsAndSpatialReference)
{
    for (const QString& path : { package(), folder() }) {
        SCOPED_TRACE(path.toStdString());
        TerrixLocalTiledLayer layer;
        EXPECT_EQ(layer.status(), LayerStatusUninitialized);
        ASSERT_TRUE(layer.implementation()->get_layer()) << "the engine layer exists from construction";
        const Outcome outcome = initialize(layer, path);
        EXPECT_EQ(outcome.status, LayerStatusInitialized);
        EXPECT_TRUE(outcome.errors.isEmpty()) << outcome.errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(outcome.completions, 1);
        EXPECT_EQ(layer.layerType(), LayerTypeTerrixLocalTiled);
        EXPECT_EQ(layer.resolutions(), (QList<double> { 2.0, 1.0 }));
        EXPECT_EQ(layer.defaultSpatialReference().wkid(), 3857);
        const Envelope extent = layer.fullExtent();
        EXPECT_EQ(extent.xMin(), 0.0);
        EXPECT_EQ(extent.xMax(), 16.0 * 2 * 256);
        EXPECT_EQ(layer.path(), path);
    }
}

TEST_F(LocalTiledLayer, SecondInitializationIsRefused)
{
    TerrixLocalTiledLayer layer;
    ASSERT_EQ(initialize(layer, package()).status, LayerStatusInitialized);
    const Outcome again = initialize(layer, package());
    EXPECT_EQ(again.status, LayerStatusInitialized);
    EXPECT_EQ(again.errors, QStringList { QStringLiteral("Layer already initialized") });
    EXPECT_EQ(again.completions, 0);
}

// The engine refuses what it cannot read: the layer ends in status 0 with
// one error that names the file and why, never in status 1 without a word.
TEST_F(LocalTiledLayer, EngineRefusalsEndInStatusZero)
{
    QTemporaryDir scratch;
    // A folder with its marker but no configuration.
    QDir(scratch.path()).mkdir(QStringLiteral("marker_only"));
    QFile marker(scratch.filePath(QStringLiteral("marker_only/conf.cdi")));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.close();
    // The package cut in the middle, and cut to its first bytes.
    QFile whole(package());
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    for (const auto& [name, size] : { std::pair { "half.tpk", bytes.size() / 2 }, std::pair { "head.tpk", 30 } }) {
        QFile cut(scratch.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(bytes.left(size));
    }
    // Not a package at all.
    QFile text(scratch.filePath(QStringLiteral("text.tpk")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a zip archive");
    text.close();
    // One the user may not read (the owner of every file reads it anyway).
    const QString locked = scratch.filePath(QStringLiteral("locked.tpk"));
    ASSERT_TRUE(QFile::copy(package(), locked));
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    const bool lock_holds = !QFileInfo(locked).isReadable();
    for (const auto& [name, why] : { std::pair { QStringLiteral("marker_only"), "not a tile package" },
             std::pair { QStringLiteral("half.tpk"), "not a tile package" },
             std::pair { QStringLiteral("head.tpk"), "not a tile package" },
             std::pair { QStringLiteral("text.tpk"), "not a tile package" },
             std::pair { QStringLiteral("locked.tpk"), "cannot be read" } }) {
        SCOPED_TRACE(name.toStdString());
        if (name == QStringLiteral("locked.tpk") && !lock_holds)
            continue;
        TerrixLocalTiledLayer layer;
        const Outcome outcome = initialize(layer, scratch.filePath(name));
        EXPECT_EQ(outcome.status, LayerStatusErrored);
        ASSERT_EQ(outcome.errors.size(), 1);
        const QString& error = outcome.errors.first();
        QFileInfo file(scratch.filePath(name));
        if (file.isDir())
            file = QFileInfo(file.filePath() + QStringLiteral("/conf.cdi"));
        EXPECT_TRUE(error.startsWith(QStringLiteral("TerrixLocalTiledLayer could not be initialized! ")
            + file.absoluteFilePath() + QStringLiteral(": ")))
            << error.toStdString();
        EXPECT_TRUE(error.contains(QLatin1String(why))) << error.toStdString();
        EXPECT_TRUE(layer.resolutions().isEmpty());
    }
}

// Levels the scheme cannot hold: refused or opened, never a crash, and a
// map drawing the layer reads no bundle past its levels.
TEST_F(LocalTiledLayer, ImpossibleLevelsAreRefusedOrHarmless)
{
    QTemporaryDir scratch;
    const QString out = scratch.filePath(QStringLiteral("cache"));
    ASSERT_TRUE(write_cache(out, QStringLiteral("full5")));
    QFile configuration(cache_folder(out) + QStringLiteral("/conf.xml"));
    ASSERT_TRUE(configuration.open(QIODevice::ReadOnly));
    const QByteArray original = configuration.readAll();
    configuration.close();
    const QByteArray levels[] = {
        "<LODInfo><LevelID>2147483647</LevelID><Scale>1e308</Scale><Resolution>-5</Resolution></LODInfo>",
        "<LODInfo><LevelID>-3</LevelID><Scale>nan</Scale><Resolution>nan</Resolution></LODInfo>",
        "<LODInfo><LevelID>x</LevelID><Scale>0</Scale><Resolution>0</Resolution></LODInfo>",
    };
    for (const QByteArray& level : levels) {
        SCOPED_TRACE(level.toStdString());
        QByteArray changed = original;
        const int begin = changed.indexOf("<LODInfos>") + int(qstrlen("<LODInfos>"));
        changed.replace(begin, changed.indexOf("</LODInfos>") - begin, level);
        ASSERT_TRUE(configuration.open(QIODevice::WriteOnly | QIODevice::Truncate));
        configuration.write(changed);
        configuration.close();
        Tiled_map tiled;
        auto* layer = new TerrixLocalTiledLayer;
        layer->setPath(cache_folder(out));
        tiled.map.addLayer(layer);
        EXPECT_TRUE(layer->status() == LayerStatusErrored || layer->status() == LayerStatusInitialized);
        for (int step = 0; step < 20; ++step)
            tiled.engine().pulse();
        delete layer;
    }
}

TEST_F(LocalTiledLayer, LegendIsReadFromThePackageAnewEachCall)
{
    TerrixLocalTiledLayer layer;
    ASSERT_EQ(initialize(layer, legend_package()).status, LayerStatusInitialized);
    const LayerLegendInfoCollection first = layer.legend();
    const LayerLegendInfoCollection second = layer.legend();
    const auto infos = first.layerLegendInfos();
    ASSERT_EQ(infos.size(), 2);
    EXPECT_EQ(infos[0].layerName(), QStringLiteral("Roads"));
    EXPECT_EQ(infos[1].layerName(), QStringLiteral("Rivers"));
    EXPECT_EQ(infos[1].minScale(), 50000.0);
    ASSERT_EQ(second.layerLegendInfos().size(), 2);
    EXPECT_EQ(second.layerLegendInfos()[1].layerName(), QStringLiteral("Rivers"));
    EXPECT_NE(&first, &second);
    // A package without a legend gives an empty one.
    TerrixLocalTiledLayer plain;
    ASSERT_EQ(initialize(plain, package()).status, LayerStatusInitialized);
    EXPECT_TRUE(plain.legend().layerLegendInfos().isEmpty());
}

TEST_F(LocalTiledLayer, ImageAdjustmentsReachTheEngineWithinTheirBounds)
{
    TerrixLocalTiledLayer layer;
    const auto cache = std::dynamic_pointer_cast<Cache_tile_layer>(layer.implementation()->get_layer());
    ASSERT_TRUE(cache);
    EXPECT_EQ(layer.brightness(), cache->brightness());
    EXPECT_EQ(layer.contrast(), cache->contrast());
    EXPECT_EQ(layer.gamma(), cache->gamma());
    const struct
    {
        float value;
        bool applied;
    } cases[] = { { 100.0F, true }, { -100.0F, true }, { 100.5F, false }, { -100.5F, false }, { 12.25F, true },
        { std::nanf(""), false } };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.value);
        const float before = layer.brightness();
        layer.setBrightness(entry.value);
        layer.setContrast(entry.value);
        layer.setGamma(entry.value);
        const float expected = entry.applied ? entry.value : before;
        EXPECT_EQ(cache->brightness(), expected);
        EXPECT_EQ(cache->contrast(), expected);
        EXPECT_EQ(cache->gamma(), expected);
        EXPECT_EQ(layer.brightness(), expected);
    }
}

TEST_F(LocalTiledLayer, AddedAgainAfterRemovalTakesItsLevelsOnce)
{
    Tiled_map tiled;
    TerrixLocalTiledLayer layer;
    layer.setPath(package());
    ASSERT_TRUE(tiled.map.addLayer(&layer));
    ASSERT_EQ(layer.status(), LayerStatusInitialized);
    tiled.map.removeLayer(&layer);
    EXPECT_EQ(layer.status(), LayerStatusUninitialized);
    ASSERT_TRUE(tiled.map.addLayer(&layer));
    EXPECT_EQ(layer.status(), LayerStatusInitialized);
    EXPECT_EQ(layer.resolutions(), (QList<double> { 2.0, 1.0 }));
    tiled.map.removeLayer(&layer);
}

// Errored first (no file yet), then given its package and initialised again
// with new credentials: it opens, and its levels are there once.
TEST_F(LocalTiledLayer, InitializedAgainAfterAnError)
{
    TerrixLocalTiledLayer layer;
    ASSERT_EQ(initialize(layer, caches->filePath(QStringLiteral("missing.tpk"))).status, LayerStatusErrored);
    layer.setPath(package());
    layer.initialize(new UserCredentials(&layer));
    EXPECT_EQ(layer.status(), LayerStatusInitialized);
    EXPECT_EQ(layer.resolutions(), (QList<double> { 2.0, 1.0 }));
}

// In a map the engine reads the tiles of the view from the bundles.
TEST_F(LocalTiledLayer, MapDrawsTheTilesOfItsView)
{
    Tiled_map tiled;
    TerrixLocalTiledLayer layer;
    layer.setPath(package());
    ASSERT_TRUE(tiled.map.addLayer(&layer));
    ASSERT_TRUE(tiled.step_until([&] { return tiled.map.isMapReady(); }));
    // Level 1 (resolution 1): the view of 256 pixels over the top-left 256
    // map units holds its tiles (0, 0) and (0, 1) of 16 pixels.
    tiled.map.setExtent(Envelope(0, 16 * 2 * 256 - 256, 256, 16 * 2 * 256, SpatialReference(3857)));
    const auto cache = std::dynamic_pointer_cast<Cache_tile_layer>(layer.implementation()->get_layer());
    ASSERT_TRUE(tiled.step_until([&] {
        auto keys = cache->loaded_keys();
        const auto drawable = cache->drawable_keys();
        keys.insert(keys.end(), drawable.begin(), drawable.end());
        return std::any_of(keys.begin(), keys.end(), [](const auto& key) { return key.level == 1; });
    }));
    tiled.map.removeLayer(&layer);
}

} // namespace local_tiled_layer_test
