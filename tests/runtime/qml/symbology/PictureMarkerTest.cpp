// Picture markers: their own picture URL, pictures from a file, a resource
// and the local web stand-in (tests/servers/httpserver.py), served at their
// own size, and the URL written from QML kept across JSON writes.

#include "SymbologyFixture.h"
#include "TestHttpServer.h"

#include "symbology/QmlPictureMarkerSymbol.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QResource>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace PictureMarkerTest {

// A new QImage has undefined pixels; the fill gives all of them one colour, so a test may sample
// any point.
QImage picture(const QSize& size, const QColor& color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Encodes in memory. The format is named because a buffer has no file suffix to tell it from.
QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class QmlPictureMarkerTest : public SymbologyFixture
{
protected:
    QmlPictureMarkerSymbol* marker() { return keep(new QmlPictureMarkerSymbol); }

    // Call it only after setImage(QUrl()): until then image() gives the URL that was written, not
    // the marker's own. The 5 x 5 passed on matches none of the test pictures, so a result of 13 x
    // 9 or 7 x 11 must come from the picture itself.
    QImage servedPicture(QmlPictureMarkerSymbol* marker, QSize* size)
    {
        const QUrl own = marker->image();
        return served(own, size, QSize(5, 5));
    }

    // Each test gets a new fixture and so a new folder, which is removed with its files; two tests
    // can both write pin.png.
    QTemporaryDir folder;
};

TEST_F(QmlPictureMarkerTest, ownPictureUrlStaysTheSame)
{
    QmlPictureMarkerSymbol* symbol = marker();
    const QUrl url = symbol->image();
    // Case is ignored because QUrl turns the host part, here the provider's name, into lower case.
    EXPECT_TRUE(url.toString().startsWith(QStringLiteral("image://TerrixRuntimeImageProvider/"), Qt::CaseInsensitive));
    EXPECT_TRUE(url.toString().endsWith(QStringLiteral("/picture")));
    symbol->setAngle(30);
    symbol->setJson(symbol->json());
    EXPECT_EQ(symbol->image(), url);

    QSignalSpy spy(symbol, &QmlPictureMarkerSymbol::imageChanged);
    // Writing an empty URL signals once, yet image() still gives the marker's own URL.
    symbol->setImage(QUrl());
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(symbol->image(), url);
}

TEST_F(QmlPictureMarkerTest, fileAndResourcePicturesServedAtTheirSize)
{
    const QString path = folder.filePath(QStringLiteral("pin.png"));
    ASSERT_TRUE(picture(QSize(13, 9), Qt::green).save(path));
    // The resource file is built during the test. Its entry is resolved against the .qrc file's
    // folder, so the picture must lie beside it; prefix and name together give qrc:/test/pin.png.
    QFile qrc(folder.filePath(QStringLiteral("pictures.qrc")));
    ASSERT_TRUE(qrc.open(QIODevice::WriteOnly));
    qrc.write("<RCC><qresource prefix=\"/test\"><file>pin.png</file></qresource></RCC>");
    qrc.close();
    const QString rcc = folder.filePath(QStringLiteral("pictures.rcc"));
    ASSERT_EQ(QProcess::execute(
                  QStringLiteral(QT_RCC), { QStringLiteral("-binary"), qrc.fileName(), QStringLiteral("-o"), rcc }),
        0);
    ASSERT_TRUE(QResource::registerResource(rcc));

    for (const QUrl& url : { QUrl::fromLocalFile(path), QUrl(QStringLiteral("qrc:/test/pin.png")) }) {
        QmlPictureMarkerSymbol* symbol = marker();
        QSignalSpy spy(symbol, &QmlPictureMarkerSymbol::imageChanged);
        symbol->setImage(url);
        // One signal is enough here, as local pictures load within the call; a web picture signals
        // again on arrival.
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(symbol->image(), url);
        // Brings image() back to the marker's own URL while the loaded picture stays, so it can be
        // fetched through the provider.
        symbol->setImage(QUrl());
        QSize size;
        const QImage served = servedPicture(symbol, &size);
        EXPECT_EQ(served.size(), QSize(13, 9)) << url.toString().toStdString();
        EXPECT_EQ(size, QSize(13, 9));
        // The middle pixel of 13 x 9.
        EXPECT_EQ(served.pixelColor(6, 4), QColor(Qt::green));
    }
    // Registration holds for the whole process, so it is undone before the folder with the .rcc
    // file goes.
    QResource::unregisterResource(rcc);
}

TEST_F(QmlPictureMarkerTest, jsonWriteKeepsTheUrlWrittenFromQml)
{
    const QString path = folder.filePath(QStringLiteral("pin.png"));
    ASSERT_TRUE(picture(QSize(4, 4), Qt::blue).save(path));
    QmlPictureMarkerSymbol* symbol = marker();
    symbol->setImage(QUrl::fromLocalFile(path));
    QVariantMap json = symbol->json();
    // Only the angle changes; writing the map back must apply it without replacing the file URL
    // with what the JSON holds.
    json.insert(QStringLiteral("angle"), 45);
    symbol->setJson(json);
    EXPECT_EQ(symbol->angle(), 45.0f);
    EXPECT_EQ(symbol->image(), QUrl::fromLocalFile(path));
}

TEST_F(QmlPictureMarkerTest, webPictureFetchedOnceByTheRuntime)
{
    TestHttpServer server;
    ASSERT_TRUE(server.isRunning());
    server.addRoute({ { QStringLiteral("method"), QStringLiteral("GET") },
        { QStringLiteral("path"), QStringLiteral("/pictures/pin.png") }, { QStringLiteral("status"), 200 },
        { QStringLiteral("headers"), QVariantMap { { QStringLiteral("Content-Type"), QStringLiteral("image/png") } } },
        { QStringLiteral("bodyBase64"), QString::fromLatin1(png(picture(QSize(7, 11), Qt::red)).toBase64()) } });
    // Empties the record so that the single request counted below is the marker's.
    server.clearRequests();

    QmlPictureMarkerSymbol* symbol = marker();
    QSignalSpy spy(symbol, &QmlPictureMarkerSymbol::imageChanged);
    const QUrl url = server.httpUrl(QStringLiteral("/pictures/pin.png"));
    symbol->setImage(url);
    // Counted before waiting, since wait() returns true only for a signal that comes after it
    // starts.
    ASSERT_EQ(spy.count(), 1);
    // The second signal: the picture arrived.
    ASSERT_TRUE(spy.wait(60000));
    EXPECT_EQ(symbol->image(), url);

    // Read before the picture is served, so this counts the fetch begun by setImage() alone.
    const QList<RecordedRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests.first().method, QStringLiteral("GET"));
    EXPECT_EQ(requests.first().path, QStringLiteral("/pictures/pin.png"));

    symbol->setImage(QUrl());
    QSize size;
    const QImage served = servedPicture(symbol, &size);
    EXPECT_EQ(served.size(), QSize(7, 11));
    EXPECT_EQ(served.pixelColor(3, 5), QColor(Qt::red));
}

} // namespace PictureMarkerTest
