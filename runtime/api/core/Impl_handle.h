#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

namespace VexaRuntimeQt {

// The shared implementation of a value class: every copy of a value refers to
// one implementation through a block {mutex, count}, and a value about to
// change copies the implementation first while others still share it
// (detach). T provides `T* clone() const` and a virtual destructor where
// subclasses are held. A handle over no implementation has no block.
//
// The count is touched only under the block's mutex, so copies may be made
// and dropped on any thread; the implementation itself is not guarded.
template <typename T>
class Impl_handle
{
public:
    Impl_handle() noexcept = default;
    // Takes ownership of the implementation, even when no block can be had.
    explicit Impl_handle(T* impl)
    {
        std::unique_ptr<T> owned(impl);
        if (owned)
            block_ = new Block;
        impl_ = owned.release();
    }
    Impl_handle(const Impl_handle& other) { share(other); }
    Impl_handle(Impl_handle&& other) noexcept
        : block_(other.block_)
        , impl_(other.impl_)
    {
        other.block_ = nullptr;
        other.impl_ = nullptr;
    }
    Impl_handle& operator=(const Impl_handle& other)
    {
        if (block_ != other.block_) {
            release();
            share(other);
        }
        return *this;
    }
    Impl_handle& operator=(Impl_handle&& other) noexcept
    {
        if (block_ != other.block_) {
            release();
            block_ = other.block_;
            impl_ = other.impl_;
            other.block_ = nullptr;
            other.impl_ = nullptr;
        }
        return *this;
    }
    ~Impl_handle() { release(); }

    T* get() const noexcept { return impl_; }
    T* operator->() const noexcept { return impl_; }
    bool is_null() const noexcept { return block_ == nullptr; }

    // How many values share the implementation (0 without one).
    int use_count() const
    {
        if (!block_)
            return 0;
        std::lock_guard<std::mutex> lock(block_->mutex);
        return block_->count;
    }

    // Copy-on-write: a shared implementation is cloned (under the lock, so no
    // release can delete it meanwhile) and this value goes on alone with the
    // copy; one held by this value only is changed in place.
    void detach()
    {
        if (!block_)
            return;
        std::unique_ptr<T> copy;
        {
            std::lock_guard<std::mutex> lock(block_->mutex);
            if (block_->count > 1)
                copy.reset(impl_->clone());
        }
        if (!copy)
            return;
        auto block = std::make_unique<Block>();
        release();
        block_ = block.release();
        impl_ = copy.release();
    }

    // Drops this value's reference; the last one deletes the implementation.
    void release() noexcept
    {
        if (!block_)
            return;
        bool last = false;
        {
            std::lock_guard<std::mutex> lock(block_->mutex);
            last = --block_->count == 0;
        }
        if (last) {
            delete impl_;
            delete block_;
        }
        block_ = nullptr;
        impl_ = nullptr;
    }

private:
    struct Block
    {
        std::mutex mutex;
        std::int32_t count = 1;
    };

    void share(const Impl_handle& other)
    {
        if (other.block_) {
            std::lock_guard<std::mutex> lock(other.block_->mutex);
            ++other.block_->count;
        }
        block_ = other.block_;
        impl_ = other.impl_;
    }

    Block* block_ = nullptr;
    T* impl_ = nullptr;
};

} // namespace VexaRuntimeQt
