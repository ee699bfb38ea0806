// Symbol images through the image provider: the URL, sizes, signals, the
// swatches against the public symbol's own image, unknown image ids, the
// size cap and requests from another thread while the image changes or
// goes.

#include "LogCapture.h"
#include "SymbologyFixture.h"

#include "geometry/QmlGeometry.h"
#include "geometry/QmlGeometryFactory.h"
#include "symbology/QmlSimpleLineSymbol.h"
#include "symbology/QmlSimpleMarkerSymbol.h"
#include "symbology/QmlSymbolFactory.h"
#include "symbology/QmlSymbolImage.h"

#include "geometry/Polyline.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>

#include <atomic>
#include <thread>

namespace SymbolImageTest {

using VexaRuntimeQt::Symbol;

class QmlSymbolImageTest : public SymbologyFixture
{
protected:
    // A red marker of size 20. The pixel tests rely on both values: the centre has to be pure red,
    // and the circle must leave the corners of a 40 by 40 swatch free.
    QmlSimpleMarkerSymbol* marker()
    {
        auto* marker = keep(new QmlSimpleMarkerSymbol);
        marker->setColor(Qt::red);
        marker->setSize(20);
        return marker;
    }
};

TEST_F(QmlSymbolImageTest, urlNamesItsOwnSourceForLife)
{
    QmlSimpleMarkerSymbol* symbol = marker();
    QmlSymbolImage* image = symbol->symbolImage();
    // The image has a parent although JavaScript owns it. The QML engine collects such an object
    // only when it has no parent, so the image lives as long as its symbol unless it is deleted
    // directly.
    EXPECT_EQ(image->parent(), symbol);
    EXPECT_EQ(QQmlEngine::objectOwnership(image), QQmlEngine::JavaScriptOwnership);
    const QUrl url = image->url();
    // A URL's host reads in lower case; Qt Quick finds providers by it.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^image://TerrixRuntimeImageProvider/"
                                          "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}/image$"),
            QRegularExpression::CaseInsensitiveOption)
            .match(url.toString())
            .hasMatch())
        << url.toString().toStdString();
    // A change of size or background must not alter the URL, which identifies the source and not
    // its current look. A second call of symbolImage makes another image with another identifier.
    image->setDefaultSize(QSize(10, 10));
    image->setBackgroundColor(Qt::green);
    EXPECT_EQ(image->url(), url);
    EXPECT_NE(symbol->symbolImage()->url(), url);
}

TEST_F(QmlSymbolImageTest, sizesFromTheRequestOrTheDefault)
{
    QmlSymbolImage* image = marker()->symbolImage();
    QSize size;
    // Without a requested size the default of 72 by 72 applies, and the size drawn is also
    // reported through the pointer.
    const QImage whole = served(image->url(), &size);
    EXPECT_EQ(whole.size(), QSize(72, 72));
    EXPECT_EQ(size, QSize(72, 72));
    // A corner with alpha 0 shows that the default background is transparent.
    EXPECT_EQ(qAlpha(whole.pixel(0, 0)), 0);
    // Each dimension falls back by itself: the width 30 is taken from the request, while the
    // height 0 is replaced by the default 72.
    EXPECT_EQ(served(image->url(), &size, QSize(30, 0)).size(), QSize(30, 72));
    EXPECT_EQ(size, QSize(30, 72));
    // A huge request is drawn at the cap, not refused.
    EXPECT_EQ(served(image->url(), &size, QSize(100000, 100000)).size(), QSize(4096, 4096));
    // The cap holds for the default size too and works per dimension: 100000 by 20 becomes 4096 by
    // 20, not a scaled-down shape.
    image->setDefaultSize(QSize(100000, 20));
    EXPECT_EQ(served(image->url(), &size).size(), QSize(4096, 20));
}

TEST_F(QmlSymbolImageTest, redCircleHasARedCentreAndClearCorners)
{
    const QImage image = served(marker()->symbolImage()->url(), nullptr, QSize(40, 40));
    // In a 40 by 40 image the pixel (20, 20) lies at the middle and 39 is the last index, so the
    // four points below are the outermost corners, where only the background can show.
    const QColor centre = image.pixelColor(20, 20);
    EXPECT_EQ(centre.red(), 255);
    EXPECT_EQ(centre.green(), 0);
    EXPECT_EQ(centre.alpha(), 255);
    for (const QPoint corner : { QPoint(0, 0), QPoint(39, 0), QPoint(0, 39), QPoint(39, 39) })
        EXPECT_EQ(image.pixelColor(corner).alpha(), 0);
}

