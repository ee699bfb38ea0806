// The local tiled layer from QML's side: the path resolved and the layer
// initialised again until it is, packages that fail, the service URL as a
// dynamic property, the image adjustments.

#include "MapFixture.h"

#include "layers/QmlTerrixLocalTiledLayer.h"

#include "layers/TerrixLocalTiledLayer.h"

#include <QDir>
#include <QSignalSpy>

// No map is needed: setPath alone resolves the path and tries to initialise the layer, so status
// and error are read straight after each call. The first half relies on the home folder holding no
// x.tpk yet.
TEST_F(MapFixture, thePathIsResolvedAndRetriedUntilTheLayerIsInitialised)
{
    QmlTerrixLocalTiledLayer layer;
    QSignalSpy pathChanged(&layer, &QmlTerrixLocalTiledLayer::pathChanged);
    const QString home = QDir::homePath();
    layer.setPath(QStringLiteral("~/x.tpk"));
    EXPECT_EQ(pathChanged.count(), 1);
    EXPECT_EQ(layer.path(), home + QStringLiteral("/x.tpk"));
    EXPECT_EQ(layer.status(), QmlEnums::LayerStatusErrored);
    EXPECT_EQ(layer.error(), home + QStringLiteral("/x.tpk does not exist."));

    // The same string is set again below, so the setter has to try anew while the layer is not
    // initialised; returning early on an equal path would leave it Errored.
    ASSERT_TRUE(TilePackage::write(home + QStringLiteral("/x.tpk"), 4326));
    layer.setPath(QStringLiteral("~/x.tpk"));
    EXPECT_EQ(layer.status(), QmlEnums::LayerStatusInitialized);
    EXPECT_EQ(layer.rtLayer()->spatialReference().wkid(), 4326);
    EXPECT_EQ(layer.resolutionList(), (QList<double> { 0.001, 0.0005, 0.00025 }));
    // Once initialised, a new path changes nothing but the path.
    layer.setPath(QStringLiteral("~/missing.tpk"));
    EXPECT_EQ(layer.status(), QmlEnums::LayerStatusInitialized);
}

TEST_F(MapFixture, packagesThatCannotBeOpenedEndErrored)
{
    const QString good = package(3857);
    QFile source(good);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    ASSERT_TRUE(folder.path().size() > 0);
    // A directory exists under its name like any package, yet has no content to open as one.
    QDir(folder.path()).mkdir(QStringLiteral("folder.tpk"));
    // The file closes as the lambda returns, so its content is written out before a layer opens
    // it.
    auto writeFile = [&](const QString& name, const QByteArray& content) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    QByteArray damaged = bytes;
    // Flips bits at offsets 0, 97, 194 and so on. XOR with a non-zero constant changes each byte
    // it touches, and the size stays that of the good package.
    for (int i = 0; i < damaged.size(); i += 97)
        damaged[i] = char(damaged[i] ^ 0x5a);
    const QString cases[]
        = { folder.filePath(QStringLiteral("folder.tpk")), writeFile(QStringLiteral("damaged.tpk"), damaged),
              writeFile(QStringLiteral("truncated.tpk"), bytes.left(bytes.size() / 3)),
              writeFile(QStringLiteral("empty.tpk"), QByteArray()) };
    for (const QString& path : cases) {
        SCOPED_TRACE(path.toStdString());
        // A new map for each case, so its status reflects this one failing layer.
        auto* map = make<QmlMap>(QStringLiteral("Map { width: 200; height: 200 }"));
        ASSERT_TRUE(map);
        auto* layer = new QmlTerrixLocalTiledLayer;
        layer->setPath(path);
        map->addLayer(layer);
        EXPECT_EQ(layer->status(), QmlEnums::LayerStatusErrored);
        // Which file, and why.
        EXPECT_TRUE(layer->error().contains(path)) << layer->error().toStdString();
        EXPECT_TRUE(layer->error().contains(QLatin1String("does not exist"))
            || layer->error().contains(QLatin1String("not a tile package")))
            << layer->error().toStdString();
        EXPECT_EQ(map->status(), QmlEnums::MapStatusInitializing);
    }
}

TEST_F(MapFixture, urlAndImageAdjustments)
{
    QmlTerrixLocalTiledLayer layer;
    QSignalSpy url(&layer, &QmlLayer::urlChanged);
    layer.setUrl(QStringLiteral("http://127.0.0.1/tiles"));
    layer.setUrl(QStringLiteral("http://127.0.0.1/tiles"));
    EXPECT_EQ(url.count(), 2) << "written without comparing";
    EXPECT_EQ(layer.rtLayer()->property("serviceUrl").toString(), QStringLiteral("http://127.0.0.1/tiles"));
    EXPECT_EQ(layer.url(), QStringLiteral("http://127.0.0.1/tiles"));

    layer.setPath(package(3857));
    ASSERT_EQ(layer.status(), QmlEnums::LayerStatusInitialized);
    struct Case
    {
        const char* name;
        float value;
    };
    for (const Case& c : { Case { "brightness", 20.f }, Case { "contrast", -10.f }, Case { "gamma", 5.f } }) {
        SCOPED_TRACE(c.name);
        const QMetaProperty property = layer.metaObject()->property(layer.metaObject()->indexOfProperty(c.name));
        // QSignalSpy takes the string that SIGNAL() yields, the digit 2 before the signature:
        // changed() becomes 2changed(). Finding the signal through the property's metadata lets
        // one loop cover all three adjustments.
        QSignalSpy spy(&layer, ("2" + property.notifySignal().methodSignature()).constData());
        // Unlike the URL, these compare first: writing the current value is silent, a new value
        // signals once, and repeating it leaves the count at 1. The case values must differ from
        // the initial ones for that to hold.
        layer.setProperty(c.name, layer.property(c.name));
        EXPECT_EQ(spy.count(), 0);
        layer.setProperty(c.name, c.value);
        EXPECT_EQ(spy.count(), 1);
        EXPECT_FLOAT_EQ(layer.property(c.name).toFloat(), c.value);
        layer.setProperty(c.name, c.value);
        EXPECT_EQ(spy.count(), 1);
    }
}
