#pragma once

#include "network_analyst/search/Search_label.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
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
    std::size_t size() const noexcept { return nodes_.size(); }

    // In heap order, for diagnostics.
    const std::vector<Search_label*>& heap() const noexcept { return heap_; }

private:
    // A search node: the directed edge, the pending turn's start edge and
    // whether the label was reached from another; the junction is not part
    // of it, so a start label and an expanded one on one edge differ.
    struct Node
    {
        std::int64_t edge;
        std::int64_t turn_context;
        bool has_predecessor;

        bool operator==(const Node& other) const noexcept
        {
            return edge == other.edge && turn_context == other.turn_context && has_predecessor == other.has_predecessor;
        }
    };
    struct Node_hash
    {
        std::size_t operator()(const Node& node) const noexcept { return std::hash<std::int64_t>()(node.edge); }
    };
    struct Block
    {
        std::array<Search_label, labels_per_block> labels;
    };

    static Node node_of(const Search_label& label) noexcept
    {
        return { label.edge, label.turn_context, label.predecessor != nullptr };
    }
    Search_label* new_label();
    void place(Search_label* label, std::size_t position);
    void sift_up(std::size_t position);
    void sift_down(std::size_t position);

    std::vector<Search_label*> heap_;
    std::unordered_map<Node, Search_label*, Node_hash> nodes_;
    std::vector<std::unique_ptr<Block>> blocks_;
    // Labels taken from the last block.
    std::size_t used_in_block_ = labels_per_block;
};

} // namespace Vexa_runtimecore::Network_analyst
