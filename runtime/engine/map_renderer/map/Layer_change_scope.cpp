/*
 * Pairs a successful begin_use on the layer with one end_use in the destructor; a null or refusing
 * layer leaves the map pointer null.
 */
#include "map_renderer/map/Layer_change_scope.h"

#include "map_renderer/map/Layer_2D.h"

namespace Vexa_runtimecore::Map_renderer {

Layer_change_scope::Layer_change_scope(std::shared_ptr<Layer_2D> layer)
    : m_sp_layer(std::move(layer))
{
    m_attached = m_sp_layer && m_sp_layer->begin_use();
    if (m_attached)
        m_sp_map = m_sp_layer->get_map();
}

Layer_change_scope::~Layer_change_scope()
{
    if (m_attached)
        m_sp_layer->end_use();
}

} // namespace Vexa_runtimecore::Map_renderer
