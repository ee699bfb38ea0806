// The layer base over test layers and local tiled layers: neutral values,
// setters, the creation signals, moves in a map, the thumbnail through the
// image provider, the factory and the legend.

#include "MapFixture.h"
#include "SignalOrder.h"
#include "TestLayers.h"

#include "LogCapture.h"

#include "core/QmlError.h"
#include "core/QmlImageProvider.h"
#include "layers/QmlLayerFactory.h"
#include "layers/QmlLayerLegendInfo.h"
#include "layers/QmlLegendItemInfo.h"
#include "layers/QmlTerrixLocalTiledLayer.h"
#include "values/QmlUserCredentials.h"

#include "layers/TerrixLocalTiledLayer.h"
#include "network/UserCredentials.h"

#include <QBuffer>
#include <QImage>
#include <QQmlListReference>
#include <QRegularExpression>
#include <QSignalSpy>

#include <zlib.h>

namespace LayerTest {

// Two layers that differ in what they exercise: Roads has two items, the second with two values,
// while Rivers has an empty legend and must still count as an entry.
const char legendJson[] = R"({"layers":[)"
                          R"({"layerId":0,"layerName":"Roads","layerType":"Feature Layer","legend":[)"
                          R"({"label":"Road","contentType":"image/png","imageData":"","values":["a"]},)"
                          R"({"label":"Track","contentType":"image/png","imageData":"","values":["b","c"]}]},)"
                          R"({"layerId":1,"layerName":"Rivers","layerType":"Feature Layer","legend":[]}]})";

// Does what the engine does for an image URL: it removes the scheme and the provider id and passes
// the rest to the provider. The prefix is cut off by length and not by comparison, because the URL
// may hold the id in lower case. The empty QSize asks for no particular size.
QImage served(const QUrl& url, QSize* size = nullptr)
{
    const QString prefix = QStringLiteral("image://%1/").arg(QmlImageProvider::providerId());
    QSize ignored;
    return QmlImageProvider::globalProvider()->requestImage(
        url.toString().mid(prefix.size()), size ? size : &ignored, QSize());
}

// Builds one PNG chunk: length, type, data and checksum. The numbers are written with the highest
// byte first, so a length of 13 becomes 00 00 00 0D.
QByteArray chunk(const char* type, const QByteArray& data)
{
    QByteArray out;
    const quint32 length = data.size();
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char(length >> shift));
    // The checksum covers the type and the data but not the length, which is why these two are
    // joined before it is computed.
    const QByteArray body = QByteArray(type) + data;
    out.append(body);
    const quint32 crc = crc32(0, reinterpret_cast<const Bytef*>(body.constData()), body.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char(crc >> shift));
    return out;
}

// A PNG that says it is width x height pixels, with hardly any pixel data.
QByteArray hugePngHeader(quint32 width, quint32 height)
{
    QByteArray header;
    // Width and height as four bytes each, highest first: 20000 is 0x4E20 and is written as 00 00
    // 4E 20.
    for (quint32 value : { width, height })
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char(value >> shift));
    // The length is given because the bytes include zeros, at which an append of a plain C string
    // would stop. The same goes for the image data below.
    header.append("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header)
        + chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", QByteArray());
}

} // namespace LayerTest

using namespace LayerTest;