TEST_F(QmlSymbolImageTest, changesEmitTheirSignalThenImageChanged)
{
    QmlSimpleMarkerSymbol* symbol = marker();
    QmlSymbolImage* image = symbol->symbolImage();
    // The connections end with this object, so none of the lambdas can run after the test body has
    // gone, though the image may still exist.
    QObject context;
    QStringList order;
    QObject::connect(image, &QmlSymbolImage::defaultSizeChanged, &context, [&] { order << "defaultSize"; });
    QObject::connect(image, &QmlSymbolImage::backgroundColorChanged, &context, [&] { order << "background"; });
    QObject::connect(image, &QmlSymbolImage::symbolChanged, &context, [&] { order << "symbol"; });
    QObject::connect(image, &QmlSymbolImage::imageChanged, &context, [&] { order << "image"; });

    // Three writes that change nothing: the default size as it already is, the current background,
    // and a null symbol, which is refused. None may emit.
    image->setDefaultSize(QSize(72, 72));
    image->setBackgroundColor(image->backgroundColor());
    image->setSymbol(nullptr);
    EXPECT_TRUE(order.isEmpty());
    image->setDefaultSize(QSize(100, 50));
    image->setBackgroundColor(Qt::yellow);
    // The symbol is not compared before it is written. The same object may have been edited since,
    // so a second write takes effect and emits its pair again: four effective writes give eight
    // names.
    image->setSymbol(symbol);
    image->setSymbol(symbol);
    EXPECT_EQ(
        order, QStringList({ "defaultSize", "image", "background", "image", "symbol", "image", "symbol", "image" }));
}

// The image keeps its own symbol: later edits of the symbol object reach it
// once `symbol` is written again.
TEST_F(QmlSymbolImageTest, holdsItsOwnSymbol)
{
    QmlSimpleMarkerSymbol* symbol = marker();
    QmlSymbolImage* image = symbol->symbolImage();
    // Kept as the reference: after the symbol turns blue, the next request must still give exactly
    // this picture.
    const QImage red = served(image->url(), nullptr, QSize(24, 24));
    symbol->setColor(Qt::blue);
    EXPECT_EQ(served(image->url(), nullptr, QSize(24, 24)), red);
    image->setSymbol(symbol);
    EXPECT_EQ(served(image->url(), nullptr, QSize(24, 24)).pixelColor(12, 12), QColor(Qt::blue));
    // The symbol object's edits still reach what it shares.
    std::unique_ptr<QmlSymbol> read(image->symbol());
    ASSERT_TRUE(read);
    EXPECT_EQ(qobject_cast<QmlSimpleMarkerSymbol*>(read.get())->color(), QColor(Qt::blue));
}

TEST_F(QmlSymbolImageTest, drawnOnTheGivenGeometry)
{
    auto* line = keep(new QmlSimpleLineSymbol);
    line->setWidth(3);
    VexaRuntimeQt::Polyline path;
    path.startPath(0, 0);
    path.lineTo(10, 10);
    QmlGeometry* geometry = keep(QmlGeometryFactory::create(path, nullptr));
    ASSERT_TRUE(geometry);
    QmlSymbolImage* image = line->symbolImage(geometry, Qt::white);
    // The reference is drawn directly by the runtime symbol with the same path, size and
    // background, so a swatch drawn on the default geometry instead would differ.
    const QImage expected = line->rtSymbol().toImage(path, 32, 32, Qt::white);
    EXPECT_EQ(served(image->url(), nullptr, QSize(32, 32)), expected);

    QStringList order;
    QObject::connect(image, &QmlSymbolImage::geometryChanged, image, [&] { order << "geometry"; });
    QObject::connect(image, &QmlSymbolImage::imageChanged, image, [&] { order << "image"; });
    // The null write is refused in silence. The write after it repeats the geometry the image
    // already has and still emits, so the list holds a single pair, from the second write.
    image->setGeometry(nullptr);
    image->setGeometry(geometry);
    EXPECT_EQ(order, QStringList({ "geometry", "image" }));
    std::unique_ptr<QmlGeometry> read(image->geometry());
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->geometry().equals(path));
}

TEST_F(QmlSymbolImageTest, unknownImageIdIsCritical)
{
    QmlSymbolImage* image = marker()->symbolImage();
    QUrl url = image->url();
    // Only the last part of the path changes, so the request still names a live source but asks it
    // for an image it does not know.
    url.setPath(url.path().replace(QStringLiteral("/image"), QStringLiteral("/picture")));
    LogCapture log;
    // A preset value shows that a failed request leaves the reported size alone: it must still be
    // 3 by 3 afterwards.
    QSize size(3, 3);
    EXPECT_TRUE(served(url, &size).isNull());
    EXPECT_EQ(size, QSize(3, 3));
    EXPECT_TRUE(log.contains(QStringLiteral("Unhandled image request:")));
    EXPECT_TRUE(log.contains(QStringLiteral("QmlSymbolImage")));
}

