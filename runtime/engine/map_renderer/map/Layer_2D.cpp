/*
 * Ties a layer to one map and counts the uses that hold it there. A use starts with begin_use and
 * finishes with end_use; an unbind that arrives in between either waits or leaves m_unbind_pending
 * for the last end_use to act on. m_use_mutex guards the link, the count and that flag, and is
 * released around on_bind and on_unbind.
 */
#include "map_renderer/map/Layer_2D.h"

#include "common/threads/platform_threads.h"

#include <chrono>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Woken by every release; the timeout covers an old map that dies without
// unbinding its layers.
constexpr std::chrono::milliseconds wait_slice { 10 };

// Yields, then sleeps on the condition until it holds, so a use that is never
// ended blocks the waiter without burning a core.
template <typename Predicate>
void wait_until(std::unique_lock<std::mutex>& lock, std::condition_variable& condition, Predicate done)
{
    while (!done()) {
        // Released around the yield so that end_use can get in; done() itself runs under the lock.
        lock.unlock();
        Common::cooperative_yield();
        lock.lock();
        condition.wait_for(lock, wait_slice, done);
    }
}

} // namespace

Layer_2D::Layer_2D(std::shared_ptr<Spatial_reference_status_callback> callback, std::int32_t layer_kind)
{
    m_sp_spatial_reference_status_callback = std::move(callback);
    m_layer_kind = layer_kind;
    m_spatial_reference_status = status_not_requested;
    m_full_extent.set_empty();
    m_dpi = 0;
}

Layer_2D::Layer_2D(const Layer_2D& other)
    : Layer(other)
    , std::enable_shared_from_this<Layer_2D>()
{
    std::lock_guard lock(other.m_mutex);
    m_supported_spatial_references = other.m_supported_spatial_references;
    m_sp_spatial_reference_status_callback = other.m_sp_spatial_reference_status_callback;
    m_spatial_reference_status = other.m_spatial_reference_status;
    m_dpi = other.m_dpi;
}

std::shared_ptr<Map> Layer_2D::get_map() const
{
    std::lock_guard lock(m_use_mutex);
    return m_map.lock();
}

bool Layer_2D::bind(const std::shared_ptr<Map>& map)
{
    if (!map)
        return false;
    {
        std::unique_lock lock(m_use_mutex);
        if (const auto current = m_map.lock()) {
            // A live link gives way only if an unbind is already waiting on a use. With two uses
            // open on the old map, binding to another one blocks until both have ended and the
            // last has run the unbind, so a thread holding one of them must not make this call.
            if (m_active_uses <= 0 || !m_unbind_pending)
                return false;
            if (current == map) {
                m_unbind_pending = false;
                return true;
            }
            wait_until(lock, m_use_released, [this] { return !bound_to_live_map(); });
        }
        m_map = map;
        m_linked = true;
    }
    // Runs after the link is stored and without the lock, because an override may call get_map, as
    // the group's does.
    if (on_bind())
        return true;
    // A layer whose set-up failed must not stay linked to the map.
    std::lock_guard lock(m_use_mutex);
    if (m_map.lock() == map) {
        m_map.reset();
        m_linked = false;
    }
    m_use_released.notify_all();
    return false;
}

void Layer_2D::unbind(bool wait)
{
    std::unique_lock lock(m_use_mutex);
    if (!m_linked)
        return;
    if (m_active_uses > 0 && bound_to_live_map()) {
        if (!wait) {
            m_unbind_pending = true;
            return;
        }
        wait_until(lock, m_use_released, [this] { return m_active_uses <= 0; });
    }
    // Waiting gave up the lock, so another thread may have finished the unbind meanwhile;
    // on_unbind must not run twice for one link.
    if (!m_linked)
        return;
    lock.unlock();
    on_unbind();
    lock.lock();
    m_map.reset();
    m_linked = false;
    m_active_uses = 0;
    m_unbind_pending = false;
    m_use_released.notify_all();
    lock.unlock();
    std::lock_guard layer_lock(m_mutex);
    m_sp_spatial_reference_status_callback.reset();
    // A settled answer was about the map just left. Not requested (-2) and pending (-1) stay as
    // they are.
    if (m_spatial_reference_status >= 0)
        m_spatial_reference_status = status_pending;
}

bool Layer_2D::begin_use()
{
    std::lock_guard lock(m_use_mutex);
    if (!bound_to_live_map())
        return false;
    ++m_active_uses;
    return true;
}

void Layer_2D::end_use()
{
    std::unique_lock lock(m_use_mutex);
    if (!bound_to_live_map()) {
        m_active_uses = 0;
        m_unbind_pending = false;
        m_use_released.notify_all();
        return;
    }
    const bool last = m_active_uses == 1;
    if (m_active_uses > 0)
        --m_active_uses;
    m_use_released.notify_all();
    if (last && m_unbind_pending) {
        // unbind takes the lock itself, so it is released first. If a new begin_use slips in
        // between, unbind finds the count above 0 and sets the flag again for that use's end.
        m_unbind_pending = false;
        lock.unlock();
        unbind(false);
    }
}

std::int32_t Layer_2D::active_uses() const
{
    std::lock_guard lock(m_use_mutex);
    return m_active_uses;
}

bool Layer_2D::unbind_pending() const
{
    std::lock_guard lock(m_use_mutex);
    return m_unbind_pending;
}

} // namespace Vexa_runtimecore::Map_renderer
