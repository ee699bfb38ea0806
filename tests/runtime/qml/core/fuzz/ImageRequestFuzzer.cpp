// Fuzz target of the image provider's request ids: whatever id Qt Quick
// hands over (slashes, braces, long texts), the provider answers with the
// registered source's image or a null image, without crashing.

#include "core/QmlImageProvider.h"
#include "core/QmlImageSource.h"

#include <QLoggingCategory>
#include <QObject>

#include <cstdint>
#include <cstdlib>

namespace {

class FixedSource : public QObject, public QmlImageSource
{
public:
    FixedSource()
        : QmlImageSource(this)
    { }
    QImage requestImage(const QString& imageId, QSize* size, const QSize& requestedSize) override
    {
        if (imageId != QLatin1String("image"))
            return defaultImage(imageId, size, requestedSize);
        QImage image(2, 2, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        return image;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QmlImageProvider* provider = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
        return new QmlImageProvider;
    }();
    static FixedSource* source = new FixedSource;
    static const QUuid known = provider->registerSource(source);

    const QString id = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    QSize reported;
    const QImage image = provider->requestImage(id, &reported, QSize(4, 4));
    // Only the one source's "image" gives an image, and that one always.
    const QStringList parts = id.split(QLatin1Char('/'));
    const bool served = parts.size() == 2 && QUuid(parts.first()) == known && parts.last() == QLatin1String("image");
    if (image.isNull() == served)
        std::abort();
    return 0;
}
