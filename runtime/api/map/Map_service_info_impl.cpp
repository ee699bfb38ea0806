#include "map/Map_service_info_impl.h"

#include "core/TimeInfo.h"
#include "map/MapServiceLayerInfo.h"

namespace VexaRuntimeQt {

Map_service_info_impl::Map_service_info_impl() = default;

Map_service_info_impl::~Map_service_info_impl()
{
    delete_owned_layers();
}

Map_service_info_impl* Map_service_info_impl::clone() const
{
    auto* copy = new Map_service_info_impl();
    copy->url = url;
    copy->service_description = service_description;
    copy->map_name = map_name;
    copy->description = description;
    copy->copyright_text = copyright_text;
    copy->units = units;
    copy->supported_image_format_types = supported_image_format_types;
    copy->capabilities = capabilities;
    copy->single_fused_map_cache = single_fused_map_cache;
    copy->supports_dynamic_layers = supports_dynamic_layers;
    copy->max_record_count = max_record_count;
    copy->min_scale = min_scale;
    copy->max_scale = max_scale;
    copy->export_tiles_allowed = export_tiles_allowed;
    copy->max_export_tiles_count = max_export_tiles_count;
    copy->tables = tables;
    copy->spatial_reference = spatial_reference;
    copy->tile_info = tile_info;
    copy->full_extent = full_extent;
    copy->initial_extent = initial_extent;
    QList<MapServiceLayerInfo*> layer_copies;
    for (const MapServiceLayerInfo* layer : layers())
        layer_copies.append(layer->clone(nullptr));
    copy->replace_layers(layer_copies);
    if (time_info)
        copy->replace_time_info(time_info->clone(copy));
    return copy;
}

void Map_service_info_impl::replace_layers(const QList<MapServiceLayerInfo*>& layers)
{
    delete_owned_layers();
    layers_.clear();
    layers_.reserve(layers.size());
    for (MapServiceLayerInfo* layer : layers)
        layers_.append(layer);
}

QList<MapServiceLayerInfo*> Map_service_info_impl::layers() const
{
    QList<MapServiceLayerInfo*> list;
    list.reserve(layers_.size());
    for (const QPointer<MapServiceLayerInfo>& layer : layers_)
        if (layer)
            list.append(layer.data());
    return list;
}

void Map_service_info_impl::replace_time_info(TimeInfo* info)
{
    delete time_info;
    time_info = info;
    if (time_info)
        time_info->setParent(this);
}

void Map_service_info_impl::delete_owned_layers()
{
    for (const QPointer<MapServiceLayerInfo>& layer : layers_)
        if (layer && !layer->parent())
            delete layer.data();
}

} // namespace VexaRuntimeQt
