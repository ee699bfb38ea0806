#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Layer.h"
#include "map_renderer/map/Map.h"

namespace Vexa_runtimecore::Map_renderer {

Map::Layer_manager::Layer_manager(std::weak_ptr<Map> map)
    : m_map(std::move(map))
{ }

bool Map::Layer_manager::insert_at(std::shared_ptr<Layer> layer, std::size_t index)
{
    if (index > m_layers.size())
        return false;
    m_layers.insert(m_layers.begin() + static_cast<std::ptrdiff_t>(index), std::move(layer));
    invalidate_draw_list();
    return true;
}

void Map::Layer_manager::erase_at(std::size_t index)
{
    if (index < m_layers.size())
        m_layers.erase(m_layers.begin() + static_cast<std::ptrdiff_t>(index));
    invalidate_draw_list();
}

void Map::Layer_manager::invalidate_draw_list()
{
    for (const auto& item : m_draw_list)
        item.drawable->detach();
    m_draw_list.clear();
    if (m_sp_display_properties)
        m_sp_display_properties->dirty = true;
}

void Map::Layer_manager::add_draw_item(std::shared_ptr<Drawable> drawable)
{
    drawable->attach(m_map.lock());
    m_draw_list.push_back({ std::move(drawable), nullptr });
}

} // namespace Vexa_runtimecore::Map_renderer
