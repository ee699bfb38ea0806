/*
 * Keeps a 2D group's child list in step with the map the group is bound to. Insertion and
 * appending share put_child, which checks for cycles, binds, hands down the parent settings and
 * stores, in that order. List edits work under m_group_mutex and drop it before asking the map to
 * redraw. Binding, unbinding and the graphics hooks reach the children through for_each_child_2D,
 * while is_ready caches their combined answer in m_ready_state, which put_child resets.
 */
#include "map_renderer/map/Group_layer_2D.h"

#include "common/errors/Common_exceptions.h"
#include "map_renderer/map/Layer_change_scope.h"
#include "map_renderer/map/Map.h"

#include <utility>

namespace Vexa_runtimecore::Map_renderer {

namespace {

[[noreturn]] void throw_invalid_index()
{
    throw Common::Invalid_argument_exception("Invalid index.", Common::facility_map_rendering);
}

} // namespace

std::shared_ptr<Group_layer_2D> Group_layer_2D::create(std::shared_ptr<Spatial_reference_status_callback> callback)
{
    auto group = std::make_shared<Group_layer_2D>(std::move(callback));
    group->m_initialized = true;
    return group;
}

Group_layer_2D::Group_layer_2D(std::shared_ptr<Spatial_reference_status_callback> callback)
    : Layer_2D(std::move(callback), layer_kind_group)
{
    m_ready_state = ready_yes;
}

// The most derived class constructs the virtual base, so without Layer(other) here the copy would
// get a new id and default display settings, whatever Layer_2D's own initialiser says.
Group_layer_2D::Group_layer_2D(const Group_layer_2D& other)
    : Layer(other)
    , Layer_2D(other)
    , Group_layer(other)
{ }

Group_layer_2D::~Group_layer_2D()
{
    clear();
}

std::shared_ptr<Group_layer> Group_layer_2D::clone()
{
    // The copy constructor takes the group lock itself.
    auto copy = std::make_shared<Group_layer_2D>(*this);
    std::lock_guard lock(m_group_mutex);
    {
        std::lock_guard layer_lock(m_mutex);
        if (m_spatial_reference_status >= 0)
            m_sp_spatial_reference_status_callback.reset();
    }
    copy->m_children.reserve(m_children.size());
    for (const auto& child : m_children) {
        const auto nested = is_group_layer(*child) ? std::dynamic_pointer_cast<Group_layer>(child) : nullptr;
        copy->m_children.push_back(nested ? nested->clone() : child);
    }
    return copy;
}

std::int32_t Group_layer_2D::put_child(const std::shared_ptr<Layer>& child, std::int32_t index)
{
    std::unique_lock nesting(nesting_mutex());
    if (!child || would_contain_itself(child))
        throw Common::Invalid_argument_exception("Group layer cannot contain itself", Common::facility_map_rendering);
    std::unique_lock lock(m_group_mutex);
    if (index != -1 && (index < 0 || index >= static_cast<std::int32_t>(m_children.size())))
        throw_invalid_index();
    Layer_change_scope scope(weak_from_this().lock());
    if (scope.attached()) {
        // Binding comes before storing, so a refusal throws with the list unchanged.
        // Layer_2D::bind refuses a child still bound to a live map, even this one, unless an
        // unbind is waiting on it. A detached group skips this step; its children are bound in
        // on_bind.
        const auto child_2d = std::dynamic_pointer_cast<Layer_2D>(child);
        if (!child_2d || !child_2d->bind(scope.map()))
            throw Common::Internal_error_exception("Unable to bind layer to map.", Common::facility_map_rendering);
    }
    hand_down_to(*child);
    if (index == -1) {
        index = static_cast<std::int32_t>(m_children.size());
        m_children.push_back(child);
    } else {
        m_children.insert(m_children.begin() + index, child);
    }
    if (const auto* child_extent = child->extent())
        m_cached_extent.merge(*child_extent);
    m_ready_state = ready_not_evaluated;
    lock.unlock();
    nesting.unlock();
    if (scope.attached())
        scope.map()->request_full_redraw();
    return index;
}

bool Group_layer_2D::insert(const std::shared_ptr<Layer>& child, std::int32_t index)
{
    // -1 is add's own marker, not a position.
    if (index < 0)
        throw_invalid_index();
    put_child(child, index);
    return true;
}

std::int32_t Group_layer_2D::add(const std::shared_ptr<Layer>& child)
{
    return put_child(child, -1);
}

void Group_layer_2D::redraw_after(std::unique_lock<std::mutex>& lock)
{
    Layer_change_scope scope(weak_from_this().lock());
    if (!scope.attached())
        return;
    lock.unlock();
    scope.map()->request_full_redraw();
}

void Group_layer_2D::remove_at(std::int32_t index)
{
    std::unique_lock lock(m_group_mutex);
    if (index < 0 || index >= static_cast<std::int32_t>(m_children.size()))
        return;
    const auto child = m_children[static_cast<std::size_t>(index)];
    // Without waiting: a child in use is unbound by its last end_use, so the group lock is not
    // held for as long as that use lasts.
    if (const auto child_2d = std::dynamic_pointer_cast<Layer_2D>(child))
        child_2d->unbind(false);
    child->reset_parent_settings();
    m_children.erase(m_children.begin() + index);
    recompute_cached_extent();
    if (m_children.empty())
        m_ready_state = ready_yes;
    redraw_after(lock);
}

void Group_layer_2D::move(std::int32_t from, std::int32_t to)
{
    if (from == to)
        return;
    std::unique_lock lock(m_group_mutex);
    const auto size = static_cast<std::int32_t>(m_children.size());
    if (from < 0 || from >= size || to < 0 || to >= size)
        throw_invalid_index();
    const auto child = m_children[static_cast<std::size_t>(from)];
    // The target index counts in the finished list. Moving 1 to 3 in A B C D leaves A C D after
    // the erase, and inserting at 3, now the end, gives A C D B; moving 3 to 1 gives A D B C.
    m_children.erase(m_children.begin() + from);
    m_children.insert(m_children.begin() + to, child);
    redraw_after(lock);
}

void Group_layer_2D::clear()
{
    std::unique_lock lock(m_group_mutex);
    std::shared_ptr<Map> map;
    // Let go of after the lock: a nested group this held the last reference
    // to clears itself as it goes, and a deep nesting would otherwise hold
    // every level's lock at once.
    const auto children = std::exchange(m_children, {});
    // A clone shares its leaf layers with the group it was copied from. Unbinding them or
    // resetting their parent settings here would take them off the map while the source group
    // still shows them.
    if (!m_is_clone) {
        // The destructor comes through here too, when weak_from_this() can no longer be locked, so
        // the map is reached through begin_use and not through a change scope.
        if (begin_use()) {
            map = get_map();
            end_use();
        }
        for (const auto& child : children) {
            if (const auto child_2d = std::dynamic_pointer_cast<Layer_2D>(child))
                child_2d->unbind(false);
            child->reset_parent_settings();
        }
    }
    m_cached_extent.set_empty();
    m_ready_state = ready_yes;
    lock.unlock();
    if (map)
        map->request_full_redraw();
}

bool Group_layer_2D::is_ready()
{
    std::lock_guard lock(m_group_mutex);
    if (m_ready_state == ready_not_evaluated) {
        // Starts from yes and falls to no at the first 2D child that is not ready, so an empty
        // group counts as ready.
        m_ready_state = ready_yes;
        for (const auto& child : m_children) {
            const auto child_2d = std::dynamic_pointer_cast<Layer_2D>(child);
            if (child_2d && !child_2d->is_ready()) {
                m_ready_state = ready_no;
                break;
            }
        }
    }
    return m_ready_state == ready_yes;
}

void Group_layer_2D::for_each_child_2D(const std::function<void(Layer_2D&)>& function) const
{
    for (const auto& child : children())
        if (const auto child_2d = std::dynamic_pointer_cast<Layer_2D>(child))
            function(*child_2d);
}

bool Group_layer_2D::on_bind()
{
    // Layer_2D::bind stores the link before calling this, so get_map finds the new map; answering
    // false makes bind drop the link again.
    const auto map = get_map();
    if (!map)
        return false;
    // A child that cannot bind stays in the group, undrawn.
    for_each_child_2D([&map](Layer_2D& child) { child.bind(map); });
    return true;
}

void Group_layer_2D::on_unbind()
{
    for_each_child_2D([](Layer_2D& child) { child.unbind(false); });
    // Layer_2D::unbind goes on to turn a settled status into pending. With the status already back
    // at -2 its test for 0 or more fails, and the group stays at not requested.
    std::lock_guard lock(m_mutex);
    m_sp_spatial_reference.reset();
    m_supported_spatial_references.clear();
    m_spatial_reference_status = status_not_requested;
}

void Group_layer_2D::on_graphics_release()
{
    for_each_child_2D([](Layer_2D& child) { child.on_graphics_release(); });
}

void Group_layer_2D::on_graphics_ready()
{
    for_each_child_2D([](Layer_2D& child) { child.on_graphics_ready(); });
}

} // namespace Vexa_runtimecore::Map_renderer
