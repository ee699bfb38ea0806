#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Vexa_runtimecore::HAL {

// One attribute of a vertex layout. Semantic keys 0 to 4 are floats of
// `components` (0 position, 1 and 2 texture coordinates, 3 normal, 4 second
// position); 5 (colour) and 6 (third texture coordinate) are four unsigned
// bytes normalised to 0..1. Keys above 6 are not valid.
struct Vertex_element
{
    std::int32_t semantic_key = 0;
    // The vertex stream (buffer) that holds the attribute.
    std::uint8_t stream = 0;
    std::int32_t components = 0;
    // The attribute's name in the OpenGL ES program.
    std::string name;
    // Byte offset of the attribute inside one vertex.
    std::int32_t offset = 0;
};

// The byte size of one vertex, by stream.
using Vertex_strides = std::map<int, int>;

} // namespace Vexa_runtimecore::HAL
