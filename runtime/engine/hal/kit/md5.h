#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Vexa_runtimecore::Kit {

// The MD5 digest of RFC 1321.
std::array<std::uint8_t, 16> md5(const void* bytes, std::size_t length);

} // namespace Vexa_runtimecore::Kit
