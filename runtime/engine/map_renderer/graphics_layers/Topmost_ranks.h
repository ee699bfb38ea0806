#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// The graphics of an index ranked topmost first (higher draw order, then
// higher id), so that the hits of a tap come out in that order without
// being sorted: each hit's rank is marked in a bitmap of all ranks, and the
// marked ranks are read back in order, a word of the bitmap at a time and
// only the words a summary bitmap says hold a mark. A tap costs about two
// steps a hit and a step for each 4,096 graphics, where sorting a few
// hundred keys in random order costs several times that. Used under its
// owner's lock: the bitmaps are scratch space, left clear after each call.
class Topmost_ranks
{
public:
    // The ids, topmost first: rank r is ids_by_rank[r].
    void build(std::vector<std::int32_t> ids_by_rank);
    // The ids of the first `kept` of the ranks given (each below the number
    // built, none twice), topmost first.
    std::vector<std::int64_t> ids(const std::uint32_t* ranks, std::size_t count, std::size_t kept) const;
    std::vector<std::int64_t> ids(const std::vector<std::uint32_t>& ranks, std::size_t kept) const
    {
        return ids(ranks.data(), ranks.size(), kept);
    }

private:
    template <typename Id_of>
    void read_marks_(std::vector<std::int64_t>& found, std::size_t kept, const Id_of& id_of) const;

    // Empty where the ids count down from the topmost one by one (equal
    // draw orders, no id left out: a layer's usual case), so that a hit's
    // id is computed from its rank instead of being fetched from far away.
    std::vector<std::int32_t> m_ids_by_rank;
    std::int64_t m_topmost_id = 0;
    bool m_counting_down = false;
    // A bit a rank, and a bit a word of those.
    mutable std::vector<std::uint64_t> m_marks;
    mutable std::vector<std::uint64_t> m_marked_words;
};

} // namespace Vexa_runtimecore::Map_renderer
