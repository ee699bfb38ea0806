#pragma once

#include "network_analyst/search/Search_label.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Network_analyst {

// The labels of one search direction: a 4-ary min-heap on key whose labels
// know their positions (so lowering a key is one sift-up), a map from search
// node to label, and a pool that carves labels from blocks of 146. A label
// popped from the heap never enters it again.
class Label_store
{
public:
    static constexpr std::size_t labels_per_block = 146;

    Label_store() = default;
    Label_store(const Label_store&) = delete;
    Label_store& operator=(const Label_store&) = delete;

    // Empties the heap (keeping its capacity) and the map, and frees every
    // block.
    void clear();
    // A new label for an unknown search node, or the known one whose key the
    // offer lowers; null when the known label's key is not above the offer.
    // The caller then writes the returned label's cost and predecessor.
    Search_label* offer(double key, const Search_label& templ);
    // The label of least key, taken out of the heap; null when empty.
    Search_label* pop();
    // The label stored for the template's search node, or null.
    Search_label* find(const Search_label& templ) const;
    bool empty() const noexcept { return heap_.empty(); }
    // Labels held, popped ones included.
    std::size_t size() const noexcept { return used_slots_.size(); }
    // Bytes of the heap, node map and blocks.
    std::size_t bytes() const noexcept;

    // In heap order, for diagnostics.
    const std::vector<Search_label*>& heap() const noexcept { return heap_; }

private:
    // A search node: the directed edge, the pending turn's start edge and
    // whether the label was reached from another; the junction is not part
    // of it, so a start label and an expanded one on one edge differ.
    static bool same_node(const Search_label& a, const Search_label& b) noexcept
    {
        return a.edge == b.edge && a.turn_context == b.turn_context
            && (a.predecessor != nullptr) == (b.predecessor != nullptr);
    }
    struct Block
    {
        std::array<Search_label, labels_per_block> labels;
    };

    // The slot of the template's node in the node map: its label's, or the
    // empty one where it would go.
    std::size_t slot_of(const Search_label& templ) const noexcept;
    void grow_nodes();
    Search_label* new_label();
    void place(Search_label* label, std::size_t position);
    void sift_up(std::size_t position);
    void sift_down(std::size_t position);

    std::vector<Search_label*> heap_;
    // The node map: open addressing over the labels themselves, hashed on
    // the edge eid, a power of two of slots at most half full; the slots in
    // use are listed so that clearing touches only them.
    struct Slot
    {
        // Compared before the label is read, which keeps probes in the map.
        std::int64_t edge;
        Search_label* label;
    };
    std::vector<Slot> nodes_;
    std::vector<std::size_t> used_slots_;
    // The hash's top bits give the slot.
    int slot_shift_ = 64;
    std::vector<std::unique_ptr<Block>> blocks_;
    // Labels taken from the last block.
    std::size_t used_in_block_ = labels_per_block;
};

} // namespace Vexa_runtimecore::Network_analyst
