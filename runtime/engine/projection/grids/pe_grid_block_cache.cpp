#include "projection/grids/pe_grid_block_cache.h"

#include "projection/database/pe_lock_guard.h"
#include "projection/grids/pe_grid_io.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <sys/types.h>
#include <unistd.h>

namespace {

constexpr int block_shift = 12;
constexpr std::int64_t block_size = std::int64_t { 1 } << block_shift;
// 64 blocks of 4 KiB: 256 KiB a thread, room for a few rows of a large
// sub-grid on each side of the points being shifted.
constexpr std::size_t slot_count = 64;

struct Slot
{
    std::uint64_t id = 0; // 0: empty (ids start at 1)
    std::int64_t block = -1;
    std::int64_t valid = 0; // bytes the file held (the last block is short)
    unsigned char bytes[block_size];
};

struct Cache
{
    Slot slots[slot_count];
};

std::atomic<std::uint64_t> next_id { 1 };

Slot& slot_for(Cache& cache, std::uint64_t id, std::int64_t block)
{
    const std::uint64_t key = (id * 0x9e3779b97f4a7c15ull) ^ static_cast<std::uint64_t>(block);
    return cache.slots[key % slot_count];
}

// The block's bytes up to the file's end; a read error leaves nothing valid.
void fill(Slot& slot, std::FILE* file, std::uint64_t id, std::int64_t block, pe_lock* lock)
{
    slot.id = 0;
    std::int64_t done = 0;
    {
        Pe_lock_guard hold(lock);
        while (done < block_size) {
            const ssize_t got = pread(fileno(file), slot.bytes + done, static_cast<std::size_t>(block_size - done),
                static_cast<off_t>(block * block_size + done));
            if (got < 0)
                return;
            if (got == 0)
                break;
            done += got;
        }
    }
    slot.id = id;
    slot.block = block;
    slot.valid = done;
}

// The calling thread's cache, made on its first use; null without memory.
Cache* thread_cache()
{
    thread_local std::unique_ptr<Cache> cache(new (std::nothrow) Cache);
    return cache.get();
}

// The slot holding the block, read into it when missing.
Slot& slot_holding(Cache& cache, std::FILE* file, std::uint64_t id, std::int64_t block, pe_lock* lock)
{
    Slot& slot = slot_for(cache, id, block);
    if (slot.id != id || slot.block != block)
        fill(slot, file, id, block, lock);
    return slot;
}

} // namespace

std::uint64_t pe_grid_cache_id()
{
    return next_id.fetch_add(1, std::memory_order_relaxed);
}

const unsigned char* pe_grid_cached_bytes(
    std::FILE* file, std::uint64_t id, pe_lock* lock, std::int64_t offset, std::size_t size)
{
    Cache* cache = thread_cache();
    const std::int64_t within = offset & (block_size - 1);
    if (file == nullptr || offset < 0 || cache == nullptr || within + static_cast<std::int64_t>(size) > block_size)
        return nullptr;
    const Slot& slot = slot_holding(*cache, file, id, offset >> block_shift, lock);
    return slot.id == id && within + static_cast<std::int64_t>(size) <= slot.valid ? slot.bytes + within : nullptr;
}

bool pe_grid_cached_read(
    std::FILE* file, std::uint64_t id, pe_lock* lock, std::int64_t offset, void* buffer, std::size_t size)
{
    if (file == nullptr || offset < 0)
        return false;
    Cache* cache = thread_cache();
    // Without memory for a cache every read goes to the file.
    if (cache == nullptr) {
        Pe_lock_guard hold(lock);
        return pe_grid_read_at(file, offset, buffer, size);
    }
    auto* out = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        const std::int64_t block = offset >> block_shift;
        const std::int64_t within = offset & (block_size - 1);
        const Slot& slot = slot_holding(*cache, file, id, block, lock);
        const std::int64_t wanted = std::min<std::int64_t>(static_cast<std::int64_t>(size), block_size - within);
        if (slot.id != id || within + wanted > slot.valid)
            return false;
        std::memcpy(out, slot.bytes + within, static_cast<std::size_t>(wanted));
        out += wanted;
        offset += wanted;
        size -= static_cast<std::size_t>(wanted);
    }
    return true;
}
