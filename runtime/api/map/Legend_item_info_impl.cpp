#include "map/Legend_item_info_impl.h"

#include <QBuffer>
#include <QByteArray>

namespace VexaRuntimeQt {

namespace {

// The swatch's picture. Qt asks every image plugin whether it reads the
// bytes unless it is told the format: the signatures of the formats legends
// use tell it here, and bytes of any other format (or a damaged picture
// behind a signature) are still read by asking them all.
QImage swatch_image(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QImage();
    const char* format = nullptr;
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        format = "PNG";
    else if (bytes.startsWith("\xff\xd8\xff"))
        format = "JPEG";
    else if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        format = "GIF";
    if (format != nullptr) {
        QImage image = QImage::fromData(bytes, format);
        if (!image.isNull())
            return image;
    }
    return QImage::fromData(bytes);
}

} // namespace

bool Legend_item_info_impl::is_empty() const
{
    return content_type.isEmpty() && url.isEmpty() && label.isEmpty() && values.isEmpty() && image.isNull();
}

void Legend_item_info_impl::read(const QVariantMap& map)
{
    label = map.value(QStringLiteral("label")).toString();
    url = map.value(QStringLiteral("url")).toString();
    content_type = map.value(QStringLiteral("contentType")).toString();
    // Text that is not Base64 decodes to bytes no image format accepts, so
    // the image stays null either way.
    const QByteArray bytes = QByteArray::fromBase64(map.value(QStringLiteral("imageData")).toString().toLatin1());
    image = swatch_image(bytes);
    values.clear();
    const QVariantList list = map.value(QStringLiteral("values")).toList();
    for (const QVariant& value : list) {
        if (value.isValid() && !value.isNull())
            values.append(value);
    }
}

QVariantMap Legend_item_info_impl::to_variant_map() const
{
    QVariantMap map;
    if (!content_type.isEmpty())
        map.insert(QStringLiteral("contentType"), content_type);
    if (!image.isNull()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        map.insert(QStringLiteral("imageData"), QString::fromLatin1(bytes.toBase64()));
    }
    if (!label.isEmpty())
        map.insert(QStringLiteral("label"), label);
    if (!url.isEmpty())
        map.insert(QStringLiteral("url"), url);
    if (!values.isEmpty())
        map.insert(QStringLiteral("values"), values);
    return map;
}

} // namespace VexaRuntimeQt
