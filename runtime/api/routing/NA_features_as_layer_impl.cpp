/*
 * Writes a service layer as the JSON object a routing request carries, starting from the fixed
 * type and adding the settings that hold something. An unset setting leaves its key out.
 */
#include "routing/NA_features_as_layer_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "geometry/geometry_json.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

NA_features_as_layer_impl::NA_features_as_layer_impl(QObject* parent)
    : NA_features_impl(layer_kind, parent)
{ }

NA_features_as_layer_impl::~NA_features_as_layer_impl() = default;

QString NA_features_as_layer_impl::to_json() const
{
    QVariantMap object { { QStringLiteral("type"), QStringLiteral("layer") } };
    if (!layer_name.isEmpty())
        object.insert(QStringLiteral("layerName"), layer_name);
    if (!where.isEmpty())
        object.insert(QStringLiteral("where"), where);
    if (!spatial_filter.isEmpty()) {
        QVariantMap geometry;
        const QString relationship = spatialRelationshipToString(spatial_filter.spatialRelationship());
        // The geometry text is parsed back into a map so that it nests as an object instead of a
        // quoted string. An unknown relationship drops the geometry too.
        if (json_to_variant_map(geometry, geometry_to_json(spatial_filter.geometry())) && !relationship.isEmpty()) {
            object.insert(QStringLiteral("geometry"), geometry);
            object.insert(QStringLiteral("spatialRel"), relationship);
        }
    }
    if (do_not_locate_on_restricted_elements)
        object.insert(QStringLiteral("doNotLocateOnRestrictedElements"), true);
    return variant_map_to_json(object);
}

} // namespace VexaRuntimeQt