TEST_F(MapFixture, aLayerWithoutImplementationAnswersNeutralValues)
{
    // With no implementation behind the public layer, every getter has to come up with an answer
    // of its own. The values are not all zero: id and resolution use -1 for none, and opacity is 1
    // although the layer counts as not visible.
    QmlTestLayer layer(new VexaRuntimeQt::Layer(nullptr));
    EXPECT_EQ(layer.layerType(), QmlEnums::LayerTypeNoType);
    EXPECT_EQ(layer.layerTypeString(), QStringLiteral("LayerTypeNoType"));
    EXPECT_EQ(layer.status(), QmlEnums::LayerStatusUninitialized);
    EXPECT_EQ(layer.statusString(), QStringLiteral("LayerStatusUninitialized"));
    EXPECT_EQ(layer.layerId(), -1);
    EXPECT_EQ(layer.opacity(), 1.0);
    EXPECT_FALSE(layer.isVisible());
    EXPECT_EQ(layer.resolution(), -1);
    EXPECT_EQ(layer.progress(), 0);
    EXPECT_TRUE(layer.name().isEmpty());
    EXPECT_TRUE(layer.url().isEmpty());
    EXPECT_TRUE(layer.resolutionList().isEmpty());
    EXPECT_EQ(layer.map(), nullptr);
    QQmlListReference legend(&layer, "legend");
    EXPECT_EQ(legend.count(), 0);
    // The chain stops at the first true, so it passes only if all four moves were tried and
    // refused.
    EXPECT_FALSE(layer.moveUp() || layer.moveDown() || layer.moveToTop() || layer.moveToBottom());
    // Status 3 before the call: statusChanged follows.
    QSignalSpy status(&layer, &QmlLayer::statusChanged);
    layer.initialize();
    EXPECT_EQ(status.count(), 1);
    // Even here the extent is an object and not null, and the test has to delete it.
    std::unique_ptr<QObject> extent(layer.property("extent").value<QObject*>());
    EXPECT_TRUE(extent);
}

