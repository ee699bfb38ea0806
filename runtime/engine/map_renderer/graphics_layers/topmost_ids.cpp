#include "map_renderer/graphics_layers/topmost_ids.h"

#include <algorithm>
#include <array>
#include <functional>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Signed values moved to unsigned ones of the same order.
constexpr std::uint32_t sign_flip = 0x80000000u;
// Below this many keys a comparison sort is as quick as spreading.
constexpr std::size_t spread_threshold = 64;
// Runs this short are left to the insertion sort that ends the spreading.
constexpr std::size_t short_run = 16;
// At most this many buckets a spreading pass: their counts stay in a few
// cache lines.
constexpr int most_bucket_bits = 8;

// The bits the value needs (0 for 0).
int bit_width(std::uint64_t value)
{
    return value == 0 ? 0 : 64 - __builtin_clzll(value);
}

// Spreads the keys, largest first, into about one bucket a key by where
// they lie between their smallest and largest; buckets that still hold more
// than a short run are spread again by their own range. Each pass is linear
// and the keys of a dense tap, random or clustered ids alike, mostly land
// alone: the insertion sort that follows moves few. Comparison sorts lose
// to the branches a random order defeats; counting digit by digit from the
// lowest takes a pass per digit even where the keys spread in one.
void spread_descending(std::uint64_t* keys, std::size_t count, std::uint64_t* scratch)
{
    const auto [low, high] = std::minmax_element(keys, keys + count);
    const std::uint64_t largest = *high;
    const int range_bits = bit_width(largest - *low);
    if (range_bits == 0)
        return;
    const int bucket_bits = std::min({ range_bits, bit_width(count), most_bucket_bits });
    const int shift = range_bits - bucket_bits;
    const std::size_t buckets = std::size_t { 1 } << bucket_bits;
    std::array<std::uint32_t, (std::size_t { 1 } << most_bucket_bits) + 1> starts {};
    // By the distance from the largest: the largest keys come first.
    for (std::size_t i = 0; i < count; ++i)
        ++starts[((largest - keys[i]) >> shift) + 1];
    for (std::size_t b = 1; b <= buckets; ++b)
        starts[b] += starts[b - 1];
    std::array<std::uint32_t, (std::size_t { 1 } << most_bucket_bits) + 1> next = starts;
    for (std::size_t i = 0; i < count; ++i)
        scratch[next[(largest - keys[i]) >> shift]++] = keys[i];
    std::copy(scratch, scratch + count, keys);
    for (std::size_t b = 0; b < buckets; ++b) {
        const std::size_t size = starts[b + 1] - starts[b];
        if (size > short_run)
            spread_descending(keys + starts[b], size, scratch + starts[b]);
    }
}

void sort_descending(std::vector<std::uint64_t>& keys)
{
    std::vector<std::uint64_t> scratch(keys.size());
    spread_descending(keys.data(), keys.size(), scratch.data());
    // Every key is now within its short run of its place.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const std::uint64_t key = keys[i];
        std::size_t j = i;
        for (; j > 0 && keys[j - 1] < key; --j)
            keys[j] = keys[j - 1];
        keys[j] = key;
    }
}

} // namespace

std::vector<std::int64_t> topmost_ids(const std::vector<Ranked_hit>& hits, std::size_t kept)
{
    kept = std::min(kept, hits.size());
    // Draw order above id in one integer: one comparison, or one bucket, a
    // step.
    std::vector<std::uint64_t> keys;
    keys.reserve(hits.size());
    for (const auto& hit : hits)
        keys.push_back(
            std::uint64_t(std::uint32_t(hit.draw_order) ^ sign_flip) << 32 | (std::uint32_t(hit.id) ^ sign_flip));
    const auto last_kept = keys.begin() + static_cast<std::ptrdiff_t>(kept);
    if (kept >= spread_threshold) {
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
