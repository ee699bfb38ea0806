#pragma once

#include "network_analyst/search/Label_heap.h"
#include "network_analyst/search/Label_slot.h"
#include "network_analyst/search/Search_label.h"
#include "network_analyst/search/Search_node.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The labels of one search direction: a 4-ary min-heap on key whose labels
// know their positions (so lowering a key is one sift-up), and the labels by
// search node. A label popped from the heap never enters it again.
//
// A search reaches most directed edges through one node, the one with a
// predecessor and no multi-edge turn pending past it: the first such label
// of an edge lives at the edge's place on a page of labels_per_page
// consecutive eids, a page taken when the search first reaches it, so that
// finding a node is one indexed read and a label costs 32 bytes. The other
// nodes (start labels, pending multi-edge turns, a second node of an edge)
// are few: they are carved from blocks of labels_per_block and found through
// a hashed map.
class Label_store
{
public:
    static constexpr std::size_t labels_per_page = 128;
    static constexpr std::size_t labels_per_block = 146;

    Label_store() = default;
    Label_store(const Label_store&) = delete;
    Label_store& operator=(const Label_store&) = delete;

    // Empties the heap (keeping its capacity) and forgets every label,
    // freeing their pages and blocks.
    void clear();
    // A new label for an unknown search node, or the known one whose key the
    // offer lowers; none when the known label's key is not above the offer.
    // A new label starts with cost 0 and the node's junction, level and
    // predecessor; the caller then writes its cost and predecessor.
    Search_label offer(double key, const Search_node& node);
    // The label of least key, taken out of the heap; none when empty.
    Search_label pop();
    // The label stored for the node, or none.
    Search_label find(const Search_node& node) const;
    // A hint that the node's label is looked up soon.
    void prefetch(std::int64_t edge) const noexcept
    {
        if (const Label_slot* slot = page_place(edge))
            __builtin_prefetch(slot);
    }
    // The label of an id this store gave; none for 0.
    Search_label label(Label_id id) const noexcept;
    // The level of a label on a page that did not fit its place.
    std::int32_t wide_level(Label_id id) const { return wide_levels_.at(id); }
    bool empty() const noexcept { return heap_.empty(); }
    // The key at the root of a heap that is not empty.
    double least_key() const noexcept { return heap_.front().key; }
    // Labels held, popped ones included.
    std::size_t size() const noexcept { return page_labels_ + off_page_labels_; }
    // Bytes of the heap, pages, blocks and node map.
    std::size_t bytes() const noexcept;

    // In heap order, for diagnostics.
    const Label_heap& heap() const noexcept { return heap_; }

private:
    struct Page
    {
        Label_slot labels[labels_per_page];
    };
    struct Block
    {
        Off_page_label labels[labels_per_block];
    };
    // An off-page node: edge, turn context, reached from another.
    struct Node_key
    {
        std::int64_t edge;
        std::int64_t turn_context;
        bool reached;
        bool operator==(const Node_key& other) const noexcept
        {
            return edge == other.edge && turn_context == other.turn_context && reached == other.reached;
        }
    };
    struct Node_hash
    {
        std::size_t operator()(const Node_key& key) const noexcept
        {
            return static_cast<std::size_t>((static_cast<std::uint64_t>(key.edge) * 0x9E3779B97F4A7C15ull)
                ^ (static_cast<std::uint64_t>(key.turn_context) * 0xC2B2AE3D27D4EB4Full) ^ (key.reached ? 1u : 0u));
        }
    };

    // Whether the node may take its edge's place on a page.
    static bool may_take_page_place(const Search_node& node) noexcept;
    // Whether the label at an edge's place is the node's.
    static bool holds(const Label_slot& slot, const Search_node& node) noexcept
    {
        return ((slot.flags & Label_slot::own_turn_context) != 0) == (node.turn_context == node.edge);
    }
    // The edge's place, or null when its page was never taken.
    Label_slot* page_place(std::int64_t edge) const noexcept
    {
        const auto page = static_cast<std::size_t>(edge) / labels_per_page;
        return page < pages_.size() && pages_[page]
            ? &pages_[page]->labels[static_cast<std::size_t>(edge) % labels_per_page]
            : nullptr;
    }
    // The edge's place, its page taken when needed.
    Label_slot& take_page_place(std::int64_t edge);
    Off_page_label& off_page_label(Label_id id) const noexcept
    {
        const auto index = static_cast<std::size_t>(-id - 1);
        return blocks_[index / labels_per_block]->labels[index % labels_per_block];
    }
    // The slot of a label this store holds.
    Label_slot& slot_of(Label_id id) const noexcept
    {
        if (id < 0)
            return off_page_label(id);
        const auto at = static_cast<std::size_t>(id);
        return pages_[at / labels_per_page]->labels[at % labels_per_page];
    }
    Search_label offer_off_page(double key, const Search_node& node);
    // Appends a new label to the heap.
    Search_label push(double key, Label_slot& slot, Label_id id);
    // Lowers a known label's key, or refuses the offer.
    Search_label lower(double key, Label_slot& slot, Label_id id);
    void place(const Label_heap::Entry& entry, std::size_t position) noexcept
    {
        heap_[position] = entry;
        slot_of(entry.label).heap_position = static_cast<std::int32_t>(position);
    }
    void sift_up(std::size_t position) noexcept;
    void sift_down(std::size_t position) noexcept;

    Label_heap heap_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::vector<std::size_t> used_pages_;
    std::size_t page_labels_ = 0;
    std::vector<std::unique_ptr<Block>> blocks_;
    std::size_t off_page_labels_ = 0;
    std::unordered_map<Node_key, Label_id, Node_hash> off_page_nodes_;
    std::unordered_map<Label_id, std::int32_t> wide_levels_;
};

inline Search_label Label_store::label(Label_id id) const noexcept
{
    if (id > 0)
        return { this, page_place(id), id };
    if (id < 0)
        return { this, &off_page_label(id), id };
    return {};
}

inline Search_label Search_label::predecessor() const noexcept
{
    return store_->label(slot_->predecessor);
}

inline std::int32_t Search_label::level() const noexcept
{
    if (id_ < 0)
        return off_page().full_level;
    return (slot_->flags & Label_slot::wide_level) != 0 ? store_->wide_level(id_) : slot_->level;
}

} // namespace Vexa_runtimecore::Network_analyst
