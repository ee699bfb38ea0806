#include "map/Legend_item_info_impl.h"

#include <QBuffer>
#include <QByteArray>

namespace VexaRuntimeQt {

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
    image = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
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
