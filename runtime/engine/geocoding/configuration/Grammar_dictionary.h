#pragma once

#include "geocoding/common/text_fold.h"

#include <cstdint>
#include <forward_list>
#include <memory>
#include <string_view>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Search_strategy;

// A character trie of upper-cased phrases, each ending in a 0 node that lists
// the values stored for it. All nodes live in one vector addressed by 32-bit
// indices, so a load allocates rarely and a walk never.
template <typename T>
class Grammar_dictionary
{
public:
    static constexpr std::uint32_t none = 0xFFFFFFFFu;
    static constexpr std::uint32_t node_step = 2000;

    struct Node
    {
        char16_t code_unit = 0;
        std::uint32_t first_child = none;
        std::uint32_t next_sibling = none;
        std::forward_list<T*> values;
    };

    virtual ~Grammar_dictionary() = default;

    // Stores the phrase, upper-cased unit by unit; a value already listed at
    // the phrase's end is not listed twice.
    void add_phrase(std::u16string_view text, T* value)
    {
        std::uint32_t current = none;
        for (std::size_t i = 0; i <= text.size(); ++i)
            current = find_or_insert(current, i < text.size() ? to_upper_unit(text[i]) : u'\0');
        auto& values = nodes_[current].values;
        for (T* stored : values)
            if (stored == value)
                return;
        values.push_front(value);
        size_estimate_ += 8;
    }

    std::uint32_t root() const { return root_; }
    // The node one level below `node` (the top level for none) on the
    // already upper-cased unit; none when the trie has no such arc.
    std::uint32_t child(std::uint32_t node, char16_t unit) const
    {
        std::uint32_t at = node == none ? root_ : nodes_[node].first_child;
        while (at != none && nodes_[at].code_unit < unit)
            at = nodes_[at].next_sibling;
        return at != none && nodes_[at].code_unit == unit ? at : none;
    }
    const std::forward_list<T*>& values(std::uint32_t node) const { return nodes_[node].values; }
    const Node& node(std::uint32_t index) const { return nodes_[index]; }
    std::uint32_t node_count() const { return static_cast<std::uint32_t>(nodes_.size()); }

    std::uint32_t size_estimate() const { return size_estimate_; }
    const std::shared_ptr<Search_strategy>& strategy() const { return strategy_; }
    void set_strategy(std::shared_ptr<Search_strategy> strategy) { strategy_ = std::move(strategy); }

protected:
    void add_to_size_estimate(std::uint32_t bytes) { size_estimate_ += bytes; }

private:
    // The child of `parent` (the top level for none) on the unit, inserted
    // before the first sibling with a greater unit when missing.
    std::uint32_t find_or_insert(std::uint32_t parent, char16_t unit)
    {
        std::uint32_t previous = none;
        std::uint32_t at = parent == none ? root_ : nodes_[parent].first_child;
        while (at != none && nodes_[at].code_unit < unit) {
            previous = at;
            at = nodes_[at].next_sibling;
        }
        if (at != none && nodes_[at].code_unit == unit)
            return at;
        // Accounted 2000 nodes at a time; the vector itself grows
        // geometrically so that a large trie is not copied once per step.
        if (nodes_.size() == accounted_nodes_) {
            accounted_nodes_ += node_step;
            size_estimate_ += node_step * 16;
        }
        const auto index = static_cast<std::uint32_t>(nodes_.size());
        nodes_.emplace_back();
        nodes_.back().code_unit = unit;
        nodes_.back().next_sibling = at;
        if (previous != none)
            nodes_[previous].next_sibling = index;
        else if (parent != none)
            nodes_[parent].first_child = index;
        else
            root_ = index;
        return index;
    }

    std::vector<Node> nodes_;
    std::size_t accounted_nodes_ = 0;
    std::uint32_t root_ = none;
    std::uint32_t size_estimate_ = 32;
    std::shared_ptr<Search_strategy> strategy_;
};

} // namespace Vexa_runtimecore::Geocoding
