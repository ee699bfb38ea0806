#include "map_renderer/graphics_layers/topmost_ids.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

std::vector<std::int64_t> topmost_ids(std::vector<Ranked_hit> hits, std::size_t kept)
{
    kept = std::min(kept, hits.size());
    const auto topmost = [](const Ranked_hit& a, const Ranked_hit& b) {
        return a.draw_order != b.draw_order ? a.draw_order > b.draw_order : a.id > b.id;
    };
    // The kept ones found in linear time, then only they are sorted.
    const auto last_kept = hits.begin() + static_cast<std::ptrdiff_t>(kept);
    if (last_kept != hits.end())
        std::nth_element(hits.begin(), last_kept, hits.end(), topmost);
    std::sort(hits.begin(), last_kept, topmost);
    std::vector<std::int64_t> ids;
    ids.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i)
        ids.push_back(hits[i].id);
    return ids;
}

} // namespace Vexa_runtimecore::Map_renderer
