/*
 * Fills the description of one service layer from JSON and copies it as a whole. The reader turns
 * the text into a map, takes the scalars first, then the nested objects and lists, and last aligns
 * the field-name members with the field list. Fields and their index are rebuilt together, because
 * the index stores positions in the list; the lookups rest on that pairing. In a second read the
 * lists are replaced, while a nested object absent from the new text keeps its earlier value.
 */
#include "features/Feature_layer_info_impl.h"

#include "core/TimeInfo.h"
#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "features/DrawingInfo.h"
#include "features/FieldType.h"
#include "geometry/geometry_json.h"
#include "map/service_json_members.h"

#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

// An element that is no map converts to an empty map, so the caller's setJson still gets a text
// and the element is not skipped here.
QString layer_element_json(const QVariant& element)
{
    return variant_map_to_json(element.toMap());
}

} // namespace

Feature_layer_info_impl::Feature_layer_info_impl(QObject* parent)
    : Object_impl(parent)
{ }

Feature_layer_info_impl::~Feature_layer_info_impl() = default;

// The caller owns the result, as it has no parent. The copy is made member by member, so a member
// added to the class has to be added here too, or copies carry its default.
Feature_layer_info_impl* Feature_layer_info_impl::clone() const
{
    auto* copy = new Feature_layer_info_impl();
    copy->url = url;
    copy->id = id;
    copy->name = name;
    copy->default_visibility = default_visibility;
    copy->parent_layer_id = parent_layer_id;
    copy->sub_layer_ids = sub_layer_ids;
    copy->extent = extent;
    copy->min_scale = min_scale;
    copy->max_scale = max_scale;
    copy->display_field = display_field;
    // Cloned with the copy as parent: a shared pointer value would leave the copy with a child
    // that is deleted together with this object.
    if (drawing_info)
        copy->drawing_info = drawing_info->clone(copy);
    copy->geometry_type = geometry_type;
    copy->object_id_field = object_id_field;
    copy->global_id_field = global_id_field;
    copy->type_id_field = type_id_field;
    copy->has_attachments = has_attachments;
    // List and index go together, since the index values are positions in exactly this list.
    copy->fields = fields;
    copy->field_index = field_index;
    copy->types = types;
    copy->definition_expression = definition_expression;
    copy->templates = templates;
    copy->relationships = relationships;
    copy->type = type;
    copy->capabilities = capabilities;
    copy->allow_geometry_updates = allow_geometry_updates;
    copy->data_versioned = data_versioned;
    if (time_info)
        copy->time_info = time_info->clone(copy);
    copy->edit_fields_info = edit_fields_info;
    copy->supports_rollback_on_failure_parameter = supports_rollback_on_failure_parameter;
    copy->supports_statistics = supports_statistics;
    copy->supports_advanced_queries = supports_advanced_queries;
    copy->ownership_based_access_control = ownership_based_access_control;
    copy->enable_z_defaults = enable_z_defaults;
    copy->z_default = z_default;
    copy->has_z = has_z;
    copy->has_m = has_m;
    return copy;
}

