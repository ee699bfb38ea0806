#pragma once

#include <atomic>
#include <cstdint>

namespace VexaRuntimeQt {

template <typename T>
class Impl_handle;

// The base of an implementation that Impl_handle shares: the count of the
// values holding it lives in the implementation itself, so a value costs one
// allocation, not two. A copy of an implementation (a clone) is held by no
// value yet.
class Shared_impl
{
protected:
    Shared_impl() noexcept = default;
    Shared_impl(const Shared_impl&) noexcept { }
    Shared_impl& operator=(const Shared_impl&) noexcept { return *this; }
    ~Shared_impl() = default;

private:
    template <typename T>
    friend class Impl_handle;

    mutable std::atomic<std::int32_t> shared_count_ { 0 };
};

} // namespace VexaRuntimeQt
