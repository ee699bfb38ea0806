#pragma once

#include <cstdint>

namespace Vexa_runtimecore::Geocoding {

// A read-only array of values: 32-bit or 64-bit unsigned numbers, or UTF-16
// texts, delivered into the caller's value so that texts reuse its storage.
template <typename T>
class Const_array
{
public:
    virtual ~Const_array() = default;

    virtual std::uint32_t size() const = 0;
    // Throws std::out_of_range "Index is out of range" at or past size().
    virtual void get(std::uint32_t index, T& value) = 0;
};

} // namespace Vexa_runtimecore::Geocoding