void Feature_layer_info_impl::read_json(const QString& json, const QString& layer_url)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    if (!layer_url.isEmpty())
        url = layer_url;

    // These assignments are unconditional: for an absent key a member takes the helper's result
    // and not its earlier value.
    id = member_int32(map, QStringLiteral("id"));
    parent_layer_id = member_int32(map, QStringLiteral("parentLayerId"));
    type = member_text(map, QStringLiteral("type"));
    name = member_text(map, QStringLiteral("name"));
    definition_expression = member_text(map, QStringLiteral("definitionExpression"));
    capabilities = member_text(map, QStringLiteral("capabilities"));
    display_field = member_text(map, QStringLiteral("displayField"));
    geometry_type = member_text(map, QStringLiteral("geometryType"));
    object_id_field = member_text(map, QStringLiteral("objectIdField"));
    global_id_field = member_text(map, QStringLiteral("globalIdField"));
    type_id_field = member_text(map, QStringLiteral("typeIdField"));
    default_visibility = member_bool(map, QStringLiteral("defaultVisibility"));
    data_versioned = member_bool(map, QStringLiteral("dataVersioned"));
    supports_rollback_on_failure_parameter = member_bool(map, QStringLiteral("supportsRollbackOnFailureParameter"));
    supports_statistics = member_bool(map, QStringLiteral("supportsStatistics"));
    supports_advanced_queries = member_bool(map, QStringLiteral("supportsAdvancedQueries"));
    has_attachments = member_bool(map, QStringLiteral("hasAttachments"));
    enable_z_defaults = member_bool(map, QStringLiteral("enableZDefaults"));
    has_z = member_bool(map, QStringLiteral("hasZ"));
    has_m = member_bool(map, QStringLiteral("hasM"));
    min_scale = member_double(map, QStringLiteral("minScale"));
    max_scale = member_double(map, QStringLiteral("maxScale"));
    z_default = member_double(map, QStringLiteral("zDefault"));
    // Only a description that says so turns geometry updates off (or on again).
    if (map.contains(QStringLiteral("allowGeometryUpdates")))
        allow_geometry_updates = member_bool(map, QStringLiteral("allowGeometryUpdates"));

    // An absent key converts to an empty list, so the loop does nothing and the ids of an earlier
    // read are gone. The types, templates and relationships below work the same way.
    sub_layer_ids.clear();
    for (const QVariant& element : map.value(QStringLiteral("subLayerIds")).toList())
        sub_layer_ids.append(variant_to_int32(element));

    // An absent extent keeps the one there is, as do the other nested objects that are tested for
    // empty text.
    const QString extent_json = member_object_json(map, QStringLiteral("extent"));
    if (!extent_json.isEmpty())
        extent = geometry_from_json(extent_json);

    const QString drawing_json = member_object_json(map, QStringLiteral("drawingInfo"));
    if (!drawing_json.isEmpty()) {
        // Being a child of this object, the info needs no delete here; the member points to it
        // only once it has been filled.
        auto* info = new DrawingInfo(this);
        info->fromJson(drawing_json);
        drawing_info = info;
    }

    const QVariantList field_list = map.value(QStringLiteral("fields")).toList();
    fields.clear();
    // Cleared with the list: a position left from an earlier read could lie past the end of the
    // new list, where fields.at() must not be asked.
    field_index.clear();
    field_index.reserve(field_list.size());
    fields.reserve(field_list.size());
    for (const QVariant& element : field_list) {
        // A service's list may hold values that describe no field, or a
        // field without a name: no one could read or write such a field.
        if (element.type() != QVariant::Map)
            continue;
        Field field;
        field.setJson(layer_element_json(element));
        if (field.name().isEmpty())
            continue;
        // A later name differing only in case takes the index entry.
        field_index.insert(field.name().toLower(), fields.size());
        // The field list wins over the "objectIdField" member read above. With several fields of
        // this type the last one stays.
        if (field.fieldType() == FieldTypeObjectId)
            object_id_field = field.name();
        // Appended after its index entry was made, so the size taken there is this field's
        // position: "OBJECTID" then "Name" give the entries "objectid" 0 and "name" 1. Skipped
        // elements use up no position.
        fields.append(field);
    }

    types.clear();
    for (const QVariant& element : map.value(QStringLiteral("types")).toList()) {
        FeatureType feature_type;
        feature_type.setJson(layer_element_json(element));
        // QMap keeps one value for each key here, so a later type with the same id text replaces
        // the earlier one.
        types.insert(feature_type.featureTypeId(), feature_type);
    }

    templates.clear();
    for (const QVariant& element : map.value(QStringLiteral("templates")).toList()) {
        FeatureTemplate feature_template;
        feature_template.setJson(layer_element_json(element));
        templates.append(feature_template);
    }

    const QString edit_fields_json = member_object_json(map, QStringLiteral("editFieldsInfo"));
    if (!edit_fields_json.isEmpty())
        edit_fields_info.setJson(edit_fields_json);
    const QString ownership_json = member_object_json(map, QStringLiteral("ownershipBasedAccessControlForFeatures"));
    if (!ownership_json.isEmpty())
        ownership_based_access_control.setJson(ownership_json);

    relationships.clear();
    for (const QVariant& element : map.value(QStringLiteral("relationships")).toList()) {
        LayerRelationship relationship;
        relationship.setJson(layer_element_json(element));
        relationships.append(relationship);
    }

    const QString time_json = member_object_json(map, QStringLiteral("timeInfo"));
    if (!time_json.isEmpty()) {
        auto* info = new TimeInfo(this);
        info->fromJson(time_json);
        time_info = info;
    }

    // The field-name members take the letter case of the field list.
    if (!fields.isEmpty()) {
        // Runs after the field loop because it needs the finished index and the final
        // object_id_field. With a field "Name", a display_field of "NAME" is looked up as "name"
        // and becomes "Name"; a name that matches no field stays as read.
        for (QString* member : { &display_field, &global_id_field, &type_id_field, &object_id_field }) {
            if (member->isEmpty())
                continue;
            const auto found = field_index.constFind(member->toLower());
            if (found != field_index.constEnd())
                *member = fields.at(found.value()).name();
        }
    }
}

// Works in two steps: the index gives the position, the list the field. The end test has to come
// first, since a missing entry has no position to read.
Field Feature_layer_info_impl::field(const QString& field_name) const
{
    const auto found = field_index.constFind(field_name);
    return found == field_index.constEnd() ? Field() : fields.at(found.value());
}

// QMap::value() makes a default FeatureType for an unknown id and adds nothing to the map.
FeatureType Feature_layer_info_impl::feature_type(const QString& type_id) const
{
    return types.value(type_id);
}

// The keys are texts and sort as such: the type "10" comes before the type "2".
QList<FeatureType> Feature_layer_info_impl::feature_types() const
{
    return types.values();
}

} // namespace VexaRuntimeQt
