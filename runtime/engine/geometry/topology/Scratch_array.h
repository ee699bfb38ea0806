#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace Vexa_runtimecore::Geometry {

// A grow-only buffer of plain values that are written before they are read:
// unlike a std::vector resized to the same length, growing it neither
// fills the new elements with zeros nor copies the old ones over, which for
// the per-call scratch of a sort over every vertex cost more than the
// sort's own passes.
template <typename T>
class Scratch_array
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>, "plain values only");

public:
    // Room for n elements; what was in the buffer is lost when it grows.
    T* reserve(std::size_t n)
    {
        if (n > capacity_) {
            values_.reset(new T[n]);
            capacity_ = n;
        }
        return values_.get();
    }

private:
    std::unique_ptr<T[]> values_;
    std::size_t capacity_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