// The local tiled layer keeps these in its engine layer from the start.
TEST_F(MapFixture, layerSettersCompareAndEmitOnce)
{
    QmlTerrixLocalTiledLayer layer;
    struct Case
    {
        const char* name;
        QVariant other;
    };
    // Each value must differ from the layer's default, or the first write of it would emit
    // nothing.
    const Case cases[] = { { "name", QStringLiteral("Roads") }, { "description", QStringLiteral("d") },
        { "copyrightText", QStringLiteral("c") }, { "serviceDescription", QStringLiteral("s") }, { "opacity", 0.5 },
        { "visible", false }, { "minScale", 5e6 }, { "maxScale", 1000.0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QMetaProperty property = layer.metaObject()->property(layer.metaObject()->indexOfProperty(c.name));
        // The signal is looked up through the property itself, so a row needs just a name and a
        // value. The leading 2 is what the SIGNAL macro puts before a signature, and the text form
        // of QSignalSpy requires it.
        QSignalSpy spy(&layer, ("2" + property.notifySignal().methodSignature()).constData());
        // Round one writes back the current value and must stay silent, round two writes the new
        // one, and round three repeats it.
        layer.setProperty(c.name, layer.property(c.name));
        EXPECT_EQ(spy.count(), 0);
        layer.setProperty(c.name, c.other);
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(layer.property(c.name), c.other);
        layer.setProperty(c.name, c.other);
        EXPECT_EQ(spy.count(), 1);
    }
    // initializeProperties goes through the same setters, in its list's order.
    SignalOrder order(&layer);
    // The map sorts its keys, so maxScale comes before name there. The signals arrive the other
    // way round, which shows that the layer's own list decides. The key other matches no property
    // and is passed over.
    layer.initializeProperties({ { "maxScale", 10.0 }, { "name", QStringLiteral("Rivers") }, { "other", 1 } });
    EXPECT_EQ(order.names, (QStringList { "nameChanged", "maxScaleChanged" }));
}

TEST_F(MapFixture, creationSignalsBecomeStatusProgressAndError)
{
    QmlTestLayer layer(TestLayers::publicLayer(7));
    SignalOrder order(&layer);
    layer.initialize();
    // The first statusChanged relays the public layer's completion, the details that are known
    // from then on follow, and the last one is added by initialize() itself because the layer was
    // not initialised before the call.
    EXPECT_EQ(order.names,
        (QStringList { "statusChanged", "descriptionChanged", "copyrightTextChanged", "serviceDescriptionChanged",
            "thumbnailUrlChanged", "statusChanged" }));
    EXPECT_EQ(layer.status(), QmlEnums::LayerStatusInitialized);
    // Started again when Initialized: the public layer's completion is
    // relayed, but initialize() adds no status change of its own.
    order.names.clear();
    layer.initialize();
    EXPECT_EQ(order.names,
        (QStringList { "statusChanged", "descriptionChanged", "copyrightTextChanged", "serviceDescriptionChanged",
            "thumbnailUrlChanged" }));

    order.names.clear();
    // The public layer's signal is raised by name, as if the layer had made progress. It counts in
    // percent while the property runs from 0 to 1, so 50 reads 0.5.
    QMetaObject::invokeMethod(layer.rtLayer(), "layerProgress", Q_ARG(int, 50));
    EXPECT_DOUBLE_EQ(layer.progress(), 0.5);
    EXPECT_EQ(order.names, QStringList { "progressChanged" });
    // A lower value than before is passed on as it is; progress is not held at its highest point.
    QMetaObject::invokeMethod(layer.rtLayer(), "layerProgress", Q_ARG(int, 45));
    EXPECT_DOUBLE_EQ(layer.progress(), 0.45);
    // Stored files and scripts compare statuses by number.
    EXPECT_EQ((QList<int> { QmlEnums::LayerStatusErrored, QmlEnums::LayerStatusInitializing,
                  QmlEnums::LayerStatusInitialized, QmlEnums::LayerStatusUninitialized }),
        (QList<int> { 0, 1, 2, 3 }));
    order.names.clear();
    QMetaObject::invokeMethod(layer.rtLayer(), "layerCreateError", Q_ARG(QString, QStringLiteral("broken")));
    // An error arrives as two things: the text kept in error, and a status change that tells
    // bindings to look.
    EXPECT_EQ(layer.error(), QStringLiteral("broken"));
    EXPECT_EQ(order.names, QStringList { "statusChanged" });
}

TEST_F(MapFixture, layersMoveWithinTheirMap)
{
    QmlMap* map = readyMap();
    ASSERT_TRUE(map);
    auto* bottom = qobject_cast<QmlLayer*>(map->layerByIndex(0));
    ASSERT_TRUE(bottom);
    EXPECT_EQ(bottom->map(), map);
    // With one layer in the map, every move would leave it where it is, and a move that changes
    // nothing answers false.
    EXPECT_FALSE(bottom->moveToTop()) << "the only layer";
    EXPECT_FALSE(bottom->moveUp());
    for (int i = 0; i < 2; ++i) {
        auto* layer = new QmlTerrixLocalTiledLayer;
        layer->setPath(package(3857));
        ASSERT_TRUE(map->addLayer(layer));
    }
    // Index 0 is the bottom and 2 the top. Calling the third layer middle, the order goes from
    // bottom, middle, top to middle, bottom, top after moveUp, to middle, top, bottom after
    // moveToTop, back to the start after moveToBottom, and ends as bottom, top, middle.
    auto* top = map->layerByIndex(2);
    EXPECT_FALSE(top->moveUp());
    EXPECT_FALSE(bottom->moveDown());
    EXPECT_FALSE(bottom->moveToBottom());
    EXPECT_TRUE(bottom->moveUp());
    EXPECT_EQ(map->layerByIndex(1), bottom);
    EXPECT_TRUE(bottom->moveToTop());
    EXPECT_EQ(map->layerByIndex(2), bottom);
    EXPECT_TRUE(bottom->moveToBottom());
    EXPECT_EQ(map->layerByIndex(0), bottom);
    EXPECT_TRUE(top->moveDown());
    EXPECT_EQ(map->layerByIndex(1), top);
}

TEST_F(MapFixture, theThumbnailIsServedByTheImageProvider)
{
    QmlTerrixLocalTiledLayer layer;
    const QUrl url = layer.thumbnail();
    // URLs keep their host in lower case; image provider ids are taken
    // without regard to case.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^image://TerrixRuntimeImageProvider/[0-9a-f-]{36}/thumbnail$"),
        QRegularExpression::CaseInsensitiveOption)
                    .match(url.toString())
                    .hasMatch())
        << qPrintable(url.toString());
    // Repeated reads must give the same URL, not a new id each time. The rest of this test keeps
    // using the first one.
    EXPECT_EQ(layer.thumbnail(), url);

    QImage image(6, 4, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30));
    // The image is set on the public layer, past the wrapper, so the provider must fetch what the
    // layer holds when asked.
    layer.rtLayer()->setImage(image);
    QSize size;
    const QImage first = served(url, &size);
    EXPECT_EQ(size, QSize(6, 4));
    EXPECT_EQ(first.pixelColor(1, 1), QColor(10, 200, 30));

    // A PNG written as the thumbnail is what the provider serves then.
    const QString png = folder.filePath(QStringLiteral("thumb.png"));
    QImage written(3, 3, QImage::Format_ARGB32);
    written.fill(QColor(1, 2, 250));
    ASSERT_TRUE(written.save(png));
    QSignalSpy changed(&layer, &QmlLayer::thumbnailUrlChanged);
    layer.setThumbnail(QUrl::fromLocalFile(png));
    // The URL stays the same when the image behind it changes, so this signal is how a view learns
    // that it has to load it again.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(served(url).pixelColor(2, 2), QColor(1, 2, 250));

    // What loads no thumbnail raises an error and keeps the image.
    QFile text(folder.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no image here");
    text.close();
    QFile huge(folder.filePath(QStringLiteral("huge.png")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // A tiny file that claims 20000 x 20000 pixels. At four bytes a pixel, decoding it would take
    // 1.6 GB, so it has to be refused.
    huge.write(hugePngHeader(20000, 20000));
    huge.close();
    struct Bad
    {
        QUrl url;
        QString path;
    };
    // Three ways to fail: an empty URL, a file whose name says PNG but which holds text, and the
    // PNG with the enormous size.
    const Bad bad[] = { { QUrl(), QString() }, { QUrl::fromLocalFile(text.fileName()), text.fileName() },
        { QUrl::fromLocalFile(huge.fileName()), huge.fileName() } };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.url.toString().toStdString());
        LogCapture log;
        QList<QPair<int, QString>> raised;
        QObject::connect(&layer, &QmlObject::error, [&](QmlError* error) {
            raised.append({ int(error->category()), error->description() });
        });
        changed.clear();
        layer.setThumbnail(b.url);
        ASSERT_EQ(raised.size(), 1);
        EXPECT_EQ(raised.first().first, 1);
        // The path follows the colon directly. For the empty URL it is empty too, and the message
        // ends at the colon.
        EXPECT_EQ(raised.first().second, QStringLiteral("Error loading image from:") + b.path);
        EXPECT_TRUE(log.contains(QStringLiteral("Failed to load image")));
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(served(url).pixelColor(2, 2), QColor(1, 2, 250));
        // The lambda refers to raised, which ends with this round. Left connected, it would write
        // to a dead list on the next error.
        QObject::disconnect(&layer, &QmlObject::error, nullptr, nullptr);
    }
}

