#include "geometry/index/Index_pool.h"

#include "geometry/errors/geometry_errors.h"

#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

using Storage = Block_array<std::int32_t>;

// One-block storages of the pools that ended on this thread, for the next
// pools to start from. The topology algorithms make and drop several pools
// per call; taking a 256 KiB block from the system and giving it back each
// time costs more than the whole call on a small shape. Plain thread-local
// values, so that a pool ending after the thread's objects (a thread-local
// or static one) still finds them; the owner frees the spares at the
// thread's end and closes the list.
constexpr int spare_limit = 8;
thread_local Storage* spares[spare_limit];
thread_local int spare_count = 0; // -1 once the thread's objects are gone

struct Spare_owner
{
    ~Spare_owner()
    {
        for (int i = 0; i < spare_count; ++i)
            delete spares[i];
        spare_count = -1;
    }
};

std::unique_ptr<Storage> take_spare()
{
    if (spare_count <= 0)
        return std::make_unique<Storage>(Index_pool::block_ints);
    return std::unique_ptr<Storage>(spares[--spare_count]);
}

void give_back(std::unique_ptr<Storage> storage)
{
    if (!storage || storage->size() != Index_pool::block_ints || spare_count < 0 || spare_count == spare_limit)
        return; // freed here
    thread_local Spare_owner owner;
    spares[spare_count++] = storage.release();
}

} // namespace

Index_pool::Index_pool(int field_count)
    : records_per_block_(block_ints / (field_count + 1))
    , field_count_(field_count)
    , stride_(field_count + 1)
{
    if (field_count < 1 || field_count >= block_ints)
        throw_invalid_argument();
}

void Index_pool::reserve(int n)
{
    make_storage();
    if (capacity_ < n)
        resize_for(n);
}

Index_pool::~Index_pool()
{
    give_back(std::move(storage_));
}

void Index_pool::release_storage()
{
    give_back(std::move(storage_));
    blocks_.clear();
    capacity_ = 0;
    reset_records();
}

void Index_pool::swap_storage(std::unique_ptr<Block_array<std::int32_t>> storage)
{
    if (storage.get() == storage_.get()) {
        storage.release(); // the pool's own storage: nothing to install
        return;
    }
    if (storage && storage->block_size() != block_ints)
        throw_invalid_argument();
    storage_ = std::move(storage);
    capacity_ = storage_ ? (storage_->size() / block_ints) * records_per_block_ : 0;
    refresh_blocks();
    reset_records();
}

void Index_pool::make_storage()
{
    if (!storage_) {
        storage_ = take_spare();
        refresh_blocks();
    }
}

void Index_pool::refresh_blocks()
{
    blocks_.clear();
    if (!storage_)
        return;
    Block_array<std::int32_t>& storage = *storage_;
    for (int b = 0, n = storage.blocks().size(); b < n; ++b)
        blocks_.push_back(&storage[b * block_ints]);
}

void Index_pool::grow()
{
    make_storage();
    // A third more, in whole blocks: the first growth gives one block.
    resize_for((4 * std::int64_t(capacity_) + 4) / 3);
}

void Index_pool::resize_for(std::int64_t records)
{
    // Counted in 64 bits so that a pool near 2^31 integers fails cleanly
    // instead of wrapping; the pool is unchanged then.
    const std::int64_t ints = (records / records_per_block_) * block_ints + (records % records_per_block_) * stride_;
    const std::int64_t whole = ((ints + block_ints - 1) / block_ints) * block_ints;
    if (whole > std::numeric_limits<std::int32_t>::max())
        throw_invalid_argument();
    if (whole != storage_->size()) {
        storage_->resize(int(whole), 0, false);
        refresh_blocks();
    }
    const int size = storage_->size();
    capacity_ = (size % block_ints) / stride_ + (size / block_ints) * records_per_block_;
}

void Index_pool::open_run()
{
    if (capacity_ == high_water_)
        grow();
    run_position_ = position_of(high_water_);
    const int block_start = run_position_ - run_position_ % block_ints;
    run_end_ = block_start + records_per_block_ * stride_;
}

int Index_pool::position_of(int index) const
{
    return (index / records_per_block_) * block_ints + (index % records_per_block_) * stride_;
}

void Index_pool::reset_records()
{
    free_head_ = -1;
    size_ = 0;
    high_water_ = 0;
    run_position_ = 0;
    run_end_ = 0;
}

} // namespace Vexa_runtimecore::Geometry
