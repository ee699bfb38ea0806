// The image provider and image sources: URL form, request ids that do not
// lead to a source, a QML Image loading asynchronously on Qt Quick's image
// thread, the global provider, and sources that go while a request runs.

#include "ImageProviderEngineFixture.h"
#include "LogCapture.h"
#include "core/QmlImageProvider.h"
#include "core/QmlImageSource.h"
#include "plugin/QmlUtils.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>
#include <future>
#include <memory>

namespace ImageProviderTest {

// Serves "swatch": a red image of the requested size (8 by 8 without one).
class SwatchSource : public QObject, public QmlImageSource
{
public:
    // QObject is the first base and so is already constructed when its pointer goes to
    // QmlImageSource.
    SwatchSource()
        : QmlImageSource(this)
    { }
    // Unregisters here and not later, while the semaphores and the requestImage override still
    // exist: a request may still be running on another thread, and unregistering waits for it. It
    // may follow an explicit unregisterImageSource, as in the last test.
    ~SwatchSource() override { unregisterImageSource(); }

    QImage requestImage(const QString& imageId, QSize* size, const QSize& requestedSize) override
    {
        // An unknown id goes to the base's default, which the tests below expect to give a null
        // image, leave the size untouched and log "Unhandled image request:".
        if (imageId != QLatin1String("swatch"))
            return defaultImage(imageId, size, requestedSize);
        // Atomic because the image thread writes it and the test thread reads it.
        requestThread = QThread::currentThread();
        // A two-step handshake: entered tells the test that the request is inside the source, and
        // proceed holds it there until the test lets go. Without a release of proceed the request
        // never returns.
        if (blocking) {
            entered.release();
            proceed.acquire();
        }
        // QSize() is (-1, -1) and thus not valid, so it gives 8 by 8. A size with a zero side
        // counts as empty and gives 8 by 8 too, while 3 by 2 is used as it is.
        QImage image(
            requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(8, 8), QImage::Format_ARGB32);
        image.fill(Qt::red);
        // Callers may pass a null size, as several tests below do.
        if (size)
            *size = image.size();
        return image;
    }

    std::atomic<QThread*> requestThread { nullptr };
    // Not atomic, so it must be set before a request starts on another thread.
    bool blocking = false;
    QSemaphore entered;
    QSemaphore proceed;
};

class ImageProviderFixture : public ImageProviderEngineFixture
{
protected:
    void SetUp() override
    {
        ImageProviderEngineFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // next line could use an engine that was never made.
        if (HasFatalFailure())
            return;
        // The source belongs to the engine like a declared object.
        QQmlEngine::setContextForObject(&source, engine->rootContext());
    }

    SwatchSource source;
};

TEST_F(ImageProviderFixture, handsOutOneUrlFormPerSource)
{
    // Asking for a URL is enough to make the source known: the direct request further down
    // succeeds without a call of registerImageSource.
    const QUrl url = source.requestImageUrl(QStringLiteral("swatch"));
    // The provider id is the URL's host, which QUrl keeps in lower case.
    const QRegularExpression form(
        QStringLiteral("^image://terrixruntimeimageprovider/[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-"
                       "[0-9a-f]{12}/swatch$"));
    EXPECT_TRUE(form.match(url.toString()).hasMatch()) << url.toString().toStdString();
    const QUrl second = source.requestImageUrl(QStringLiteral("other"));
    // Split at slashes, the URL gives "image:", an empty part, the provider, the source id and the
    // image id. Part 3 is the source id, which must be the same for both images.
    EXPECT_EQ(second.toString().section(QLatin1Char('/'), 3, 3), url.toString().section(QLatin1Char('/'), 3, 3));
    EXPECT_EQ(source.imageProvider(), provider);

    QSize size;
    const QImage image = provider->requestImage(
        source.sourceId().toString(QUuid::WithoutBraces) + QStringLiteral("/swatch"), &size, QSize(3, 2));
    EXPECT_EQ(image.size(), QSize(3, 2));
    EXPECT_EQ(size, QSize(3, 2));
}

TEST_F(ImageProviderFixture, answersRequestsThatLeadNowhereWithNullImages)
{
    // No URL has been asked for here, so the source is registered by hand. The case with the
    // unknown image id needs this to get as far as the source.
    source.registerImageSource();
    const QString id = source.sourceId().toString(QUuid::WithoutBraces);
    struct Case
    {
        QString request;
        const char* message;
    };
    // The cases fail at three successive stages: the form (exactly one source id and one image
    // id), the lookup of the source id, and the source's own answer. A malformed id in the right
    // form gets to the second stage.
    const QList<Case> cases {
        { id, "Invalid image request:" },
        { id + QStringLiteral("/a/b"), "Invalid image request:" },
        { QString(), "Invalid image request:" },
        { QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("/swatch"), "Invalid source id:" },
        { QStringLiteral("{not-a-uuid}/swatch"), "Invalid source id:" },
        { id + QStringLiteral("/unknown"), "Unhandled image request:" },
    };
    for (const Case& c : cases) {
        // A new capture for each case, so that a message from an earlier one cannot satisfy the
        // check.
        LogCapture log;
        QSize size(-1, -1);
        EXPECT_TRUE(provider->requestImage(c.request, &size, QSize()).isNull()) << c.request.toStdString();
        EXPECT_EQ(size, QSize(-1, -1));
        EXPECT_TRUE(log.contains(QLatin1String(c.message))) << log.text().toStdString();
    }

    auto gone = std::make_unique<SwatchSource>();
    QQmlEngine::setContextForObject(gone.get(), engine->rootContext());
    const QUrl url = gone->requestImageUrl(QStringLiteral("swatch"));
    // Part 3 to the end is "source id/swatch", the form in which the provider takes a request.
    const QString request = url.toString().section(QLatin1Char('/'), 3);
    EXPECT_FALSE(provider->requestImage(request, nullptr, QSize()).isNull());
    // The destructor unregisters the source, so the very request that succeeded above must now
    // fail at the source id.
    gone.reset();
    LogCapture log;
    EXPECT_TRUE(provider->requestImage(request, nullptr, QSize()).isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("Invalid source id:")));
}

