/*
 * Holds the description of a whole feature service: its own members, its tables and a list of
 * layer infos. The reader builds a new info for each layer entry and hands the list to
 * replace_layers, which swaps it in and deletes what the old list owned; clone passes its copies
 * the same way. The list holds QPointers, which turn null when an info is deleted elsewhere, and
 * an info counts as owned here only while it has no QObject parent.
 */
#include "features/Feature_service_info_impl.h"

#include "core/json_to_variant.h"
#include "core/not_a_number.h"
#include "core/variant_to_json.h"
#include "features/FeatureLayerInfo.h"
#include "features/Feature_layer_info_impl.h"
#include "geometry/geometry_json.h"
#include "map/service_json_members.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

// "base" and 3 give "base/3". The two-argument arg() fills both places in one pass, so an escape
// such as "%1F" inside the url is not mistaken for a place marker, as it would be with chained
// calls.
QString feature_layer_url(const QString& url, int id)
{
    return QStringLiteral("%1/%2").arg(url, QString::number(id));
}

// A boolean member assigned only when the document has it.
void read_present_flag(const QVariantMap& map, const QString& key, bool& member)
{
    if (map.contains(key))
        member = member_bool(map, key);
}

} // namespace

Feature_service_info_impl::Feature_service_info_impl()
    : z_default(not_a_number)
{ }

// Infos without a parent have no QObject that would delete them, so it has to happen here.
Feature_service_info_impl::~Feature_service_info_impl()
{
    delete_owned_layers();
}

Feature_service_info_impl* Feature_service_info_impl::clone() const
{
    auto* copy = new Feature_service_info_impl();
    copy->service_description = service_description;
    copy->description = description;
    copy->copyright_text = copyright_text;
    copy->tables = tables;
    copy->spatial_reference = spatial_reference;
    copy->initial_extent = initial_extent;
    copy->full_extent = full_extent;
    copy->units = units;
    copy->url = url;
    copy->capabilities = capabilities;
    copy->max_record_count = max_record_count;
    copy->has_versioned_data = has_versioned_data;
    copy->version = version;
    copy->supports_disconnected_editing = supports_disconnected_editing;
    copy->has_static_data = has_static_data;
    copy->supported_query_formats = supported_query_formats;
    copy->allow_geometry_updates = allow_geometry_updates;
    copy->sync_enabled = sync_enabled;
    copy->z_default = z_default;
    copy->enable_z_defaults = enable_z_defaults;
    copy->sync_capabilities = sync_capabilities;
    copy->editor_tracking_info = editor_tracking_info;
    QList<FeatureLayerInfo*> layer_copies;
    // layers() leaves out infos deleted meanwhile, so the copy's list can be shorter than layers_.
    // The null parent puts the clones under the copy's ownership.
    for (const FeatureLayerInfo* layer : layers())
        layer_copies.append(layer->clone(nullptr));
    copy->replace_layers(layer_copies);
    return copy;
}

// Takes over the infos that have no parent: they are deleted when a later list lacks them or when
// this object goes. Infos with a parent are only referred to.
void Feature_service_info_impl::replace_layers(const QList<FeatureLayerInfo*>& layers)
{
    // A layer info handed in again is kept, not deleted with the old list.
    QList<QPointer<FeatureLayerInfo>> old = layers_;
    // The new list is complete before the first delete, so code run by an info's destructor finds
    // no half-replaced list.
    layers_.clear();
    layers_.reserve(layers.size());
    for (FeatureLayerInfo* layer : layers)
        layers_.append(layer);
    // With A and B in the old list and B and C in the new one, only A is deleted, and only without
    // a parent. An info listed twice is deleted once, as the first delete turns its other QPointer
    // null.
    for (const QPointer<FeatureLayerInfo>& layer : old)
        if (layer && !layer->parent() && !layers.contains(layer.data()))
            delete layer.data();
}

// Null entries are skipped, so a position in the result need not be the position in layers_.
QList<FeatureLayerInfo*> Feature_service_info_impl::layers() const
{
    QList<FeatureLayerInfo*> list;
    list.reserve(layers_.size());
    for (const QPointer<FeatureLayerInfo>& layer : layers_)
        if (layer)
            list.append(layer.data());
    return list;
}

