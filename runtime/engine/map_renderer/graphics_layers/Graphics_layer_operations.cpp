// Adding, listing, copying, replacing and bulk removal of graphics, and the
// selection.

#include "map_renderer/graphics_layers/Graphics_layer.h"

#include "common/errors/Common_exceptions.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/map/Layer_change_scope.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

std::int32_t Graphics_layer::add_graphic(std::shared_ptr<Graphic> graphic)
{
    if (graphic == nullptr)
        return -1;
    const std::lock_guard lock(m_graphics_mutex);
    register_graphic_(graphic);
    notify_added({ graphic->id() });
    draw_order_arriving_(graphic->draw_order());
    return graphic->id();
}

void Graphics_layer::add_graphics(
    const std::vector<std::shared_ptr<Graphic>>& graphics, std::int32_t& first_id, std::int32_t& last_id)
{
    first_id = 0;
    last_id = 0;
    if (graphics.empty())
        return;
    const std::lock_guard lock(m_graphics_mutex);
    std::vector<std::int32_t> ids;
    for (const auto& graphic : graphics) {
        if (graphic == nullptr)
            continue;
        register_graphic_(graphic);
        draw_order_arriving_(graphic->draw_order());
        ids.push_back(graphic->id());
    }
    notify_added(ids);
    first_id = ids.empty() ? -1 : ids.front();
    last_id = ids.empty() ? -1 : ids.back();
    mark_changed();
}

bool Graphics_layer::contains_graphic(std::int32_t id) const
{
    const std::lock_guard lock(m_graphics_mutex);
    return m_graphics.count(id) != 0;
}

std::vector<std::int32_t> Graphics_layer::graphic_ids() const
{
    const std::lock_guard lock(m_graphics_mutex);
    std::vector<std::int32_t> ids;
    ids.reserve(m_graphics.size());
    for (const auto& [id, graphic] : m_graphics)
        ids.push_back(id);
    return ids;
}

std::vector<std::int32_t> Graphics_layer::graphic_ids_ascending() const
{
    const std::lock_guard lock(m_graphics_mutex);
    if (!m_ids_ascending_valid) {
        m_ids_ascending.clear();
        m_ids_ascending.reserve(m_graphics.size());
        for (const auto& [id, graphic] : m_graphics)
            m_ids_ascending.push_back(id);
        std::sort(m_ids_ascending.begin(), m_ids_ascending.end());
        m_graphics_ascending.clear();
        m_graphics_ascending.reserve(m_ids_ascending.size());
        for (const std::int32_t id : m_ids_ascending)
            m_graphics_ascending.push_back(m_graphics.find(id)->second.get());
        m_ids_ascending_valid = true;
    }
    return m_ids_ascending;
}

std::shared_ptr<Graphic> Graphics_layer::graphic(std::int32_t id) const
{
    const std::lock_guard lock(m_graphics_mutex);
    return graphic_or_throw_(id)->clone();
}

std::vector<std::shared_ptr<Graphic>> Graphics_layer::graphics() const
{
    const std::lock_guard lock(m_graphics_mutex);
    std::vector<std::shared_ptr<Graphic>> copies;
    copies.reserve(m_graphics.size());
    for (const auto& [id, graphic] : m_graphics)
        copies.push_back(graphic->clone());
    return copies;
}

void Graphics_layer::update_graphic(std::int32_t id, std::shared_ptr<Graphic> graphic)
{
    if (graphic == nullptr)
        throw Common::Null_value_exception("Graphic pointer must not be null!");
    const std::lock_guard lock(m_graphics_mutex);
    graphic_or_throw_(id);
    replace_graphic_(id, std::move(graphic));
}

void Graphics_layer::update_graphics(const std::map<std::int32_t, std::shared_ptr<Graphic>>& graphics)
{
    const std::lock_guard lock(m_graphics_mutex);
    // Everything is checked first, so that a failure changes nothing.
    for (const auto& [id, graphic] : graphics) {
        if (graphic == nullptr)
            throw Common::Null_value_exception("Graphic pointer must not be null!");
        graphic_or_throw_(id);
    }
    for (const auto& [id, graphic] : graphics)
        replace_graphic_(id, graphic);
}

void Graphics_layer::remove_graphics(const std::vector<std::int32_t>& ids)
{
    const std::lock_guard lock(m_graphics_mutex);
    check_ids_(ids);
    for (const std::int32_t id : ids) {
        // A repeated id was removed by its first occurrence.
        if (m_graphics.count(id) != 0)
            erase_graphic_(id);
    }
    notify_removed(ids);
    mark_changed();
}

