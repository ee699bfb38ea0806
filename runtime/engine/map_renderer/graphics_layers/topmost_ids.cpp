#include "map_renderer/graphics_layers/topmost_ids.h"

#include <algorithm>

namespace Vexa_runtimecore::Map_renderer {

std::vector<std::int64_t> topmost_ids(std::vector<Ranked_hit> hits, std::size_t kept)
{
    kept = std::min(kept, hits.size());
    const auto topmost = [](const Ranked_hit& a, const Ranked_hit& b) {
        return a.draw_order != b.draw_order ? a.draw_order > b.draw_order : a.id > b.id;
    };
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(kept), hits.end(), topmost);
    std::vector<std::int64_t> ids;
    ids.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i)
        ids.push_back(hits[i].id);
    return ids;
}

} // namespace Vexa_runtimecore::Map_renderer
