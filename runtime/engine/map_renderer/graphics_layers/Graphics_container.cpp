#include "map_renderer/graphics_layers/Graphics_container.h"

#include "map_renderer/graphic/Graphic.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace Vexa_runtimecore::Map_renderer {

namespace {

std::atomic<std::int32_t> next_id { 1 };

} // namespace

std::shared_ptr<Symbol> Graphics_container::graphic_symbol(std::int32_t id) const
{
    const auto copy = graphic(id);
    return copy ? copy->symbol() : nullptr;
}

std::vector<std::int32_t> Graphics_container::graphic_ids_ascending() const
{
    std::vector<std::int32_t> ids = graphic_ids();
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::size_t Graphics_container::visit_label_graphics(
    const std::int32_t* ids, std::size_t count, const Graphic_visit& visit) const
{
    for (std::size_t i = 0; i < count; ++i) {
        if (!contains_graphic(ids[i]))
            continue;
        const auto copy = graphic(ids[i]);
        if (copy && visit(ids[i], *copy))
            return i + 1;
    }
    return count;
}

std::int32_t Graphics_container::next_graphic_id() const
{
    return next_id.load();
}

std::int32_t Graphics_container::take_graphic_id()
{
    return next_id.fetch_add(1);
}

void Graphics_container::select_graphics(const std::vector<std::int64_t>& ids, bool append)
{
    std::vector<std::int32_t> narrow;
    narrow.reserve(ids.size());
    for (const std::int64_t id : ids) {
        if (id >= std::numeric_limits<std::int32_t>::min() && id <= std::numeric_limits<std::int32_t>::max())
            narrow.push_back(static_cast<std::int32_t>(id));
    }
    select_graphics(narrow, append);
}

void Graphics_container::add_listener(Content_changed_callback* listener)
{
    const std::lock_guard lock(graphics_mutex());
    add_listener_(listener);
}

void Graphics_container::remove_listener(Content_changed_callback* listener)
{
    const std::lock_guard lock(graphics_mutex());
    remove_listener_(listener);
}

void Graphics_container::notify_added(const std::vector<std::int32_t>& ids) const
{
    for (Content_changed_callback* listener : m_listeners)
        listener->on_graphics_added(ids);
}

void Graphics_container::notify_updated(std::int32_t id) const
{
    for (Content_changed_callback* listener : m_listeners)
        listener->on_graphics_updated({ id });
}

void Graphics_container::notify_removed(const std::vector<std::int32_t>& ids) const
{
    for (Content_changed_callback* listener : m_listeners)
        listener->on_graphics_removed(ids);
}

} // namespace Vexa_runtimecore::Map_renderer
