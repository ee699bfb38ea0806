#include "layers/Message_group_layer_impl.h"

#include "layers/Add_graphics_layer_request_callback.h"

#include "map/LayerType.h"

namespace VexaRuntimeQt {

Message_group_layer_impl::Message_group_layer_impl(QObject* parent)
    : Group_layer_base_impl(parent)
{
    set_layer_type(layer_type_message_group);
}

Message_group_layer_impl::~Message_group_layer_impl()
{
    set_add_request_source(nullptr);
}

void Message_group_layer_impl::initialize()
{
    if (children().isEmpty())
        emit layer_create_complete();
    Group_layer_base_impl::initialize();
}

void Message_group_layer_impl::set_add_request_source(std::shared_ptr<Add_graphics_layer_request_callback> source)
{
    if (m_add_request_source)
        disconnect(m_add_request_source.get(), &Add_graphics_layer_request_callback::graphics_layer_add_request, this,
            &Message_group_layer_impl::on_graphics_layer_add_request);
    m_add_request_source = std::move(source);
    if (m_add_request_source)
        connect(m_add_request_source.get(), &Add_graphics_layer_request_callback::graphics_layer_add_request, this,
            &Message_group_layer_impl::on_graphics_layer_add_request);
}

} // namespace VexaRuntimeQt
