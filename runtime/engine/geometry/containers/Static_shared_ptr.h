#pragma once

#include "geometry/containers/Static_allocator.h"
#include "geometry/containers/Static_allocator_storage.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace Vexa_runtimecore::Geometry {

// Room for a std::allocate_shared control block holding a T: the counts, the
// allocator and the object, with some slack for the library's layout.
template <typename T>
inline constexpr std::size_t static_shared_bytes = (sizeof(T) + 64 + 7) / 8 * 8;

// A shared T made inside the holder itself, for the length of one operation.
// Every copy of the pointer must be released before the holder goes: the
// control block and the object live in the holder's bytes.
template <typename T, std::size_t Bytes = static_shared_bytes<T>>
class Static_shared_ptr
{
public:
    template <typename... Args>
    explicit Static_shared_ptr(Args&&... args)
    {
        pointer_ = std::allocate_shared<T>(Static_allocator<T>(&area_), std::forward<Args>(args)...);
    }
    Static_shared_ptr(const Static_shared_ptr&) = delete;
    Static_shared_ptr& operator=(const Static_shared_ptr&) = delete;
    ~Static_shared_ptr() { pointer_.reset(); }

    T* get() const noexcept { return pointer_.get(); }
    T* operator->() const noexcept { return pointer_.get(); }
    const std::shared_ptr<T>& shared() const noexcept { return pointer_; }
    const Static_allocator_storage& storage() const noexcept { return area_; }

private:
    std::shared_ptr<T> pointer_;
    Static_allocator_area<Bytes> area_;
};

} // namespace Vexa_runtimecore::Geometry
