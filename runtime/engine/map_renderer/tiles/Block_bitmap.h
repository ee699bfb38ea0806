#pragma once

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// Which blocks of 1024 tiles a bundle index stores: every one when the
// present count equals the total, else those whose bit is set (bit b % 32
// of word b / 32, least significant first).
class Block_bitmap
{
public:
    Block_bitmap() = default;
    // words must hold at least ⌈total / 32⌉ words when present < total.
    Block_bitmap(std::vector<std::uint32_t> words, std::int32_t total, std::int32_t present);

    bool all_present() const { return m_present == m_total; }
    std::int32_t total() const { return m_total; }
    bool test(std::int32_t block) const;
    // The present blocks among 0 … min(block, total − 1).
    std::int32_t rank(std::int32_t block) const;
    // The first present block after block, −1 when none.
    std::int32_t next_set(std::int32_t block) const;

private:
    std::vector<std::uint32_t> m_words;
    std::int32_t m_total = 0;
    std::int32_t m_present = 0;
};

} // namespace Vexa_runtimecore::Map_renderer
