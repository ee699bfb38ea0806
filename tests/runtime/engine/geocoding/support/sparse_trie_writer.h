#pragma once

#include <cstdint>
#include <map>
#include <vector>

// The cells of a sparse array's trie for a set of key tuples: n, T, the
// first-level node positions, then the nodes depth first. Value indices run
// in trie order from 0.
struct Sparse_trie
{
    std::vector<std::uint32_t> cells;
    std::map<std::vector<std::uint32_t>, std::uint32_t> value_of;
};

// Every tuple holds `key_count` keys (at least 2), its first below
// `first_keys`.
Sparse_trie build_sparse_trie(
    const std::vector<std::vector<std::uint32_t>>& tuples, std::uint32_t key_count, std::uint32_t first_keys);
