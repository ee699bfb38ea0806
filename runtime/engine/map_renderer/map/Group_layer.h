#pragma once

#include "map_renderer/map/Layer.h"

#include <functional>

namespace Vexa_runtimecore::Map_renderer {

// An ordered list of child layers standing in the map's layer list as one
// layer: it hands its visibility, opacity and scale range down to the
// children's parent settings, keeps an extent covering them and never
// contains itself, directly or through nested groups.
class Group_layer : public virtual Layer
{
public:
    Group_layer() = default;
    // Keeps the cached extent and ready state and marks the copy a clone;
    // the children are filled by clone.
    Group_layer(const Group_layer& other);
    ~Group_layer() override = default;

    // Nested groups are cloned, leaf layers shared.
    virtual std::shared_ptr<Group_layer> clone() = 0;
    // Throws Invalid_argument_exception for a cycle or an index outside the
    // list (appending is add's job), Internal_error_exception when a bound
    // group cannot bind the child.
    virtual bool insert(const std::shared_ptr<Layer>& child, std::int32_t index) = 0;
    virtual std::int32_t add(const std::shared_ptr<Layer>& child) = 0;
    virtual void remove_at(std::int32_t index) = 0;
    virtual void move(std::int32_t from, std::int32_t to) = 0;
    virtual void clear() = 0;

    std::int32_t count() const;
    // Null outside the list.
    std::shared_ptr<Layer> layer_at(std::int32_t index) const;
    // A copy taken under the group lock, to walk without it.
    std::vector<std::shared_ptr<Layer>> children() const;

    void set_visible(bool visible) override;
    void set_parent_visible(bool visible) override;
    void set_opacity(float opacity) override;
    void set_parent_opacity(float opacity) override;
    // Computed once from the children while empty; none while still empty.
    const Geometry::Envelope_2D* extent() const override;

protected:
    // Held while a child is checked and stored. Everywhere else a group's
    // lock is taken before its children's, so the check walks the
    // candidate's groups without this group's lock (under it, refusing an
    // ancestor would take that ancestor's lock after ours and lock against
    // a hand-down coming from above); holding this instead keeps two groups
    // added into each other at once from both passing it.
    static std::mutex& nesting_mutex();
    // Under nesting_mutex(), without m_group_mutex.
    bool would_contain_itself(const std::shared_ptr<Layer>& candidate) const;
    // Under m_group_mutex.
    void hand_down_to(Layer& child) const;
    void recompute_cached_extent() const;
    bool hand_down_visible() const;
    float hand_down_opacity() const { return effective_opacity(); }
    void hand_down_visibility_to_children();
    void hand_down_opacity_to_children();

    mutable std::mutex m_group_mutex;
    std::vector<std::shared_ptr<Layer>> m_children;
    mutable Geometry::Envelope_2D m_cached_extent;
    bool m_is_clone = false;
    // Ready states.
    static constexpr std::int32_t ready_not_evaluated = 0;
    static constexpr std::int32_t ready_no = 1;
    static constexpr std::int32_t ready_yes = 2;
    std::int32_t m_ready_state = ready_not_evaluated;
};

// Whether the layer is a group, by its kind.
bool is_group_layer(const Layer& layer);

// Calls visit with each layer in order and, with recurse, with the children
// of every group right after it, depth first, without recursion (nesting may
// be deeper than the stack). Stops when visit answers false; answers whether
// the walk went to the end.
bool visit_layers(const std::vector<std::shared_ptr<Layer>>& layers, bool recurse,
    const std::function<bool(const std::shared_ptr<Layer>&)>& visit);

} // namespace Vexa_runtimecore::Map_renderer
