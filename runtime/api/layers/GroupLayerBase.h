#pragma once

#include "geometry/Envelope.h"
#include "map/Layer.h"

namespace VexaRuntimeQt {

class Group_layer_base_impl;

// Layers shown as one: the group initialises its children and reports one
// completion or one error. It never owns its children.
class GroupLayerBase : public Layer
{
    Q_OBJECT

public:
    GroupLayerBase(Group_layer_base_impl* impl, QObject* parent);
    ~GroupLayerBase() override;

    int add(Layer* layer);
    bool insertLayer(Layer* layer, const int& index);
    bool contains(Layer* layer) const;
    Layer* layerByIndex(const int& index) const;
    Layer* layerByName(const QString& name) const;
    void removeLayerByIndex(const int& index);
    void removeLayerByName(const QString& name);
    void removeAllLayers();
    int size() const;
    void setOpacity(const float& opacity);
    Envelope fullExtent() const;
    int groupLayerId() const;

protected:
    Group_layer_base_impl* group_implementation() const;
};

} // namespace VexaRuntimeQt
