#pragma once

#include "geometry/storage/Attribute_stream_typed.h"

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// Signed bytes: path and segment flags of the multipath layer.
class Attribute_stream_of_int_8 final : public Attribute_stream_typed<std::int8_t, Attribute_stream_of_int_8>
{
public:
    // count elements, not initialised; a negative count throws Invalid_argument.
    explicit Attribute_stream_of_int_8(int count = 0);
    Attribute_stream_of_int_8(int count, std::int8_t value);
    Attribute_stream_of_int_8(const Attribute_stream_of_int_8& other);
    // The first min(max_size, size) elements of other.
    Attribute_stream_of_int_8(const Attribute_stream_of_int_8& other, int max_size);

    // Relaxed atomic access to one byte, for flags that a reader of a const
    // geometry may rewrite while other readers test their other bits (the
    // ring orientation cached beside the closed mark). No range checks.
    std::int8_t read_shared(int index) const noexcept
    {
        return __atomic_load_n(&get_block_array()[index], __ATOMIC_RELAXED);
    }
    void write_shared(int index, std::int8_t value) noexcept
    {
        __atomic_store_n(&impl().array()[index], value, __ATOMIC_RELAXED);
    }
};

} // namespace Vexa_runtimecore::Geometry