void Graphics_layer::set_selection_symbol(std::shared_ptr<Symbol> symbol)
{
    const std::lock_guard lock(m_graphics_mutex);
    m_sp_selection_symbol = std::move(symbol);
    const Layer_change_scope scope(shared_from_this());
    // An unbound layer rebuilds every graphic once it is bound.
    if (!scope.attached())
        return;
    for (const auto& [id, graphic] : m_graphics) {
        set_selection_symbol_in_use_(*graphic);
        if (graphic->selected())
            queue_sequence_update_(graphic, update_full);
    }
}

std::shared_ptr<Symbol> Graphics_layer::selection_symbol() const
{
    const std::lock_guard lock(m_graphics_mutex);
    return m_sp_selection_symbol;
}

void Graphics_layer::select_graphics(const std::vector<std::int32_t>& ids, bool append)
{
    if (!append)
        clear_selection();
    if (ids.empty())
        return;
    const std::lock_guard lock(m_graphics_mutex);
    for (const std::int32_t id : ids) {
        if (const auto graphic = find_graphic_(id))
            select_graphic_(graphic, true);
    }
    mark_changed();
}

std::vector<std::int32_t> Graphics_layer::selected_graphic_ids() const
{
    const std::lock_guard lock(m_graphics_mutex);
    std::vector<std::int32_t> ids;
    for (const auto& [id, graphic] : m_graphics) {
        if (graphic->selected())
            ids.push_back(id);
    }
    return ids;
}

void Graphics_layer::clear_selection()
{
    const std::lock_guard lock(m_graphics_mutex);
    for (const auto& [id, graphic] : m_graphics)
        select_graphic_(graphic, false);
    mark_changed();
}

void Graphics_layer::register_graphic_(const std::shared_ptr<Graphic>& graphic)
{
    graphic->set_id(take_graphic_id());
    m_footprints.invalidate();
    set_selection_symbol_in_use_(*graphic);
    m_graphics[graphic->id()] = graphic;
    if (m_ids_ascending_valid) {
        if (m_ids_ascending.empty() || graphic->id() > m_ids_ascending.back()) {
            m_ids_ascending.push_back(graphic->id());
            m_graphics_ascending.push_back(graphic.get());
        } else {
            m_ids_ascending_valid = false;
        }
    }
    queue_sequence_update_(graphic, update_full);
}

void Graphics_layer::replace_graphic_(std::int32_t id, std::shared_ptr<Graphic> graphic)
{
    std::shared_ptr<Graphic>& held = m_graphics[id];
    const std::int32_t old_order = held->draw_order();
    cancel_sequence_update_(*held);
    release_graphic_sequences_(*held);
    m_footprints.invalidate();
    graphic->set_id(id);
    set_selection_symbol_in_use_(*graphic);
    held = std::move(graphic);
    if (m_ids_ascending_valid) {
        const auto at = std::lower_bound(m_ids_ascending.begin(), m_ids_ascending.end(), id);
        if (at != m_ids_ascending.end() && *at == id)
            m_graphics_ascending[static_cast<std::size_t>(at - m_ids_ascending.begin())] = held.get();
    }
    queue_sequence_update_(held, update_full);
    if (held->draw_order() != old_order) {
        draw_order_arriving_(held->draw_order());
        draw_order_departing_(old_order);
    }
    notify_updated(id);
}

void Graphics_layer::erase_graphic_(std::int32_t id)
{
    const auto found = m_graphics.find(id);
    const std::int32_t draw_order = found->second->draw_order();
    cancel_sequence_update_(*found->second);
    release_graphic_sequences_(*found->second);
    m_footprints.invalidate();
    found->second->set_id(-1);
    m_graphics.erase(found);
    m_ids_ascending_valid = false;
    draw_order_departing_(draw_order);
}

void Graphics_layer::select_graphic_(const std::shared_ptr<Graphic>& graphic, bool selected)
{
    if (graphic->selected() == selected)
        return;
    graphic->set_selected(selected);
    // Drawn again with or without the selection symbol; without one the
    // sequences show the selection in place.
    if (m_sp_selection_symbol != nullptr)
        queue_sequence_update_(graphic, update_full);
    else
        mark_changed();
}

void Graphics_layer::set_selection_symbol_in_use_(Graphic& graphic) const
{
    if (auto* graphic_2D = dynamic_cast<Graphic_2D*>(&graphic))
        graphic_2D->set_selection_symbol_in_use(m_sp_selection_symbol != nullptr ? 1 : 0);
}

} // namespace Vexa_runtimecore::Map_renderer