void Feature_service_info_impl::delete_owned_layers()
{
    for (const QPointer<FeatureLayerInfo>& layer : layers_)
        if (layer && !layer->parent())
            delete layer.data();
    layers_.clear();
}

void Feature_service_info_impl::read_json(const QString& json, const QString& service_url)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    if (!service_url.isEmpty())
        url = service_url;

    version = member_text(map, QStringLiteral("currentVersion"));
    service_description = member_text(map, QStringLiteral("serviceDescription"));
    description = member_text(map, QStringLiteral("description"));
    copyright_text = member_text(map, QStringLiteral("copyrightText"));
    const QString spatial_reference_json = member_object_json(map, QStringLiteral("spatialReference"));
    // Kept as it was when the text has no such object; the same goes for both extents below.
    if (!spatial_reference_json.isEmpty())
        spatial_reference.fromJson(spatial_reference_json);
    units = member_text(map, QStringLiteral("units"));
    if (map.contains(QStringLiteral("supportedQueryFormats")))
        supported_query_formats = member_text(map, QStringLiteral("supportedQueryFormats"));
    const QString full_extent_json = member_object_json(map, QStringLiteral("fullExtent"));
    if (!full_extent_json.isEmpty())
        full_extent = Envelope(geometry_from_json(full_extent_json));
    const QString initial_extent_json = member_object_json(map, QStringLiteral("initialExtent"));
    if (!initial_extent_json.isEmpty())
        initial_extent = Envelope(geometry_from_json(initial_extent_json));

    QList<FeatureLayerInfo*> read_layers;
    for (const QVariant& element : map.value(QStringLiteral("layers")).toList()) {
        const QVariantMap entry = element.toMap();
        auto* layer = new FeatureLayerInfo(nullptr);
        // Depends on url having been set above: each layer's url is built from the service url and
        // the entry's own id.
        layer->get_impl()->read_json(variant_map_to_json(entry), feature_layer_url(url, member_int32(entry, QStringLiteral("id"))));
        read_layers.append(layer);
    }
    // Comes after the loop, so the old infos live until all new ones are read. Pointers to owned
    // infos that a caller got from layers() earlier dangle from here on. Without a "layers" member
    // the list becomes empty.
    replace_layers(read_layers);

    tables.clear();
    for (const QVariant& element : map.value(QStringLiteral("tables")).toList()) {
        MapServiceTable table;
        table.fromJson(variant_map_to_json(element.toMap()));
        tables.append(table);
    }

    capabilities = member_text(map, QStringLiteral("capabilities"));
    max_record_count = member_int32(map, QStringLiteral("maxRecordCount"));
    // An absent flag keeps its earlier value, whereas capabilities and max_record_count just above
    // are assigned in any case.
    read_present_flag(map, QStringLiteral("supportsDisconnectedEditing"), supports_disconnected_editing);
    read_present_flag(map, QStringLiteral("hasVersionedData"), has_versioned_data);
    read_present_flag(map, QStringLiteral("hasStaticData"), has_static_data);
    read_present_flag(map, QStringLiteral("allowGeometryUpdates"), allow_geometry_updates);
    read_present_flag(map, QStringLiteral("syncEnabled"), sync_enabled);
    // Reset first, unlike the flags: a second description without "zDefault" must not keep the
    // first one's value. NaN can mark the absence because 0 is itself a possible default.
    z_default = not_a_number;
    if (map.contains(QStringLiteral("zDefault")))
        z_default = member_double(map, QStringLiteral("zDefault"));
    read_present_flag(map, QStringLiteral("enableZDefaults"), enable_z_defaults);

    const QString sync_json = member_object_json(map, QStringLiteral("syncCapabilities"));
    if (!sync_json.isEmpty())
        sync_capabilities.setJson(sync_json);
    const QString tracking_json = member_object_json(map, QStringLiteral("editorTrackingInfo"));
    if (!tracking_json.isEmpty())
        editor_tracking_info.setJson(tracking_json);
}

} // namespace VexaRuntimeQt
