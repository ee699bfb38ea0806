#include "projection/core/pe_record_memory.h"

#include "projection/core/pe_memory.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <new>

struct pe_record_block
{
    std::atomic<int> records;
    // Set when the placer leaves the block: how many records it placed and
    // how many bytes from the block's start they fill.
    int placed;
    std::size_t used;
};

namespace {

// The word before each record (and the block's own header) take as much as
// keeps records at the alignment pe_allocate gives. The word holds the
// record's distance from its block's start (0: alone) rather than the
// block's address, so a block copied byte for byte is right as it stands.
constexpr std::size_t prefix = alignof(std::max_align_t);
static_assert(sizeof(std::ptrdiff_t) <= prefix && sizeof(pe_record_block) <= prefix);

// Room for a transformation and all its parts as the factory builds them,
// so that most copies take one block.
constexpr std::size_t block_size = 8192;

// More records than any block can hold.
constexpr int reserve = 1 << 30;

// Emptied blocks kept for the next records placed, up to a bound: a list
// of transformations is copied and freed whole, and handing its blocks back
// to the C library would have it trim and fault the same pages in again on
// the next list.
class Spare_blocks
{
public:
    void* take()
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (count_ == 0)
            return nullptr;
        return blocks_[--count_];
    }

    // False when the store is full.
    bool keep(void* block)
    {
        const std::lock_guard<std::mutex> hold(lock_);
        if (count_ == kept_max)
            return false;
        blocks_[count_++] = block;
        return true;
    }

private:
    static constexpr std::size_t kept_max = 256;
    std::mutex lock_;
    void* blocks_[kept_max] = {};
    std::size_t count_ = 0;
};

Spare_blocks& spare_blocks()
{
    // Records may be released while the process exits.
    static Spare_blocks& spare = *new Spare_blocks;
    return spare;
}

void free_block(pe_record_block* block)
{
    block->~pe_record_block();
    if (!spare_blocks().keep(block))
        pe_deallocate(block);
}

pe_record_block* owner_of(const void* record)
{
    const std::ptrdiff_t distance = *reinterpret_cast<const std::ptrdiff_t*>(static_cast<const char*>(record) - prefix);
    return distance == 0
        ? nullptr
        : reinterpret_cast<pe_record_block*>(const_cast<char*>(static_cast<const char*>(record) - distance));
}

void release_all(pe_record_block* block, int count)
{
    if (block->records.fetch_sub(count, std::memory_order_acq_rel) == count)
        free_block(block);
}

// A batch's releases not yet given to their block: placed records are
// mostly released in runs from one block.
struct Pending_releases
{
    pe_record_block* block = nullptr;
    int count = 0;
    int depth = 0;

    void flush()
    {
        if (block == nullptr)
            return;
        pe_record_block* given = block;
        block = nullptr;
        release_all(given, count);
    }
};

thread_local Pending_releases pending;

void* new_block(std::size_t capacity)
{
    void* memory = capacity == block_size ? spare_blocks().take() : nullptr;
    return memory != nullptr ? memory : pe_allocate(capacity);
}

} // namespace

void* pe_record_memory(std::size_t size)
{
    auto* memory = static_cast<char*>(pe_allocate(prefix + size));
    if (memory == nullptr)
        return nullptr;
    new (memory) std::ptrdiff_t(0);
    return memory + prefix;
}

void pe_record_memory_release(void* record)
{
    if (record == nullptr)
        return;
    pe_record_block* block = owner_of(record);
    if (block == nullptr) {
        pe_deallocate(static_cast<char*>(record) - prefix);
        return;
    }
    if (pending.depth == 0) {
        release_all(block, 1);
        return;
    }
    if (block != pending.block) {
        pending.flush();
        pending.block = block;
        pending.count = 0;
    }
    ++pending.count;
}

void pe_record_memory_release_many(void* record, int count)
{
    release_all(owner_of(record), count);
}

pe_record_release_batch::pe_record_release_batch()
{
    ++pending.depth;
}

pe_record_release_batch::~pe_record_release_batch()
{
    if (--pending.depth == 0)
        pending.flush();
}

const pe_record_block* pe_record_block_of(const void* record)
{
    return owner_of(record);
}

int pe_record_block_records(const pe_record_block* block)
{
    return block->placed;
}

void* pe_record_block_duplicate(const void* record, const void* kept, std::size_t kept_size)
{
    const pe_record_block* source = pe_record_block_of(record);
    if (source == nullptr)
        return nullptr;
    const std::size_t capacity = std::max(block_size, source->used);
    auto* memory = static_cast<char*>(new_block(capacity));
    if (memory == nullptr)
        return nullptr;
    const auto* from = reinterpret_cast<const char*>(source);
    const std::size_t kept_at = static_cast<std::size_t>(static_cast<const char*>(kept) - from);
    const std::size_t rest_at = kept_at + kept_size;
    std::memcpy(memory + prefix, from + prefix, kept_at - prefix);
    std::memcpy(memory + rest_at, from + rest_at, source->used - rest_at);
    new (memory) pe_record_block { { source->placed }, source->placed, source->used };
    return memory + (static_cast<const char*>(record) - from);
}

void pe_record_block_discard(void* record)
{
    free_block(owner_of(record));
}

pe_record_placer::~pe_record_placer()
{
    settle();
}

// A block in use counts its records from a reserve no release can bring
// to zero, so that placing needs no atomic step per record (each would wait
// for the copies' stores): the count is settled once, when the block is
// left, and from then on the last record to go frees it.
void pe_record_placer::settle()
{
    if (block_ == nullptr)
        return;
    block_->placed = placed_;
    block_->used = used_;
    release_all(block_, reserve - placed_);
    block_ = nullptr;
}

void* pe_record_placer::place(std::size_t size)
{
    const std::size_t needed = prefix + (size + prefix - 1) / prefix * prefix;
    if (block_ == nullptr || used_ + needed > capacity_) {
        // The full block is left to its records: once they have all gone it
        // goes too, so it is never touched again from here.
        settle();
        const std::size_t capacity = std::max(block_size, prefix + needed);
        void* memory = new_block(capacity);
        if (memory == nullptr)
            return nullptr;
        block_ = new (memory) pe_record_block { { reserve }, 0, 0 };
        placed_ = 0;
        used_ = prefix;
        capacity_ = capacity;
    }
    char* record = reinterpret_cast<char*>(block_) + used_ + prefix;
    new (record - prefix) std::ptrdiff_t(static_cast<std::ptrdiff_t>(used_ + prefix));
    ++placed_;
    used_ += needed;
    return record;
}

void* pe_record_placer::place_copy(const void* source, std::size_t size)
{
    void* record = place(size);
    if (record != nullptr)
        std::memcpy(record, source, size);
    return record;
}
