/*
 * Turns a tap's unordered ranks into ids in rank order by way of two bitmaps instead of a sort.
 * build sizes the bitmaps and must come before ids, which marks the given ranks, lets read_marks_
 * walk the set bits upwards until enough are found, and then clears what it marked. Since ids
 * writes the shared bitmaps though it is const, two calls must not overlap.
 */
#include "map_renderer/graphics_layers/Topmost_ranks.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

namespace {

constexpr std::size_t word_bits = 64;

// Rounds up: 64 bits need 1 word, 65 need 2, and 0 need none.
std::size_t words_for(std::size_t bits)
{
    return (bits + word_bits - 1) / word_bits;
}

// The ranks given, for a range-for.
struct Rank_span
{
    const std::uint32_t* first;
    std::size_t count;
    const std::uint32_t* begin() const { return first; }
    const std::uint32_t* end() const { return first + count; }
};

// The word must not be 0, for which the builtin is undefined; the loops of read_marks_ test that
// first.
int lowest_bit(std::uint64_t word)
{
    return __builtin_ctzll(word);
}

} // namespace

void Topmost_ranks::build(std::vector<std::int32_t> ids_by_rank)
{
    const std::size_t count = ids_by_rank.size();
    m_topmost_id = count == 0 ? 0 : ids_by_rank.front();
    m_counting_down = true;
    // The first id that breaks the run ends the loop: ids 9, 8, 7 need no table, while 9, 7, 6
    // stop at rank 1 and keep theirs.
    for (std::size_t rank = 0; rank < count && m_counting_down; ++rank)
        m_counting_down = ids_by_rank[rank] == m_topmost_id - static_cast<std::int64_t>(rank);
    m_ids_by_rank = m_counting_down ? std::vector<std::int32_t>() : std::move(ids_by_rank);
    m_marks.assign(words_for(count), 0);
    m_marked_words.assign(words_for(m_marks.size()), 0);
}

template <typename Id_of>
void Topmost_ranks::read_marks_(std::vector<std::int64_t>& found, std::size_t kept, const Id_of& id_of) const
{
    for (std::size_t summary = 0; summary < m_marked_words.size() && found.size() < kept; ++summary) {
        for (std::uint64_t words = m_marked_words[summary]; words != 0 && found.size() < kept; words &= words - 1) {
            const std::size_t word = summary * word_bits + static_cast<std::size_t>(lowest_bit(words));
            for (std::uint64_t marks = m_marks[word]; marks != 0 && found.size() < kept; marks &= marks - 1)
                found.push_back(id_of(word * word_bits + static_cast<std::size_t>(lowest_bit(marks))));
        }
    }
}

std::vector<std::int64_t> Topmost_ranks::ids(const std::uint32_t* ranks, std::size_t count, std::size_t kept) const
{
    kept = std::min(kept, count);
    std::vector<std::int64_t> found;
    if (kept == 0)
        return found;
    // Reserved before anything is marked, so that no allocation can fail between marking and
    // clearing and leave marks behind for the next call.
    found.reserve(kept);
    for (const std::uint32_t rank : Rank_span { ranks, count }) {
        // Far apart in a large index: fetched while the rest are marked.
        if (!m_counting_down)
            __builtin_prefetch(&m_ids_by_rank[rank]);
        // Rank 200 sets bit 8 of word 3 here, and below it bit 3 of summary word 0.
        m_marks[rank / word_bits] |= std::uint64_t { 1 } << (rank % word_bits);
        m_marked_words[rank / word_bits / word_bits] |= std::uint64_t { 1 } << (rank / word_bits % word_bits);
    }
    if (m_counting_down)
        read_marks_(found, kept, [this](std::size_t rank) { return m_topmost_id - static_cast<std::int64_t>(rank); });
    else
        read_marks_(found, kept, [this](std::size_t rank) { return std::int64_t { m_ids_by_rank[rank] }; });
    // Cleared by the marks set, whatever was read.
    for (const std::uint32_t rank : Rank_span { ranks, count }) {
        m_marks[rank / word_bits] = 0;
        m_marked_words[rank / word_bits / word_bits] = 0;
    }
    return found;
}

} // namespace Vexa_runtimecore::Map_renderer
