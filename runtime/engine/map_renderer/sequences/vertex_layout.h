#pragma once

#include <array>

namespace Vexa_runtimecore::Map_renderer {

// One attribute of the 32-byte sequence vertex.
struct Vertex_layout_element
{
    int key;
    bool normalised;
    int components;
    const char* name;
    int offset;
};

inline constexpr int sequence_vertex_stride = 32;
inline constexpr int sequence_vertex_words = sequence_vertex_stride / 4;

// map x, y relative to the sequence origin; the offset from the map point in
// screen units; texture s, t; red, green, blue, alpha bytes; the pick id.
inline constexpr std::array<Vertex_layout_element, 5> vertex_layout { {
    { 0, false, 2, "mapcoor", 0 },
    { 2, false, 2, "vertex", 8 },
    { 1, false, 2, "tex_coord", 16 },
    { 5, false, 4, "color", 24 },
    { 6, false, 4, "id", 28 },
} };

} // namespace Vexa_runtimecore::Map_renderer
