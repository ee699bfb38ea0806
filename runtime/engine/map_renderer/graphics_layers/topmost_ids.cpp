#include "map_renderer/graphics_layers/topmost_ids.h"

#include <algorithm>
#include <array>
#include <functional>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Signed values moved to unsigned ones of the same order.
constexpr std::uint32_t sign_flip = 0x80000000u;
// Below this many keys a comparison sort is as quick as counting.
constexpr std::size_t radix_threshold = 64;

// Sorts the keys from the largest down, a digit at a time from the lowest,
// skipping digits that all keys share (the draw order's, mostly, and the
// high bits of small ids). The hits of a dense tap are in random order:
// counting beats comparisons, whose branches a random order defeats. A few
// hundred keys are counted in 64 buckets, where clearing and summing the
// counts would outweigh the keys in 256.
void sort_descending(std::vector<std::uint64_t>& keys)
{
    std::uint64_t any = 0;
    std::uint64_t all = ~std::uint64_t { 0 };
    for (const std::uint64_t key : keys) {
        any |= key;
        all &= key;
    }
    const std::uint64_t differing = any ^ all;
    const int digit_bits = keys.size() < 1024 ? 6 : 8;
    const std::size_t buckets = std::size_t { 1 } << digit_bits;
    const std::uint64_t digit_mask = buckets - 1;
    std::vector<std::uint64_t> other(keys.size());
    std::array<std::uint32_t, 257> starts {};
    for (int shift = 0; shift < 64; shift += digit_bits) {
        if (((differing >> shift) & digit_mask) == 0)
            continue;
        std::fill(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(buckets) + 1, 0);
        // Largest digit first: counted by its distance from the top.
        for (const std::uint64_t key : keys)
            ++starts[buckets - ((key >> shift) & digit_mask)];
        for (std::size_t i = 1; i <= buckets; ++i)
            starts[i] += starts[i - 1];
        for (const std::uint64_t key : keys)
            other[starts[digit_mask - ((key >> shift) & digit_mask)]++] = key;
        keys.swap(other);
    }
}

} // namespace

std::vector<std::int64_t> topmost_ids(const std::vector<Ranked_hit>& hits, std::size_t kept)
{
    kept = std::min(kept, hits.size());
    // Draw order above id in one integer: one comparison, or one count, a
    // step.
    std::vector<std::uint64_t> keys;
    keys.reserve(hits.size());
    for (const auto& hit : hits)
        keys.push_back(
            std::uint64_t(std::uint32_t(hit.draw_order) ^ sign_flip) << 32 | (std::uint32_t(hit.id) ^ sign_flip));
    const auto last_kept = keys.begin() + static_cast<std::ptrdiff_t>(kept);
    if (kept >= radix_threshold) {
        sort_descending(keys);
    } else {
        // The few kept found in linear time, then only they are sorted.
        if (last_kept != keys.end())
            std::nth_element(keys.begin(), last_kept, keys.end(), std::greater<>());
        std::sort(keys.begin(), last_kept, std::greater<>());
    }
    std::vector<std::int64_t> ids;
    ids.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i)
        ids.push_back(static_cast<std::int32_t>(std::uint32_t(keys[i]) ^ sign_flip));
    return ids;
}

} // namespace Vexa_runtimecore::Map_renderer
