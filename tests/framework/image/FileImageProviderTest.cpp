// The "imagefile" provider: files read by the format their suffix names,
// with the same pixels as an ordinary read, and misnamed or missing files.

#include "image/FileImageProvider.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QUrl>

namespace {

QImage sample()
{
    QImage image(5, 3, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(1, 1, qRgba(200, 10, 30, 128));
    image.setPixel(4, 2, qRgb(0, 90, 255));
    return image;
}

TEST(FileImageProvider, ReadsLocalFilesLikeAnOrdinaryRead)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FileImageProvider provider;
    struct Case
    {
        const char* name;
        const char* format;
    };
    // A PNG, one named by another format's suffix, and one without a suffix.
    for (const Case& c : { Case { "a b.png", "PNG" }, Case { "misnamed.jpg", "PNG" }, Case { "plain", "PNG" } }) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        ASSERT_TRUE(sample().save(path, c.format));
        QSize size;
        const QImage image = provider.requestImage(QUrl::fromLocalFile(path).toString(), &size, QSize());
        EXPECT_EQ(size, QSize(5, 3)) << c.name;
        EXPECT_EQ(image, QImage(path)) << c.name;
        EXPECT_FALSE(image.isNull()) << c.name;
    }
}

TEST(FileImageProvider, MissingFilesAndOtherSchemesGiveNullImages)
{
    FileImageProvider provider;
    for (const char* id : { "file:///nonexistent/none.png", "http://127.0.0.1:9/x.png", "" }) {
        QSize size(1, 1);
        EXPECT_TRUE(provider.requestImage(QString::fromLatin1(id), &size, QSize()).isNull()) << id;
        EXPECT_TRUE(size.isEmpty()) << id;
    }
}

} // namespace
