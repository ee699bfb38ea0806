/*
 * Reads an image service's information page into the data object. The JSON is parsed into a map
 * once, then each member is taken from it by key. Since the object may hold an earlier page,
 * members differ in what a missing key does: some are overwritten regardless, others keep their
 * old value.
 */
#include "query/Image_service_info_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "features/FieldType.h"
#include "geometry/geometry_json.h"
#include "map/service_json_members.h"

#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

// Leaves the member alone when the key is missing, so an earlier value or the default survives.
void image_present_double(const QVariantMap& map, const QString& key, double& member)
{
    if (map.contains(key))
        member = member_double(map, key);
}

QList<double> image_doubles(const QVariantMap& map, const QString& key)
{
    QList<double> values;
    // A missing key gives an empty list. An element that is no number becomes 0 instead of being
    // dropped, so later values keep their positions: [1.5, "x", 3] gives 1.5, 0, 3.
    for (const QVariant& element : map.value(key).toList())
        values.append(element.toDouble());
    return values;
}

} // namespace

void Image_service_info_impl::read_json(const QString& json, const QString& service_url)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    // The parameter is named apart from the member url, which it would otherwise hide.
    url = service_url;
    current_version = member_double(map, QStringLiteral("currentVersion"));
    service_description = member_text(map, QStringLiteral("serviceDescription"));
    name = member_text(map, QStringLiteral("name"));
    description = member_text(map, QStringLiteral("description"));
    copyright_text = member_text(map, QStringLiteral("copyrightText"));

    const QString extent_json = member_object_json(map, QStringLiteral("extent"));
    // Unlike the two extents below, this one is replaced even when the object read turns out to be
    // empty.
    if (!extent_json.isEmpty())
        extent = envelope_from_json(extent_json);
    const QString initial_json = member_object_json(map, QStringLiteral("initialExtent"));
    if (!initial_json.isEmpty()) {
        // Read into a local first, so that an empty envelope does not wipe out a usable earlier
        // one.
        const Envelope read = envelope_from_json(initial_json);
        if (!read.isEmpty())
            initial_extent = read;
    }
    const QString full_json = member_object_json(map, QStringLiteral("fullExtent"));
    if (!full_json.isEmpty()) {
        const Envelope read = envelope_from_json(full_json);
        if (!read.isEmpty())
            full_extent = read;
    }

    image_present_double(map, QStringLiteral("pixelSizeX"), pixel_size_x);
    image_present_double(map, QStringLiteral("pixelSizeY"), pixel_size_y);
    image_present_double(map, QStringLiteral("minPixelSize"), min_pixel_size);
    image_present_double(map, QStringLiteral("maxPixelSize"), max_pixel_size);
    image_present_double(map, QStringLiteral("minScale"), min_scale);
    image_present_double(map, QStringLiteral("maxScale"), max_scale);

    band_count = member_int32(map, QStringLiteral("bandCount"));
    const QString pixel_type_text = member_text(map, QStringLiteral("pixelType"));
    if (!pixel_type_text.isEmpty())
        pixel_type = pixelTypeFromString(pixel_type_text);
    service_data_type = member_text(map, QStringLiteral("serviceDataType"));
    object_id_field = member_text(map, QStringLiteral("objectIdField"));

    // Without this, a second read would append its fields to those of the first.
    fields.clear();
    for (const QVariant& element : map.value(QStringLiteral("fields")).toList()) {
        Field field;
        field.setJson(variant_map_to_json(element.toMap()));
        // Runs after the page's own "objectIdField" was stored and overrides it: with "FID" there
        // and an ObjectId field named "OBJECTID", the result is "OBJECTID". Without such a field
        // the page's text stands.
        if (field.fieldType() == FieldTypeObjectId)
            object_id_field = field.name();
        fields.append(field);
    }

    min_values = image_doubles(map, QStringLiteral("minValues"));
    max_values = image_doubles(map, QStringLiteral("maxValues"));
    mean_values = image_doubles(map, QStringLiteral("meanValues"));
    stdv_values = image_doubles(map, QStringLiteral("stdvValues"));
}

} // namespace VexaRuntimeQt
