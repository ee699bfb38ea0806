#include "map_renderer/graphics_layers/topmost_ids.h"

#include <algorithm>
#include <functional>

namespace Vexa_runtimecore::Map_renderer {

namespace {

// Signed values moved to unsigned ones of the same order.
constexpr std::uint32_t sign_flip = 0x80000000u;

} // namespace

std::vector<std::int64_t> topmost_ids(const std::vector<Ranked_hit>& hits, std::size_t kept)
{
    kept = std::min(kept, hits.size());
    // Draw order above id in one integer: a tap sorts its hundred hits by
    // plain comparisons, not by a two-field comparator.
    std::vector<std::uint64_t> keys;
    keys.reserve(hits.size());
    for (const auto& hit : hits)
        keys.push_back(std::uint64_t(std::uint32_t(hit.draw_order) ^ sign_flip) << 32
            | (std::uint32_t(hit.id) ^ sign_flip));
    // The kept ones found in linear time, then only they are sorted.
    const auto last_kept = keys.begin() + static_cast<std::ptrdiff_t>(kept);
    if (last_kept != keys.end())
        std::nth_element(keys.begin(), last_kept, keys.end(), std::greater<>());
    std::sort(keys.begin(), last_kept, std::greater<>());
    std::vector<std::int64_t> ids;
    ids.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i)
        ids.push_back(static_cast<std::int32_t>(std::uint32_t(keys[i]) ^ sign_flip));
    return ids;
}

} // namespace Vexa_runtimecore::Map_renderer
