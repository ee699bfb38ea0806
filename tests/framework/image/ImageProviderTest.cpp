// The "imageobject" provider: URLs of image objects, copies of live images,
// nothing for unknown or destroyed ones, and copies taken on another thread
// while the GUI thread changes and destroys the objects.

#include "image/ImageProvider.h"
#include "image/ImageObject.h"

#include <gtest/gtest.h>

#include <QQmlEngine>
#include <QSignalSpy>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

QString providerId(const ImageObject& object)
{
    const QUrl url = object.url();
    EXPECT_EQ(url.scheme(), QStringLiteral("image"));
    EXPECT_EQ(url.host(), QStringLiteral("imageobject"));
    return url.path().mid(1);
}

TEST(ImageProvider, UrlNamesTheObjectAndTheImagesContent)
{
    ImageObject object;
    EXPECT_TRUE(object.url().isEmpty());
    object.clear(4, 4);
    EXPECT_EQ(object.url().toString(),
        QStringLiteral("image://imageobject/%1:%2").arg(object.identifier()).arg(object.image().cacheKey()));

    // Painting changes the URL, but only sync() tells the bindings.
    QSignalSpy contentChanged(&object, &ImageObject::imageContentChanged);
    const QUrl before = object.url();
    object.fill(Qt::red);
    EXPECT_NE(object.url(), before);
    EXPECT_EQ(contentChanged.count(), 0);
    object.sync();
    EXPECT_EQ(contentChanged.count(), 1);

    ImageObject other;
    EXPECT_NE(other.identifier(), object.identifier());
}

TEST(ImageProvider, ServesACopyOfALiveImage)
{
    ImageProvider provider;
    EXPECT_EQ(provider.imageType(), QQmlImageProviderBase::Image);
    EXPECT_EQ(provider.flags(), QQmlImageProviderBase::Flags());

    auto object = std::make_unique<ImageObject>();
    object->clear(6, 3);
    object->fill(Qt::blue);
    const QString id = providerId(*object);

    QSize size;
    const QImage served = provider.requestImage(id, &size, QSize(2, 2));
    EXPECT_EQ(size, QSize(6, 3));
    EXPECT_EQ(served, object->image());

    // The copy is the provider's: later changes of the object do not reach it.
    object->fill(Qt::green);
    EXPECT_EQ(served.pixelColor(0, 0), QColor(Qt::blue));

    object.reset();
    EXPECT_TRUE(provider.requestImage(id, &size, QSize()).isNull());
    EXPECT_EQ(size, QSize(0, 0));
}

TEST(ImageProvider, UnknownIdentifiersServeNothing)
{
    ImageProvider provider;
    ImageObject object;
    object.clear(2, 2);
    for (const QString& id :
        { QStringLiteral(""), QStringLiteral("abc:1"), QStringLiteral("-1:1"), QStringLiteral("99999999999999999999:1"),
            QStringLiteral("0"), QString::number(object.identifier() + 1000) }) {
        QSize size(-1, -1);
        EXPECT_TRUE(provider.requestImage(id, &size, QSize()).isNull()) << id.toStdString();
    }
    // The cache key only makes the URL new; any key finds the object.
    EXPECT_FALSE(provider.requestImage(QString::number(object.identifier()), nullptr, QSize()).isNull());
}

TEST(ImageProvider, InstalledOnAnEngine)
{
    QQmlEngine engine;
    ImageProvider::initialize(&engine);
    auto* provider = dynamic_cast<ImageProvider*>(engine.imageProvider(QStringLiteral("imageobject")));
    ASSERT_NE(provider, nullptr);
}

// Qt Quick asks for images on its loading thread while scripts change and
// destroy image objects on the GUI thread; every copy must be whole.
TEST(ImageProvider, CopiesOnAnotherThreadWhileObjectsChangeAndDie)
{
    ImageProvider provider;
    std::vector<std::unique_ptr<ImageObject>> objects;
    std::vector<QString> ids;
    for (int i = 0; i < 8; ++i) {
        objects.push_back(std::make_unique<ImageObject>());
        objects.back()->clear(32, 32);
        ids.push_back(QString::number(objects.back()->identifier()));
    }

    std::atomic<bool> done { false };
    std::atomic<int> served { 0 };
    std::atomic<int> broken { 0 };
    std::thread loader([&] {
        while (!done) {
            for (const QString& id : ids) {
                const QImage image = provider.requestImage(id, nullptr, QSize());
                if (image.isNull())
                    continue;
                ++served;
                // Every state the GUI thread leaves is square and one colour.
                if (image.width() != image.height() || image.pixel(0, 0) != image.pixel(image.width() - 1, 0))
                    ++broken;
            }
        }
    });

    for (int round = 0; round < 400; ++round) {
        for (auto& object : objects) {
            if (!object)
                continue;
            object->clear(16 + round % 16, 16 + round % 16);
            object->fill(round % 2 ? Qt::red : Qt::blue);
            object->setText(QStringLiteral("round"), QString::number(round));
            object->scale(24, 24);
        }
        if (round % 50 == 49)
            objects[size_t(round / 50)].reset();
    }
    done = true;
    loader.join();

    EXPECT_GT(served.load(), 0);
    EXPECT_EQ(broken.load(), 0);
}

} // namespace
