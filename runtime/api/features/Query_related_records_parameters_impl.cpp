#include "features/Query_related_records_parameters_impl.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "features/feature_json_values.h"
#include "map/service_json_members.h"
#include "vocabulary/latin1_literal.h"

namespace VexaRuntimeQt {

namespace {

constexpr QLatin1String related_object_ids_key { "objectIds"_latin1 };
constexpr QLatin1String related_relationship_id_key { "relationshipId"_latin1 };
constexpr QLatin1String related_out_fields_key { "outFields"_latin1 };
constexpr QLatin1String related_max_allowable_offset_key { "maxAllowableOffset"_latin1 };
constexpr QLatin1String related_out_sr_key { "outSR"_latin1 };
constexpr QLatin1String related_return_geometry_key { "returnGeometry"_latin1 };
constexpr QLatin1String related_definition_expression_key { "definitionExpression"_latin1 };
constexpr QLatin1String related_return_z_key { "returnZ"_latin1 };
constexpr QLatin1String related_return_m_key { "returnM"_latin1 };
constexpr QLatin1String related_geometry_precision_key { "geometryPrecision"_latin1 };
constexpr QLatin1String related_gdb_version_key { "gdbVersion"_latin1 };

} // namespace

std::shared_ptr<Query_related_records_parameters_impl> Query_related_records_parameters_impl::clone() const
{
    // The spatial reference is copied on write, so the copy changes alone.
    return std::make_shared<Query_related_records_parameters_impl>(*this);
}

QVariantMap Query_related_records_parameters_impl::to_rest_parameters() const
{
    QVariantMap map;
    if (!object_ids.isEmpty())
        map.insert(related_object_ids_key, ids_text(object_ids));
    map.insert(related_relationship_id_key, QString::number(relationship_id));
    if (!out_fields.isEmpty())
        map.insert(related_out_fields_key, out_fields.join(QLatin1Char(',')));
    if (max_allowable_offset > 0.0)
        map.insert(related_max_allowable_offset_key, max_allowable_offset);
    if (!out_spatial_reference.isEmpty())
        map.insert(related_out_sr_key, QString::number(out_spatial_reference.wkid()));
    map.insert(related_return_geometry_key, return_geometry);
    if (!definition_expression.isEmpty())
        map.insert(related_definition_expression_key, definition_expression);
    map.insert(related_return_z_key, return_z);
    map.insert(related_return_m_key, return_m);
    if (geometry_precision != -1)
        map.insert(related_geometry_precision_key, geometry_precision);
    if (!geodatabase_version.isEmpty())
        map.insert(related_gdb_version_key, geodatabase_version);
    return map;
}

QString Query_related_records_parameters_impl::to_json() const
{
    return variant_map_to_json(to_rest_parameters());
}

void Query_related_records_parameters_impl::from_json(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    const QString ids = map.value(related_object_ids_key).toString();
    if (!ids.isEmpty())
        object_ids = ids_from_text(ids);
    if (map.contains(related_relationship_id_key))
        relationship_id = variant_to_int32(map.value(related_relationship_id_key));
    const QString fields = map.value(related_out_fields_key).toString();
    if (!fields.isEmpty())
        out_fields = fields.split(QLatin1Char(','));
    max_allowable_offset = member_double(map, related_max_allowable_offset_key);
    const SpatialReference out_sr = spatial_reference_from_member(map.value(related_out_sr_key));
    if (!out_sr.isEmpty())
        out_spatial_reference = out_sr;
    if (map.contains(related_return_geometry_key))
        return_geometry = json_flag(map.value(related_return_geometry_key));
    definition_expression = map.value(related_definition_expression_key).toString();
    if (map.contains(related_return_z_key))
        return_z = json_flag(map.value(related_return_z_key));
    if (map.contains(related_return_m_key))
        return_m = json_flag(map.value(related_return_m_key));
    if (map.contains(related_geometry_precision_key))
        geometry_precision = variant_to_int32(map.value(related_geometry_precision_key));
    geodatabase_version = map.value(related_gdb_version_key).toString();
}

} // namespace VexaRuntimeQt
