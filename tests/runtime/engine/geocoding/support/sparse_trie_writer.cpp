/*
 * Flattens a set of key tuples into one array of cells in which nodes refer to each other by
 * index. The builder sorts the tuples and splits them by first key; append_node then splits each
 * range by the next key and recurses until the last level. One running counter, shared by the
 * whole recursion, numbers the tuples in the order they are reached.
 */
#include "sparse_trie_writer.h"

#include <set>

namespace {

using Tuples = std::set<std::vector<std::uint32_t>>;

// Appends the node of `level` for the tuples in [from, to), which share
// their keys before `level`; returns its position.
std::uint32_t append_node(Sparse_trie& trie, Tuples::const_iterator from, Tuples::const_iterator to,
    std::uint32_t level, std::uint32_t key_count, std::uint32_t& next_value)
{
    std::vector<std::pair<std::uint32_t, std::pair<Tuples::const_iterator, Tuples::const_iterator>>> groups;
    for (auto it = from; it != to;) {
        auto end = it;
        // Equal keys are adjacent because the set is sorted and the range shares all earlier keys,
        // so one pass finds every group.
        while (end != to && (*end)[level] == (*it)[level])
            ++end;
        groups.push_back({ (*it)[level], { it, end } });
        it = end;
    }
    const auto position = static_cast<std::uint32_t>(trie.cells.size());
    const bool last = level + 1 == key_count;
    if (last) {
        // A last-level node starts with the value index of its first key; the others follow in key
        // order, so no index per key is stored.
        trie.cells.push_back(next_value);
        for (auto it = from; it != to; ++it)
            trie.value_of[*it] = next_value++;
    }
    trie.cells.push_back(static_cast<std::uint32_t>(groups.size()));
    for (const auto& group : groups)
        trie.cells.push_back(group.first);
    if (last)
        return position;
    const std::size_t children = trie.cells.size();
    // The child slots are reserved before recursing, since each child appends its own cells behind
    // them. The slots are reached by index because that growth may move the array.
    trie.cells.resize(children + groups.size());
    for (std::size_t j = 0; j < groups.size(); ++j) {
        const std::uint32_t child
            = append_node(trie, groups[j].second.first, groups[j].second.second, level + 1, key_count, next_value);
        trie.cells[children + j] = child;
    }
    return position;
}

} // namespace

Sparse_trie build_sparse_trie(
    const std::vector<std::vector<std::uint32_t>>& tuples, std::uint32_t key_count, std::uint32_t first_keys)
{
    // The set also drops duplicate tuples, so each distinct one gets a single value index.
    const Tuples sorted(tuples.begin(), tuples.end());
    Sparse_trie trie;
    trie.cells = { key_count, first_keys };
    trie.cells.resize(2 + first_keys);
    std::uint32_t next_value = 0;
    auto it = sorted.begin();
    for (std::uint32_t key = 0; key < first_keys; ++key) {
        auto end = it;
        while (end != sorted.end() && (*end)[0] == key)
            ++end;
        // A first key without tuples still gets a node, with a count of zero. For {0,5}, {0,7},
        // {2,1} with three first keys, the nodes start at 5, 9 and 11, and the one at 9 holds 2,
        // 0.
        trie.cells[2 + key] = append_node(trie, it, end, 1, key_count, next_value);
        it = end;
    }
    return trie;
}
