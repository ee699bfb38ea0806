#pragma once

#include "geometry/base/Point_2D.h"

#include <cstdint>
#include <vector>

namespace Vexa_runtimecore::Map_renderer {

// A sequence's vertices: 8 words each in the sequence vertex layout, map
// coordinates relative to the origin, and the index list when indexed.
struct Vertex_store
{
    bool indexed = false;
    Geometry::Point_2D origin;
    std::vector<std::uint32_t> words;
    std::vector<std::uint32_t> indices;

    int vertex_bytes() const { return static_cast<int>(words.size() * 4); }
    int index_bytes() const { return static_cast<int>(indices.size() * 4); }
    int vertex_count() const { return static_cast<int>(words.size() / 8); }
};

} // namespace Vexa_runtimecore::Map_renderer
