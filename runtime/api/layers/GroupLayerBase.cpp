#include "layers/GroupLayerBase.h"

#include "layers/Group_layer_base_impl.h"

namespace VexaRuntimeQt {

GroupLayerBase::GroupLayerBase(Group_layer_base_impl* impl, QObject* parent)
    : Layer(impl, parent)
{ }

GroupLayerBase::~GroupLayerBase() = default;

Group_layer_base_impl* GroupLayerBase::group_implementation() const
{
    return static_cast<Group_layer_base_impl*>(implementation());
}

int GroupLayerBase::add(Layer* layer)
{
    return group_implementation()->add(layer);
}

bool GroupLayerBase::insertLayer(Layer* layer, const int& index)
{
    return group_implementation()->insert_layer(layer, index);
}

bool GroupLayerBase::contains(Layer* layer) const
{
    return group_implementation()->contains(layer);
}

Layer* GroupLayerBase::layerByIndex(const int& index) const
{
    return group_implementation()->layer_by_index(index);
}

Layer* GroupLayerBase::layerByName(const QString& name) const
{
    return group_implementation()->layer_by_name(name);
}

void GroupLayerBase::removeLayerByIndex(const int& index)
{
    group_implementation()->remove_layer_by_index(index);
}

void GroupLayerBase::removeLayerByName(const QString& name)
{
    group_implementation()->remove_layer_by_name(name);
}

void GroupLayerBase::removeAllLayers()
{
    group_implementation()->remove_all_layers();
}

int GroupLayerBase::size() const
{
    return group_implementation()->size();
}

void GroupLayerBase::setOpacity(const float& opacity)
{
    group_implementation()->set_group_opacity(opacity);
}

Envelope GroupLayerBase::fullExtent() const
{
    return group_implementation()->group_full_extent();
}

int GroupLayerBase::groupLayerId() const
{
    return group_implementation()->group_layer_id();
}

} // namespace VexaRuntimeQt
