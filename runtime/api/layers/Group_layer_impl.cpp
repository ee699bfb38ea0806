#include "layers/Group_layer_impl.h"

#include "map/LayerType.h"

namespace VexaRuntimeQt {

Group_layer_impl::Group_layer_impl(QObject* parent)
    : Group_layer_base_impl(parent)
{
    set_layer_type(LayerTypeGroup);
}

Group_layer_impl::~Group_layer_impl() = default;

} // namespace VexaRuntimeQt
