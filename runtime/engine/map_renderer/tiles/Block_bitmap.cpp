/*
 * Answers which blocks are present and how many lie at or below a given one. Equal present and
 * total counts mean a full set, and the queries then skip the words. Otherwise test and rank read
 * the words, and next_set walks forward through test.
 */
#include "map_renderer/tiles/Block_bitmap.h"

#include <algorithm>
#include <bitset>

namespace Vexa_runtimecore::Map_renderer {

// Words that fall short are padded with zero bits, so their blocks read as absent: a total of 40
// needs (40 + 31) / 32 = 2 words.
Block_bitmap::Block_bitmap(std::vector<std::uint32_t> words, std::int32_t total, std::int32_t present)
    : m_words(std::move(words))
    , m_total(total)
    , m_present(present)
{
    // With every block present the words are never read: a total taken from
    // a file makes no room for them.
    if (!all_present())
        m_words.resize(std::max<std::size_t>(m_words.size(), (static_cast<std::size_t>(std::max(total, 0)) + 31) / 32));
}

bool Block_bitmap::test(std::int32_t block) const
{
    if (block < 0 || block >= m_total || m_present <= 0)
        return false;
    if (all_present())
        return true;
    return (m_words[static_cast<std::size_t>(block) / 32] >> (block % 32) & 1u) != 0;
}

std::int32_t Block_bitmap::rank(std::int32_t block) const
{
    if (block < 0 || m_total <= 0)
        return 0;
    const std::int32_t last = std::min(block, m_total - 1);
    if (all_present())
        return last + 1;
    std::int32_t count = 0;
    const std::size_t full_words = static_cast<std::size_t>(last + 1) / 32;
    for (std::size_t i = 0; i < full_words; ++i)
        count += static_cast<std::int32_t>(std::bitset<32>(m_words[i]).count());
    const std::int32_t rest = (last + 1) % 32;
    // For block 40 of 100, word 0 is counted whole and 41 % 32 = 9 leaves the mask 0x1ff for word
    // 1. A remainder of 0 must skip this step, because word full_words may lie past the end.
    if (rest != 0)
        count += static_cast<std::int32_t>(std::bitset<32>(m_words[full_words] & ((1u << rest) - 1)).count());
    return count;
}

std::int32_t Block_bitmap::next_set(std::int32_t block) const
{
    // Passing −1 starts the walk at block 0.
    for (std::int32_t b = std::max(block + 1, 0); b < m_total; ++b) {
        if (test(b))
            return b;
    }
    return -1;
}

} // namespace Vexa_runtimecore::Map_renderer
