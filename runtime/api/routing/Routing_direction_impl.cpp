/*
 * Fills one direction from a directions feature, given as JSON text or as an already parsed map,
 * and decodes its line. Both inputs end in from_variant, so they follow the same rules.
 */
#include "routing/Routing_direction_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "network/decode_compressed_geometry.h"

#include <QVariantList>

namespace VexaRuntimeQt {

void Routing_direction_impl::from_json(const QString& json, const SpatialReference& sr)
{
    QVariantMap feature;
    // A failed parse may leave entries behind; clearing them makes bad JSON count as an empty
    // feature, which keeps the attributes but empties the strings.
    if (!json_to_variant_map(feature, json))
        feature.clear();
    from_variant(feature, sr);
}

void Routing_direction_impl::from_variant(const QVariantMap& feature, const SpatialReference& sr)
{
    const QVariantMap attributes = feature.value(QStringLiteral("attributes")).toMap();
    // All or nothing: with only "text" present, length, time and eta are reset to 0 rather than
    // kept.
    if (!attributes.isEmpty()) {
        length = attributes.value(QStringLiteral("length")).toDouble();
        time = attributes.value(QStringLiteral("time")).toDouble();
        eta = variant_to_int64(attributes.value(QStringLiteral("ETA")));
        maneuver = maneuver_from_rest_string(attributes.value(QStringLiteral("maneuverType")).toString());
        text = attributes.value(QStringLiteral("text")).toString();
    }
    compressed_geometry = feature.value(QStringLiteral("compressedGeometry")).toString();
    spatial_reference = sr;
    // Decoding at once replaces a line from an earlier read, which geometry() would otherwise go
    // on returning.
    if (!compressed_geometry.isEmpty())
        geometry_ = decode_compressed_geometry(compressed_geometry, spatial_reference);
    directions_strings.clear();
    const QVariantList strings = feature.value(QStringLiteral("strings")).toList();
    for (const QVariant& element : strings) {
        const QVariantMap entry = element.toMap();
        const QString value = entry.value(QStringLiteral("string")).toString();
        const QString type = entry.value(QStringLiteral("stringType")).toString();
        // An entry needs both parts; a "string" without a "stringType" is skipped.
        if (!value.isEmpty() && !type.isEmpty())
            directions_strings.append(DirectionsString(directions_string_type_from_rest_string(type), value));
    }
}

Geometry Routing_direction_impl::geometry() const
{
    // A line given through set_geometry is not null and so takes precedence over the compressed
    // text.
    if (geometry_.isNull())
        geometry_ = decode_compressed_geometry(compressed_geometry, spatial_reference);
    return geometry_;
}

} // namespace VexaRuntimeQt
