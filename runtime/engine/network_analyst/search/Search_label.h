#pragma once

#include "network_analyst/search/Label_slot.h"
#include "network_analyst/search/Search_node.h"

#include <cstdint>

namespace Vexa_runtimecore::Network_analyst {

class Label_store;

// One node a least-cost search reached, as its store holds it: the plain
// cost from its side's location to the end of its directed edge, and the
// penalised key the heap orders by. A handle: copies name the same label,
// which lives until its store is cleared. The default one names none.
class Search_label
{
public:
    Search_label() = default;

    explicit operator bool() const noexcept { return slot_ != nullptr; }
    Label_id id() const noexcept { return id_; }

    double cost() const noexcept { return slot_->cost; }
    double key() const noexcept { return slot_->key; }
    // The far junction in the search's direction; -1 when the label may not
    // be continued.
    std::int64_t junction() const noexcept { return slot_->junction; }
    // -1 for a label standing on a junction location.
    std::int64_t edge() const noexcept { return id_ > 0 ? id_ : off_page().edge; }
    // The edge where a pending multi-edge turn started.
    std::int64_t turn_context() const noexcept
    {
        return id_ > 0 ? ((slot_->flags & Label_slot::own_turn_context) != 0 ? id_ : -1) : off_page().turn_context;
    }
    // Defined beside the store.
    inline std::int32_t level() const noexcept;
    // -1 once popped.
    std::int32_t heap_position() const noexcept { return slot_->heap_position; }
    bool has_predecessor() const noexcept { return slot_->predecessor != 0; }
    inline Search_label predecessor() const noexcept;
    Search_node node() const noexcept { return { junction(), edge(), turn_context(), level(), slot_->predecessor }; }

    void set_cost(double cost) const noexcept { slot_->cost = cost; }
    void set_junction(std::int64_t junction) const noexcept { slot_->junction = static_cast<std::int32_t>(junction); }
    void set_predecessor(const Search_label& predecessor) const noexcept { slot_->predecessor = predecessor.id_; }

    friend bool operator==(const Search_label& a, const Search_label& b) noexcept { return a.slot_ == b.slot_; }
    friend bool operator!=(const Search_label& a, const Search_label& b) noexcept { return a.slot_ != b.slot_; }

private:
    friend class Label_store;
    Search_label(const Label_store* store, Label_slot* slot, Label_id id) noexcept
        : store_(store)
        , slot_(slot)
        , id_(id)
    { }
    const Off_page_label& off_page() const noexcept { return static_cast<const Off_page_label&>(*slot_); }

    const Label_store* store_ = nullptr;
    Label_slot* slot_ = nullptr;
    Label_id id_ = 0;
};

// No multi-edge turn is pending past the label's edge.
inline bool is_clear_of_turn(const Search_label& label)
{
    const std::int64_t context = label.turn_context();
    return context == -1 || context == label.edge();
}

} // namespace Vexa_runtimecore::Network_analyst
