/*
 * Starts a WMS layer info with placeholder service values and copies it field by field.
 */
#include "layers/Wms_layer_info_impl.h"

namespace VexaRuntimeQt {

Wms_layer_info_impl::Wms_layer_info_impl(QObject* parent)
    : Map_service_layer_info_impl(QString(), -1, false, 0, 0, 0, parent)
{ }

Wms_layer_info_impl::~Wms_layer_info_impl() = default;

Map_service_layer_info_impl* Wms_layer_info_impl::clone() const
{
    // The copy has no parent, so it belongs to the caller until it is given one.
    auto* copy = new Wms_layer_info_impl();
    copy->set_name(name());
    copy->set_layer_id(layer_id());
    copy->set_url(url());
    copy->set_visible(is_visible());
    copy->m_sub_layers = m_sub_layers;
    copy->m_legend_url = m_legend_url;
    return copy;
}

} // namespace VexaRuntimeQt
