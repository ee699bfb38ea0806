/*
 * Keeps scores in fixed slots and their order of use in a separate list of slot numbers. A lookup
 * walks that list and moves its hit to the front; a store takes a free slot or the one at the
 * back.
 */
#include "geocoding/methods/Score_cache.h"

#include <algorithm>

namespace Vexa_runtimecore::Geocoding {

// FNV-1a over both texts with a separator between them.
std::uint64_t Score_cache::pair_key(std::u16string_view first, std::u16string_view second)
{
    std::uint64_t key = 14695981039346656037ull;
    auto mix = [&key](std::u16string_view text) {
        for (char16_t unit : text)
            key = (key ^ unit) * 1099511628211ull;
        // No 16-bit unit equals 0x10000, so "ab", "c" and "a", "bc" are mixed as different
        // sequences.
        key = (key ^ 0x10000u) * 1099511628211ull;
    };
    mix(first);
    mix(second);
    return key;
}

std::optional<double> Score_cache::find(std::uint64_t key, std::u16string_view first, std::u16string_view second)
{
    for (auto slot = order_.begin(); slot != order_.end(); ++slot) {
        const Entry& entry = entries_[*slot];
        // Different pairs can share a key, so the texts decide.
        if (entry.key == key && entry.first == first && entry.second == second) {
            // Order 4, 7, 2 with a hit on 2 becomes 2, 4, 7. The entries do not move, so the
            // reference stays valid.
            std::rotate(order_.begin(), slot, slot + 1);
            return entry.score;
        }
    }
    return std::nullopt;
}

void Score_cache::store(std::uint64_t key, std::u16string_view first, std::u16string_view second, double score)
{
    // There is no search for an equal pair here; callers store after a failed find.
    if (entries_.size() < capacity) {
        order_.push_back(static_cast<std::uint8_t>(entries_.size()));
        entries_.emplace_back();
    }
    // The new slot, or the least recent one, becomes the most recent.
    std::rotate(order_.begin(), order_.end() - 1, order_.end());
    Entry& entry = entries_[order_.front()];
    entry.key = key;
    entry.first.assign(first);
    entry.second.assign(second);
    entry.score = score;
}

} // namespace Vexa_runtimecore::Geocoding