TEST_F(MapFixture, theFactoryGivesOneWrapperPerLayer)
{
    VexaRuntimeQt::TerrixLocalTiledLayer tiled;
    QmlLayer* first = QmlLayerFactory::create(&tiled);
    ASSERT_TRUE(qobject_cast<QmlTerrixLocalTiledLayer*>(first));
    // A second request for the same public layer finds the existing wrapper. Two wrappers would
    // each keep their own state for one layer.
    EXPECT_EQ(QmlLayerFactory::create(&tiled), first);
    // The layer can be asked for again at any time, so the engine's collector must not take its
    // wrapper. In return someone in C++ has to delete it, here the unique_ptr.
    EXPECT_EQ(QQmlEngine::objectOwnership(first), QQmlEngine::CppOwnership);
    std::unique_ptr<QmlLayer> owned(first);
    EXPECT_EQ(QmlLayerFactory::create(nullptr), nullptr);

    // Types the factory has no class for. Each must give null and a log line, not a wrapper of the
    // plain base class.
    for (int type : { 0, 11, 12, 15 }) {
        std::unique_ptr<VexaRuntimeQt::Layer> layer(TestLayers::publicLayer(type));
        LogCapture log;
        EXPECT_EQ(QmlLayerFactory::create(layer.get()), nullptr) << type;
        EXPECT_TRUE(log.contains(QStringLiteral("Unhandled layer type"))) << type;
    }
}

