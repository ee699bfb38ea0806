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
};

namespace {

// The word before each record (and the block's own count) take as much as
// keeps records at the alignment pe_allocate gives.
constexpr std::size_t prefix = alignof(std::max_align_t);
static_assert(sizeof(pe_record_block*) <= prefix && sizeof(pe_record_block) <= prefix);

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

pe_record_block** owner_word(void* record)
{
    return reinterpret_cast<pe_record_block**>(static_cast<char*>(record) - prefix);
}

} // namespace

void* pe_record_memory(std::size_t size)
{
    auto* memory = static_cast<char*>(pe_allocate(prefix + size));
    if (memory == nullptr)
        return nullptr;
    new (memory) pe_record_block*(nullptr);
    return memory + prefix;
}

void pe_record_memory_release(void* record)
{
    if (record == nullptr)
        return;
    pe_record_block* block = *owner_word(record);
    if (block == nullptr) {
        pe_deallocate(static_cast<char*>(record) - prefix);
        return;
    }
    if (block->records.fetch_sub(1, std::memory_order_acq_rel) == 1)
        free_block(block);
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
    const int unplaced = reserve - placed_;
    if (block_->records.fetch_sub(unplaced, std::memory_order_acq_rel) == unplaced)
        free_block(block_);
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
        void* memory = capacity == block_size ? spare_blocks().take() : nullptr;
        if (memory == nullptr)
            memory = pe_allocate(capacity);
        if (memory == nullptr)
            return nullptr;
        block_ = new (memory) pe_record_block { { reserve } };
        placed_ = 0;
        used_ = prefix;
        capacity_ = capacity;
    }
    char* record = reinterpret_cast<char*>(block_) + used_ + prefix;
    new (record - prefix) pe_record_block*(block_);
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
