#pragma once

#include "geometry/containers/Static_allocator.h"
#include "geometry/containers/Static_allocator_storage.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

// A shared pointer to an object its owner keeps (typically one on the
// stack), for operations that take shared objects. Releasing the last copy
// frees nothing, and the control block lives in the holder's own bytes, so
// making one allocates nothing. Every copy of the pointer must be released
// before the holder goes, and the holder must not outlive the object.
template <typename T>
class Unowned_shared_ptr
{
public:
    explicit Unowned_shared_ptr(T& object)
        : pointer_(&object, Null_deleter(), Static_allocator<T>(&area_))
    { }
    Unowned_shared_ptr(const Unowned_shared_ptr&) = delete;
    Unowned_shared_ptr& operator=(const Unowned_shared_ptr&) = delete;
    ~Unowned_shared_ptr() { pointer_.reset(); }

    T* get() const noexcept { return pointer_.get(); }
    T* operator->() const noexcept { return pointer_.get(); }
    const std::shared_ptr<T>& shared() const noexcept { return pointer_; }

private:
    struct Null_deleter
    {
        void operator()(T*) const noexcept { }
    };

    // Room for the control block of a pointer with a deleter and an
    // allocator: counts, pointer, allocator, with slack for the library.
    Static_allocator_area<64> area_;
    std::shared_ptr<T> pointer_;
};

} // namespace Vexa_runtimecore::Geometry