TEST_F(QmlSymbolImageTest, swatchesEqualThePublicSymbolImage)
{
    QFile file(QStringLiteral(RUNTIME_QML_DATA_DIR "/symbology/swatches.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonArray cases = QJsonDocument::fromJson(file.readAll()).object().value("cases").toArray();
    // Guards against a data file that lost its cases, which would let the loop below pass without
    // comparing anything.
    ASSERT_GE(cases.size(), 18);
    for (const QJsonValue& value : cases) {
        const QJsonObject row = value.toObject();
        const std::string name = row.value("name").toString().toStdString();
        const QString text = QString::fromUtf8(QJsonDocument(row.value("symbol").toObject()).toJson());
        QmlSymbol* symbol = keep(QmlSymbolFactory::create(Symbol::fromJson(text), nullptr));
        ASSERT_TRUE(symbol) << name;
        const QJsonArray rgba = row.value("background").toArray();
        const QColor background(rgba.at(0).toInt(), rgba.at(1).toInt(), rgba.at(2).toInt(), rgba.at(3).toInt());
        const QSize requested(row.value("width").toInt(), row.value("height").toInt());
        QSize size;
        const QImage image = served(symbol->symbolImage(background)->url(), &size, requested);
        // Width and height that are not positive stand for the default 72, chosen per dimension as
        // the image does it. This has to follow any change of the image's default size.
        const QImage expected
            = symbol->rtSymbol().toImage(symbol->defaultGeometry(), requested.width() > 0 ? requested.width() : 72,
                requested.height() > 0 ? requested.height() : 72, background);
        ASSERT_FALSE(expected.isNull()) << name;
        EXPECT_EQ(size, expected.size()) << name;
        EXPECT_EQ(image.format(), expected.format()) << name;
        // This must stop the test on failure, because memcmp below reads that many bytes from both
        // images.
        ASSERT_EQ(image.sizeInBytes(), expected.sizeInBytes()) << name;
        EXPECT_EQ(0, memcmp(image.constBits(), expected.constBits(), size_t(image.sizeInBytes()))) << name;
    }
}

// Requests on another thread while the image changes and then goes: every
// answer is a whole swatch or, once the image is gone, none.
TEST_F(QmlSymbolImageTest, requestsWhileTheImageChangesAndGoes)
{
    QmlSimpleMarkerSymbol* symbol = marker();
    auto* line = keep(new QmlSimpleLineSymbol);
    QPointer<QmlSymbolImage> image = symbol->symbolImage();
    // The provider gets the id without scheme and host. Split at "/", the URL reads "image:", "",
    // the host, the identifier and "image", so everything from field 3 on is identifier/image.
    const QString id = image->url().toString().section(QLatin1Char('/'), 3);
    // The three values are shared between the threads, so they are atomic. The requester only
    // counts; the expectations are checked on the main thread.
    std::atomic<bool> stop { false };
    std::atomic<int> drawn { 0 };
    std::atomic<int> wrong { 0 };
    std::thread requester([&] {
        while (!stop) {
            QSize size;
            const QImage swatch = provider->requestImage(id, &size, QSize(16, 16));
            // A null image is an accepted answer here, since the image may be gone. One that is
            // drawn must have the requested 16 by 16, whatever default size is being set
            // meanwhile.
            if (!swatch.isNull() && swatch.size() != QSize(16, 16))
                ++wrong;
            drawn += swatch.isNull() ? 0 : 1;
        }
    });
    for (int i = 0; i < 200; ++i) {
        // The cast gives both branches a common type, since neither symbol class converts to the
        // other. Odd rounds set the line, even rounds the marker.
        image->setSymbol(i % 2 ? static_cast<QmlSymbol*>(line) : symbol);
        image->setBackgroundColor(QColor(i % 256, 0, 0, 255));
        // The widths run from 8 to 12, so none equals the requested 16 and a swatch that took its
        // width from the default would be counted as wrong.
        image->setDefaultSize(QSize(8 + i % 5, 8));
    }
    // Waits until swatches have really been drawn. Without this the image could be deleted before
    // the other thread has served a single request, and the test would show nothing.
    while (drawn < 20)
        std::this_thread::yield();
    // Deleted on purpose while the other thread goes on asking, so requests can fall before,
    // during and after the destruction.
    delete image.data();
    QSize size;
    // This has to be an expectation that continues: leaving the function before the join would
    // destroy a running std::thread, which ends the process.
    EXPECT_TRUE(provider->requestImage(id, &size, QSize(16, 16)).isNull());
    stop = true;
    requester.join();
    EXPECT_EQ(wrong, 0);
}

} // namespace SymbolImageTest
