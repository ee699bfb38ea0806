#pragma once

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// Ranges longer than this get no cluster numbers: they are 16-bit.
constexpr std::int64_t max_cluster_range = 65535;

// The cluster number of every code unit of [first, last): a character (a
// surrogate pair is one) and the combining marks after it share one number,
// counted from 0. Empty when first > last or the range is longer than
// max_cluster_range; callers lay out lines, which are shorter.
std::vector<std::uint16_t> cluster_indices(const char16_t* first, const char16_t* last);

// Whether the code point joins the character before it into a cluster.
bool is_combining_mark(std::uint32_t code_point);

} // namespace Vexa_runtimecore::Map_renderer
