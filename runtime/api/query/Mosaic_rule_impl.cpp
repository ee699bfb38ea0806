/*
 * Writes a mosaic rule as JSON by gathering the settings that have a value in a map and converting
 * that map at the end.
 */
#include "query/Mosaic_rule_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "geometry/geometry_json.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

Mosaic_rule_impl::Mosaic_rule_impl(QObject* parent)
    : Object_impl(parent)
{ }

Mosaic_rule_impl::~Mosaic_rule_impl() = default;

QString Mosaic_rule_impl::to_json() const
{
    // Written even when nothing else is set, so the result has at least this entry.
    QVariantMap map { { QStringLiteral("ascending"), ascending } };
    if (!fids.isEmpty()) {
        // The services take "fids" as a text holding the bracketed list.
        QStringList ids;
        for (const int id : fids)
            ids.append(QString::number(id));
        map.insert(QStringLiteral("fids"), QStringLiteral("[%1]").arg(ids.join(QLatin1Char(','))));
    }
    if (!lock_raster_ids.isEmpty()) {
        // Kept as a list of numbers, so 3 and 4 become the array [3,4], not the text "[3,4]" used
        // above.
        QVariantList ids;
        for (const int id : lock_raster_ids)
            ids.append(id);
        map.insert(QStringLiteral("lockRasterIds"), ids);
    }
    // Besides the flag, the value must have a text: one that converts to an empty text is left
    // out.
    if (has_mosaic_method && !mosaicMethodToString(mosaic_method).isEmpty())
        map.insert(QStringLiteral("mosaicMethod"), mosaicMethodToString(mosaic_method));
    if (has_mosaic_operation && !mosaicOperationToString(mosaic_operation).isEmpty())
        map.insert(QStringLiteral("mosaicOperation"), mosaicOperationToString(mosaic_operation));
    if (!sort_field.isEmpty())
        map.insert(QStringLiteral("sortField"), sort_field);
    if (!sort_value.isEmpty())
        map.insert(QStringLiteral("sortValue"), sort_value);
    if (!viewpoint.isEmpty()) {
        QVariantMap object;
        // The geometry's JSON is parsed back into a map so that it nests as an object; inserted as
        // text, it would come out as a quoted string.
        json_to_variant_map(object, geometry_to_json(viewpoint));
        map.insert(QStringLiteral("viewpoint"), object);
    }
    if (!where.isEmpty())
        map.insert(QStringLiteral("where"), where);
    return variant_map_to_json(map);
}

} // namespace VexaRuntimeQt