TEST_F(MapFixture, theLegendIsKeptOnceFound)
{
    // The pointer is kept so the test can change, behind the layer's back, what the next legend
    // fetch would return.
    auto* impl = new TestLayers::Legend_layer_impl(7, QString());
    QmlTestLayer layer(new VexaRuntimeQt::Layer(impl));
    // An object made with new in C++ belongs to no QML context. This ties it to the fixture's
    // engine.
    QQmlEngine::setContextForObject(&layer, engine->rootContext());
    QQmlListReference legend(&layer, "legend");
    EXPECT_EQ(legend.count(), 0);
    // An empty legend is fetched again; a found one is kept.
    impl->m_legend = QString::fromLatin1(legendJson);
    EXPECT_EQ(legend.count(), 2);
    impl->m_legend.clear();
    // The source is empty by now, so a count of 2 can only come from the legend that was kept.
    EXPECT_EQ(legend.count(), 2);

    std::unique_ptr<QObject> roads(legend.at(0));
    auto* info = qobject_cast<QmlLayerLegendInfo*>(roads.get());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->layerName(), QStringLiteral("Roads"));
    QQmlListReference items(info, "legendItems");
    ASSERT_EQ(items.count(), 2);
    std::unique_ptr<QObject> track(items.at(1));
    std::unique_ptr<QObject> trackAgain(items.at(1));
    // Items are wrapped anew on each read, even for the same index, so every wrapper needs an
    // owner of its own.
    EXPECT_NE(track.get(), trackAgain.get());
    auto* item = qobject_cast<QmlLegendItemInfo*>(track.get());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->label(), QStringLiteral("Track"));
    EXPECT_EQ(item->values(), (QStringList { "b", "c" }));
    const QUrl image = item->image();
    EXPECT_TRUE(
        image.toString().startsWith(QStringLiteral("image://TerrixRuntimeImageProvider/"), Qt::CaseInsensitive));
    EXPECT_TRUE(image.toString().endsWith(QStringLiteral("/legendItem")));
    EXPECT_TRUE(served(image).isNull()) << "an item without image data";

    // A json write replaces the legend and the items read from it.
    QSignalSpy itemsChanged(info, &QmlLayerLegendInfo::legendItemsChanged);
    info->setJson({ { "layerId", 4 }, { "layerName", "Lakes" },
        { "legend", QVariantList { QVariantMap { { "label", "Lake" } } } } });
    EXPECT_EQ(itemsChanged.count(), 1);
    EXPECT_EQ(info->layerName(), QStringLiteral("Lakes"));
    // The list reference was made before the write and still works, as it asks the object each
    // time and holds no items itself.
    ASSERT_EQ(items.count(), 1);
    std::unique_ptr<QObject> lake(items.at(0));
    EXPECT_EQ(qobject_cast<QmlLegendItemInfo*>(lake.get())->label(), QStringLiteral("Lake"));
}

