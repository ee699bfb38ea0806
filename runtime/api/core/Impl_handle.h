#pragma once

#include "core/Shared_impl.h"

#include <atomic>
#include <cstdint>

namespace VexaRuntimeQt {

// The shared implementation of a value class: every copy of a value refers to
// one implementation, which counts its values (T derives from Shared_impl),
// and a value about to change copies the implementation first while others
// still share it (detach). T provides `T* clone() const` and a virtual
// destructor where subclasses are held.
//
// The count is atomic, so copies may be made and dropped on any thread
// without a lock; the implementation itself is not guarded. A value alone
// with its implementation changes it in place after one load of the count:
// no other value can appear meanwhile, as only this value could be copied.
template <typename T>
class Impl_handle
{
public:
    Impl_handle() noexcept = default;
    // Takes ownership of the implementation, which no other handle holds.
    explicit Impl_handle(T* impl) noexcept
        : impl_(impl)
    {
        if (impl_)
            count().store(1, std::memory_order_relaxed);
    }
    Impl_handle(const Impl_handle& other) noexcept
        : impl_(other.impl_)
    {
        if (impl_)
            count().fetch_add(1, std::memory_order_relaxed);
    }
    Impl_handle(Impl_handle&& other) noexcept
        : impl_(other.impl_)
    {
        other.impl_ = nullptr;
    }
    Impl_handle& operator=(const Impl_handle& other) noexcept
    {
        if (impl_ != other.impl_) {
            Impl_handle copy(other);
            release();
            impl_ = copy.impl_;
            copy.impl_ = nullptr;
        }
        return *this;
    }
    Impl_handle& operator=(Impl_handle&& other) noexcept
    {
        if (impl_ != other.impl_) {
            release();
            impl_ = other.impl_;
            other.impl_ = nullptr;
        }
        return *this;
    }
    ~Impl_handle() { release(); }

    T* get() const noexcept { return impl_; }
    T* operator->() const noexcept { return impl_; }
    bool is_null() const noexcept { return impl_ == nullptr; }

    // How many values share the implementation (0 without one).
    int use_count() const noexcept { return impl_ ? count().load(std::memory_order_acquire) : 0; }

    // Copy-on-write: a shared implementation is cloned and this value goes on
    // alone with the copy; one held by this value only is changed in place.
    // The acquire load orders this value's changes after every read that the
    // values which shared it made before they let go.
    void detach()
    {
        if (!impl_ || count().load(std::memory_order_acquire) == 1)
            return;
        Impl_handle copy(impl_->clone());
        *this = std::move(copy);
    }

    // Drops this value's reference; the last one deletes the implementation.
    // A value alone with it (the usual end of a changed value) deletes it
    // after a load, without the locked decrement.
    void release() noexcept
    {
        if (!impl_)
            return;
        if (count().load(std::memory_order_acquire) == 1 || count().fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete impl_;
        impl_ = nullptr;
    }

private:
    std::atomic<std::int32_t>& count() const noexcept { return static_cast<const Shared_impl*>(impl_)->shared_count_; }

    T* impl_ = nullptr;
};

} // namespace VexaRuntimeQt