TEST_F(ImageProviderFixture, servesAnAsynchronousImageOnTheImageThread)
{
    // Set before the component is created, because the Image's source binding looks up swatchUrl
    // at that time.
    engine->rootContext()->setContextProperty(
        QStringLiteral("swatchUrl"), source.requestImageUrl(QStringLiteral("swatch")));
    QQmlComponent component(engine.get());
    component.setData(
        "import QtQuick 2.15\nImage { asynchronous: true; source: swatchUrl; sourceSize: Qt.size(5, 4) }", QUrl());
    std::unique_ptr<QObject> image(component.create());
    ASSERT_TRUE(image) << component.errorString().toStdString();
    // Image.Ready is 1, Image.Error 3.
    QTRY_VERIFY_WITH_TIMEOUT(image->property("status").toInt() != 2, 120000);
    EXPECT_EQ(image->property("status").toInt(), 1);
    EXPECT_EQ(image->property("implicitWidth").toInt(), 5);
    // Checked first, since a null pointer would also differ from the current thread and let the
    // next line pass.
    ASSERT_TRUE(source.requestThread.load());
    EXPECT_NE(source.requestThread.load(), QThread::currentThread());
}

TEST_F(ImageProviderFixture, lendsTheGlobalProviderToSourcesOutsideEngines)
{
    SwatchSource outside;
    LogCapture log;
    // This source was given no QML context, so no engine can be found through it and the global
    // provider is used instead.
    EXPECT_EQ(QmlImageSource::imageProvider(&outside), provider);
    EXPECT_TRUE(log.contains(QStringLiteral("No context for:")));
    EXPECT_TRUE(log.contains(QStringLiteral("Using global image provider")));

    // A second engine's set-up keeps the first provider global.
    QQmlEngine second;
    log.clear();
    QmlUtils::initializeImageProvider(&second);
    EXPECT_TRUE(log.contains(QStringLiteral("Global image provider already regsitered")));
    EXPECT_EQ(QmlImageProvider::globalProvider(), provider);

    // With the first engine gone, nothing names its provider any more.
    source.unregisterImageSource();
    // The source is a fixture member and outlives the engine reset below, so it is unregistered
    // and taken out of the engine's context first.
    QQmlEngine::setContextForObject(&source, nullptr);
    engine.reset();
    // The global provider is published as a dynamic property of the application. An invalid value
    // shows that the property has been removed and no stale pointer is left behind.
    EXPECT_FALSE(qApp->property(QmlImageProvider::globalProperty()).isValid());
    log.clear();
    EXPECT_EQ(QmlImageSource::imageProvider(&outside), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("No global image provider regsitered")));
    EXPECT_TRUE(outside.requestImageUrl(QStringLiteral("swatch")).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Image provider not available:")));
}

// A source that goes while its image is being made waits for the request,
// and is unknown to the provider afterwards.
TEST_F(ImageProviderFixture, waitsForARunningRequestBeforeASourceGoes)
{
    auto blocking = std::make_unique<SwatchSource>();
    QQmlEngine::setContextForObject(blocking.get(), engine->rootContext());
    blocking->blocking = true;
    const QString request = blocking->requestImageUrl(QStringLiteral("swatch")).toString().section(QLatin1Char('/'), 3);
    SwatchSource* raw = blocking.get();

    auto imageRequest = std::async(std::launch::async, [&] { return provider->requestImage(request, nullptr, {}); });
    // Waits until the request is inside the source. Otherwise the removal could come first, and
    // the request would find no source.
    raw->entered.acquire();
    auto removal = std::async(std::launch::async, [&] { raw->unregisterImageSource(); });
    // A timeout is the wanted result: the removal must still be waiting while the image is being
    // made.
    EXPECT_EQ(removal.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    // Must come before both get calls, because the request and the removal each wait for it.
    raw->proceed.release();
    EXPECT_FALSE(imageRequest.get().isNull());
    // The object is deleted only after this, when neither thread uses raw any more.
    removal.get();
    blocking.reset();
    EXPECT_TRUE(provider->requestImage(request, nullptr, {}).isNull());
}

} // namespace ImageProviderTest
