#pragma once

#include <cstdint>
#include <string_view>

namespace Vexa_runtimecore::Map_renderer {

// The 32-bit FNV-1a hash of the text's bytes: the key of CIM symbol parts
// and of fonts.
std::uint32_t string_hash(std::string_view text);

} // namespace Vexa_runtimecore::Map_renderer
