#include "layers/GroupLayer.h"

#include "layers/Group_layer_impl.h"

namespace VexaRuntimeQt {

GroupLayer::GroupLayer(QObject* parent)
    : GroupLayerBase(new Group_layer_impl(), parent)
{ }

GroupLayer::~GroupLayer() = default;

} // namespace VexaRuntimeQt
