#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

struct Ranked_hit
{
    std::int32_t draw_order;
    // Graphic ids are 32-bit: both fit one 64-bit sort key.
    std::int32_t id;
};

// The ids of the first `kept` hits in topmost order: higher draw order
// first, then higher id. Only those are sorted.
std::vector<std::int64_t> topmost_ids(const std::vector<Ranked_hit>& hits, std::size_t kept);

} // namespace Vexa_runtimecore::Map_renderer
