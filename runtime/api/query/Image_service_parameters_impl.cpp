/*
 * Turns the stored export settings into request items, leaving out those that are not set. The map
 * sorts by key, so the order of the checks does not affect the result.
 */
#include "query/Image_service_parameters_impl.h"

#include "query/MosaicRule.h"
#include "query/RenderingRule.h"

#include <QStringList>

namespace VexaRuntimeQt {

Image_service_parameters_impl::Image_service_parameters_impl(QObject* parent)
    : Object_impl(parent)
{ }

Image_service_parameters_impl::~Image_service_parameters_impl() = default;

QVariantMap Image_service_parameters_impl::export_items() const
{
    QVariantMap items;
    if (has_format)
        items.insert(QStringLiteral("format"), imageFormatToString(format));
    if (has_pixel_type)
        items.insert(QStringLiteral("pixelType"), pixelTypeToString(pixel_type));
    // 0 is a real no-data value and is sent; only -1 leaves the item out.
    if (no_data != -1)
        items.insert(QStringLiteral("noData"), QString::number(no_data));
    if (has_interpolation)
        items.insert(QStringLiteral("interpolation"), interpolationToString(interpolation));
    // Here 0 counts as unset as well, unlike for no-data.
    if (compression_quality > 0)
        items.insert(QStringLiteral("compressionQuality"), QString::number(compression_quality));
    if (!band_ids.isEmpty()) {
        QStringList ids;
        // The ids go out as one text in list order: 2, 0, 1 gives "2,0,1".
        for (const int id : band_ids)
            ids.append(QString::number(id));
        items.insert(QStringLiteral("bandIds"), ids.join(QLatin1Char(',')));
    }
    // A rule destroyed by its owner reads as null here and is simply left out.
    if (mosaic_rule)
        items.insert(QStringLiteral("mosaicRule"), mosaic_rule->toJson());
    if (rendering_rule)
        items.insert(QStringLiteral("renderingRule"), rendering_rule->toJson());
    return items;
}

} // namespace VexaRuntimeQt