// The public layer only points at its credentials: whatever it is handed
// must live as long as it does, whoever dropped the object written.
TEST_F(MapFixture, credentialsFollowTheStatusAndOutliveTheirWrappers)
{
    auto* impl = new TestLayers::Legend_layer_impl(7, QString());
    QmlTestLayer layer(new VexaRuntimeQt::Layer(impl));
    QSignalSpy changed(&layer, &QmlLayer::credentialsChanged);
    std::unique_ptr<QmlUserCredentials> first(layer.credentials());
    std::unique_ptr<QmlUserCredentials> second(layer.credentials());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get()) << "a new wrapper on every read";
    EXPECT_TRUE(first->equals(second.get()));

    // Null neither clears the credentials nor emits anything.
    layer.setCredentials(nullptr);
    EXPECT_EQ(changed.count(), 0);

    // Uninitialized: stored; the declared object itself, kept past its wrapper.
    auto declared = std::make_unique<QmlUserCredentials>();
    declared->setUserName(QStringLiteral("ann"));
    layer.setCredentials(declared.get());
    EXPECT_EQ(changed.count(), 1);
    VexaRuntimeQt::UserCredentials* held = layer.rtLayer()->credentials();
    // The pointers are equal, so the object was lent and not copied. That is why the name written
    // through the wrapper next reaches the layer as well.
    EXPECT_EQ(held, declared->userCredentials());
    declared->setUserName(QStringLiteral("anna"));
    // Read now and kept until after the replacement further down, to see what a wrapper answers
    // once its credentials are gone.
    std::unique_ptr<QmlUserCredentials> readBefore(layer.credentials());
    declared.reset();
    // Serves deferred deletes, so credentials that the dying wrapper had only marked for deletion
    // would be gone before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(layer.rtLayer()->credentials(), held);
    EXPECT_EQ(held->userName(), QStringLiteral("anna"));

    // Initializing: ignored, silently.
    impl->set_status(QmlEnums::LayerStatusInitializing);
    QmlUserCredentials ignored;
    ignored.setUserName(QStringLiteral("bob"));
    layer.setCredentials(&ignored);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(layer.rtLayer()->credentials(), held);

    // Errored: stored and started again. Credentials of another owner are
    // copied; the replaced ones this layer kept go, and the wrapper read
    // before answers empty instead of reading freed memory.
    impl->set_status(QmlEnums::LayerStatusErrored);
    auto foreign = std::make_unique<VexaRuntimeQt::UserCredentials>();
    foreign->set_user_name(QStringLiteral("cid"));
    // This wrapper only looks at an object that foreign owns. The layer cannot take over its
    // lifetime and therefore has to copy it.
    QmlUserCredentials view(foreign.get(), nullptr);
    layer.setCredentials(&view);
    EXPECT_EQ(changed.count(), 2);
    // The write restarted the failed layer, which had come through to Initialized by the time the
    // call returned.
    EXPECT_EQ(layer.status(), QmlEnums::LayerStatusInitialized);
    VexaRuntimeQt::UserCredentials* copy = layer.rtLayer()->credentials();
    EXPECT_NE(copy, foreign.get());
    EXPECT_EQ(copy->userName(), QStringLiteral("cid"));
    // The original goes away, and the name read at the end must come from the layer's own copy.
    foreign.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(readBefore->userName(), QString());
    EXPECT_EQ(layer.rtLayer()->credentials()->userName(), QStringLiteral("cid"));

    // Initialized: nothing changes, but the write is told.
    layer.setCredentials(&ignored);
    // Of the five writes three were told: the one while uninitialised, the one after the error and
    // this one. Null and the write during initialising were not.
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(layer.rtLayer()->credentials(), copy);
}

// Declared credentials lent to a layer are their wrapper's again when the
// layer lets them go (replaced by others) or goes first: still the
// application's object, as it left them, not freed.
TEST_F(MapFixture, lentCredentialsComeBackToTheirWrapper)
{
    // Both wrappers are declared outside the block below, so they outlive the layer they lend
    // their credentials to.
    QmlUserCredentials first;
    first.setUserName(QStringLiteral("ann"));
    QmlUserCredentials second;
    second.setUserName(QStringLiteral("bob"));
    VexaRuntimeQt::UserCredentials* const firstObject = first.userCredentials();
    {
        auto* impl = new TestLayers::Legend_layer_impl(7, QString());
        QmlTestLayer layer(new VexaRuntimeQt::Layer(impl));
        layer.setCredentials(&first);
        EXPECT_EQ(layer.rtLayer()->credentials(), firstObject);
        // While lent, the object belongs to the layer and the wrapper must not delete it. Just one
        // side owns it at any time, otherwise it would be freed twice or not at all.
        EXPECT_FALSE(first.ownsCredentials());

        // The layer must be in a state that accepts new credentials. In the Initialized state the
        // write below would leave first in place.
        impl->set_status(QmlEnums::LayerStatusErrored);
        layer.setCredentials(&second);
        EXPECT_EQ(layer.rtLayer()->credentials(), second.userCredentials());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Replacing first gives it back: the same object as before, with ownership returned to its
        // wrapper, while second is now the one on loan.
        EXPECT_EQ(first.userCredentials(), firstObject);
        EXPECT_TRUE(first.ownsCredentials());
        EXPECT_FALSE(second.ownsCredentials());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Here the layer itself was destroyed while holding second. The object must have gone back to
    // its wrapper on the way and not been deleted with the layer.
    ASSERT_NE(second.userCredentials(), nullptr);
    EXPECT_TRUE(second.ownsCredentials());
    EXPECT_EQ(second.userName(), QStringLiteral("bob"));
    EXPECT_EQ(first.userName(), QStringLiteral("ann"));
}
