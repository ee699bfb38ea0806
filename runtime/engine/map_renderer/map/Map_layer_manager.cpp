/*
 * Keeps the map's layers and the draw list derived from them. A change to the layers clears the
 * draw list, the next pulse rebuilds it, and clone_for_draw copies both into a snapshot that is
 * drawn without the display lock. Each draw list entry holds one claim on its drawable, taken by
 * attach or begin_use and given back by detach.
 */
#include "map_renderer/display/Display_properties.h"
#include "map_renderer/map/Group_layer.h"
#include "map_renderer/map/Layer_2D.h"
#include "map_renderer/map/Map.h"

#include <atomic>

namespace Vexa_runtimecore::Map_renderer {

Map::Layer_manager::Layer_manager(std::weak_ptr<Map> map)
    : m_map(std::move(map))
{ }

Map::Layer_manager::~Layer_manager()
{
    for (const auto& item : m_draw_list)
        item.drawable->detach();
}

bool Map::Layer_manager::insert_at(std::shared_ptr<Layer> layer, std::size_t index)
{
    // An index equal to the size appends: with 3 layers, 3 is accepted and 4 is refused, leaving
    // the draw list as it was.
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

// Detaches before clearing, because the entries are the only record of which drawables were
// claimed. The empty list is what tells pulse to rebuild, and the dirty flag makes it redraw.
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
    // The item starts without render properties; prepare_snapshot fills them in.
    m_draw_list.push_back({ std::move(drawable), nullptr });
}

void Map::Layer_manager::build_draw_list(const std::vector<std::shared_ptr<Layer>>& layers)
{
    // Groups are entered in place; canvas layers are no drawables of their
    // own and join the draw list through canvas drawables.
    visit_layers(layers, true, [this](const std::shared_ptr<Layer>& layer) {
        if (is_group_layer(*layer))
            return true;
        if (layer->layer_kind() == layer_kind_canvas)
            add_canvas_layer(layer);
        else if (auto drawable = std::dynamic_pointer_cast<Drawable>(layer))
            add_draw_item(std::move(drawable));
        return true;
    });
}

namespace {

// Process-wide hook that turns canvas layers into draw items. It is null until installed, and
// canvas layers are then left out of the draw list.
std::atomic<Map::Layer_manager::Canvas_layer_joiner>& canvas_layer_joiner()
{
    static std::atomic<Map::Layer_manager::Canvas_layer_joiner> joiner { nullptr };
    return joiner;
}

} // namespace

void Map::Layer_manager::install_canvas_layer_joiner(Canvas_layer_joiner joiner)
{
    canvas_layer_joiner() = joiner;
}

void Map::Layer_manager::add_canvas_layer(const std::shared_ptr<Layer>& layer)
{
    // Loaded once into a local, so the pointer tested is the pointer called even if another is
    // installed meanwhile.
    if (const Canvas_layer_joiner joiner = canvas_layer_joiner())
        joiner(*this, layer);
}

std::shared_ptr<Map::Layer_manager> Map::Layer_manager::clone_for_draw() const
{
    if (!m_sp_display_properties)
        return nullptr;
    auto snapshot = std::make_shared<Layer_manager>(m_map);
    // Cloned, so later changes to the live view do not reach a frame being prepared or drawn.
    snapshot->m_sp_display_properties = m_sp_display_properties->clone();
    snapshot->m_layers.reserve(m_layers.size());
    for (const auto& layer : m_layers) {
        const auto group = is_group_layer(*layer) ? std::dynamic_pointer_cast<Group_layer>(layer) : nullptr;
        // Groups are cloned, other layers are shared with the live list.
        snapshot->m_layers.push_back(group ? group->clone() : layer);
    }
    snapshot->m_draw_list.reserve(m_draw_list.size());
    for (const auto& item : m_draw_list) {
        // Balances the detach that the snapshot's destructor calls for every entry. Without it,
        // dropping a snapshot would give back the live list's claim.
        item.drawable->begin_use();
        snapshot->m_draw_list.push_back(item);
    }
    return snapshot;
}

void Map::Layer_manager::for_each_layer(
    bool recurse, const std::function<void(const std::shared_ptr<Layer>&)>& function) const
{
    visit_layers(m_layers, recurse, [&function](const std::shared_ptr<Layer>& layer) {
        function(layer);
        return true;
    });
}

std::shared_ptr<Layer> Map::Layer_manager::base_layer() const
{
    std::shared_ptr<Layer> base;
    visit_layers(m_layers, true, [&base](const std::shared_ptr<Layer>& layer) {
        // Returning true enters the group and goes on, returning false ends the visit. A list that
        // starts with a group holding just layer A therefore gives A; empty groups are passed
        // over, and a map without other layers gives null.
        if (is_group_layer(*layer))
            return true;
        base = layer;
        return false;
    });
    return base;
}

} // namespace Vexa_runtimecore::Map_renderer
