#pragma once

#include <array>
#include <cstdint>

namespace Vexa_runtimecore::Geodatabase {

// A GUID as its 16 bytes in stored order; text forms never reorder them.
using Guid = std::array<std::uint8_t, 16>;

} // namespace Vexa_runtimecore::Geodatabase
