/*
 * Holds layers as a tree and passes visibility, opacity and scale limits down it. A setter that
 * changes a value stores it through the base class first and then pushes the result to the
 * children; child groups pass it on in the same way. Each group guards its child list with its own
 * mutex: walks over the tree copy one list at a time, while the hand-down keeps the parent's lock
 * as child groups take theirs. The extent is merged from the children on demand and cached.
 */
#include "map_renderer/map/Group_layer.h"

#include "map_renderer/map/Layer_2D.h"

#include <unordered_set>

namespace Vexa_runtimecore::Map_renderer {

bool is_group_layer(const Layer& layer)
{
    return layer.layer_kind() == layer_kind_group;
}

// Walks depth first on its own stack, a group before its children. A false from visit ends the
// whole walk and is returned; null entries are skipped.
bool visit_layers(const std::vector<std::shared_ptr<Layer>>& layers, bool recurse,
    const std::function<bool(const std::shared_ptr<Layer>&)>& visit)
{
    // Each level: its list and the next position in it.
    std::vector<std::pair<std::vector<std::shared_ptr<Layer>>, std::size_t>> levels;
    levels.emplace_back(layers, 0);
    while (!levels.empty()) {
        // Both names refer into levels, so they must not be used after the emplace_back below,
        // which can move its elements. layer is a copy and stays valid.
        auto& [list, next] = levels.back();
        if (next == list.size()) {
            levels.pop_back();
            continue;
        }
        const auto layer = list[next++];
        if (!layer)
            continue;
        if (!visit(layer))
            return false;
        if (recurse && is_group_layer(*layer))
            if (const auto group = std::dynamic_pointer_cast<Group_layer>(layer))
                levels.emplace_back(group->children(), 0);
    }
    return true;
}

// The clone takes over the cached extent and the ready state, read under the other's lock, but not
// the child list.
Group_layer::Group_layer(const Group_layer& other)
    : Layer(other)
    , m_is_clone(true)
{
    std::lock_guard lock(other.m_group_mutex);
    m_cached_extent = other.m_cached_extent;
    m_ready_state = other.m_ready_state;
}

std::int32_t Group_layer::count() const
{
    std::lock_guard lock(m_group_mutex);
    return static_cast<std::int32_t>(m_children.size());
}

std::shared_ptr<Layer> Group_layer::layer_at(std::int32_t index) const
{
    std::lock_guard lock(m_group_mutex);
    if (index < 0 || index >= static_cast<std::int32_t>(m_children.size()))
        return nullptr;
    return m_children[static_cast<std::size_t>(index)];
}

std::vector<std::shared_ptr<Layer>> Group_layer::children() const
{
    std::lock_guard lock(m_group_mutex);
    return m_children;
}

std::mutex& Group_layer::nesting_mutex()
{
    // One mutex serves all groups; the language makes its creation on the first call thread-safe.
    static std::mutex mutex;
    return mutex;
}

// Works in two walks: the first gathers this group and the groups below it, the second goes down
// from the candidate and answers true on meeting one of them. If this group holds H, a candidate K
// that also holds H gives true. The candidate must not be null.
bool Group_layer::would_contain_itself(const std::shared_ptr<Layer>& candidate) const
{
    if (candidate.get() == this)
        return true;
    if (!is_group_layer(*candidate))
        return false;
    // Iterative walks: nesting may be deeper than the stack allows. Each
    // list is copied under its own group's lock alone.
    std::unordered_set<const Layer*> groups { this };
    std::vector<std::shared_ptr<Layer>> pending;
    for (const auto& child : children())
        if (child && is_group_layer(*child))
            pending.push_back(child);
    while (!pending.empty()) {
        const auto group = std::dynamic_pointer_cast<Group_layer>(pending.back());
        pending.pop_back();
        // insert fails for a group already gathered, so one reachable by two paths is expanded
        // once and a cycle cannot loop.
        if (!group || !groups.insert(group.get()).second)
            continue;
        for (const auto& child : group->children())
            if (child && is_group_layer(*child))
                pending.push_back(child);
    }
    // Membership is checked before a group is entered: a cycle ends the
    // walk at its first group.
    pending.assign(1, candidate);
    std::unordered_set<const Layer*> seen;
    while (!pending.empty()) {
        const auto layer = pending.back();
        pending.pop_back();
        if (groups.count(layer.get()) != 0)
            return true;
        const auto group = std::dynamic_pointer_cast<Group_layer>(layer);
        if (!group || !seen.insert(group.get()).second)
            continue;
        for (const auto& child : group->children())
            if (child && is_group_layer(*child))
                pending.push_back(child);
    }
    return false;
}

bool Group_layer::hand_down_visible() const
{
    // A group at opacity 0 counts as hidden for its children even while it is visible itself.
    return effective_visible() && effective_opacity() > 0.0f;
}

void Group_layer::hand_down_to(Layer& child) const
{
    child.set_parent_visible(hand_down_visible());
    child.set_parent_opacity(hand_down_opacity());
    child.set_parent_min_scale(effective_min_scale());
    child.set_parent_max_scale(effective_max_scale());
}

void Group_layer::recompute_cached_extent() const
{
    // When no child has an extent the cache stays empty, which extent() takes as not computed yet.
    m_cached_extent.set_empty();
    for (const auto& child : m_children)
        if (const auto* child_extent = child->extent())
            m_cached_extent.merge(*child_extent);
}

void Group_layer::hand_down_visibility_to_children()
{
    // Child groups take their own locks inside this one, parent before child; a group nested in
    // itself would lock the same mutex twice.
    std::lock_guard lock(m_group_mutex);
    const bool visible = hand_down_visible();
    for (const auto& child : m_children)
        child->set_parent_visible(visible);
}

void Group_layer::hand_down_opacity_to_children()
{
    std::lock_guard lock(m_group_mutex);
    const float opacity = hand_down_opacity();
    for (const auto& child : m_children)
        child->set_parent_opacity(opacity);
}

void Group_layer::set_visible(bool visible)
{
    if (visible == m_visible)
        return;
    // The base must hold the new flag before the hand-down, which works from the stored state.
    Layer::set_visible(visible);
    hand_down_visibility_to_children();
}

void Group_layer::set_parent_visible(bool visible)
{
    // An unchanged value stops here, which saves walking the whole subtree again.
    if (visible == m_parent_visible)
        return;
    Layer::set_parent_visible(visible);
    hand_down_visibility_to_children();
}

void Group_layer::set_opacity(float opacity)
{
    if (opacity == m_opacity)
        return;
    Layer::set_opacity(opacity);
    hand_down_opacity_to_children();
}

void Group_layer::set_parent_opacity(float opacity)
{
    if (opacity == m_parent_opacity)
        return;
    Layer::set_parent_opacity(opacity);
    hand_down_opacity_to_children();
}

// Null when no child has an extent; nothing is cached then, and the next call merges again.
const Geometry::Envelope_2D* Group_layer::extent() const
{
    // Children's extents are read on a copy: a child may take its own locks.
    std::vector<std::shared_ptr<Layer>> children;
    {
        std::lock_guard lock(m_group_mutex);
        if (!m_cached_extent.is_empty())
            return &m_cached_extent;
        children = m_children;
    }
    Geometry::Envelope_2D merged;
    for (const auto& child : children)
        if (const auto* child_extent = child->extent())
            merged.merge(*child_extent);
    std::lock_guard lock(m_group_mutex);
    // The lock was free during the merge, so another thread may have filled the cache; its result
    // then stands.
    if (m_cached_extent.is_empty())
        m_cached_extent = merged;
    return m_cached_extent.is_empty() ? nullptr : &m_cached_extent;
}

} // namespace Vexa_runtimecore::Map_renderer
