#include "layers/MessageGroupLayer.h"

#include "layers/Message_group_layer_impl.h"

namespace VexaRuntimeQt {

MessageGroupLayer::MessageGroupLayer(QObject* parent)
    : GroupLayerBase(new Message_group_layer_impl(), parent)
{ }

MessageGroupLayer::~MessageGroupLayer() = default;

} // namespace VexaRuntimeQt
