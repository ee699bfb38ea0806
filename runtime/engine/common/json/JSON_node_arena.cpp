#include "common/json/JSON_node_arena.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace Vexa_runtimecore::Common {

namespace {

constexpr std::size_t page_size = 4096;
constexpr std::size_t first_block = 4096;
// Below malloc's mmap threshold, so blocks are reused from its heap.
constexpr std::size_t largest_block = std::size_t(1) << 16;
constexpr std::size_t word = 8;
// Storage larger than this goes to the heap: a carving never crosses a page.
constexpr std::size_t largest_carved_storage = 1024;
// Heap storage keeps the 16-byte alignment operator new gives.
constexpr std::size_t heap_prefix = 16;

std::size_t rounded(std::size_t bytes)
{
    return (bytes + word - 1) & ~(word - 1);
}

JSON_node_arena*& active_arena()
{
    thread_local JSON_node_arena* active = nullptr;
    return active;
}

// The releases counted by the release batch open on this thread.
struct Pending_releases
{
    bool batching = false;
    JSON_node_arena::Block* block = nullptr;
    std::ptrdiff_t count = 0;
};

Pending_releases& pending_releases()
{
    thread_local Pending_releases pending;
    return pending;
}

} // namespace

class JSON_node_arena::Block
{
public:
    static Block* create(std::size_t capacity)
    {
        void* const memory = std::aligned_alloc(page_size, capacity);
        if (memory == nullptr)
            throw std::bad_alloc();
        auto* const header = static_cast<Block**>(memory);
        Block* const block = new (header + 1) Block(capacity);
        *header = block;
        return block;
    }

    // The next bytes on the current page, or on a fresh one; nullptr when
    // the block is full.
    void* carve(std::size_t bytes)
    {
        const std::size_t on_page = used_ % page_size;
        if (on_page == 0 || on_page + bytes > page_size) {
            used_ += on_page == 0 ? 0 : page_size - on_page;
            if (used_ >= capacity_)
                return nullptr;
            *reinterpret_cast<Block**>(base() + used_) = this;
            used_ += word;
        }
        void* carved = base() + used_;
        used_ += bytes;
        ++carved_;
        return carved;
    }

    static Block* of_node(const void* node)
    {
        const auto page = reinterpret_cast<std::uintptr_t>(node) & ~(std::uintptr_t(page_size) - 1);
        return *reinterpret_cast<Block* const*>(page);
    }

    void release(std::ptrdiff_t count) noexcept { settle(-count); }
    void seal() noexcept { settle(carved_); }

private:
    explicit Block(std::size_t capacity)
        : used_(word + rounded(sizeof(Block)))
        , capacity_(capacity)
    { }
    char* base() { return reinterpret_cast<char*>(this) - word; }

    void settle(std::ptrdiff_t count) noexcept
    {
        if (balance_.fetch_add(count, std::memory_order_acq_rel) + count != 0)
            return;
        char* const memory = base();
        this->~Block();
        std::free(memory);
    }

    // Releases minus carvings until the seal, the carvings alive after it:
    // it comes to zero only after the seal, and only once.
    std::atomic<std::ptrdiff_t> balance_ { 0 };
    std::ptrdiff_t carved_ = 0;
    std::size_t used_;
    std::size_t capacity_;
};

JSON_node_arena::JSON_node_arena()
    : previous_(active_arena())
    , next_capacity_(first_block)
{
    active_arena() = this;
}

JSON_node_arena::~JSON_node_arena()
{
    active_arena() = previous_;
    if (block_ != nullptr)
        block_->seal();
}

void* JSON_node_arena::carve(std::size_t bytes)
{
    if (block_ != nullptr) {
        if (void* carved = block_->carve(bytes))
            return carved;
    }
    // Blocks grow with the document, so a small tree holds little memory
    // and a large one few blocks.
    Block* const fresh = Block::create(next_capacity_);
    next_capacity_ = std::min(next_capacity_ * 2, largest_block);
    if (block_ != nullptr)
        block_->seal();
    block_ = fresh;
    return block_->carve(bytes);
}

void* JSON_node_arena::allocate_node(std::size_t bytes)
{
    return active_arena()->carve(rounded(bytes));
}

void JSON_node_arena::deallocate_node(void* node) noexcept
{
    release(Block::of_node(node));
}

void JSON_node_arena::release(Block* block) noexcept
{
    Pending_releases& pending = pending_releases();
    if (!pending.batching) {
        block->release(1);
        return;
    }
    if (block != pending.block) {
        if (pending.block != nullptr)
            pending.block->release(pending.count);
        pending.block = block;
        pending.count = 0;
    }
    ++pending.count;
}

JSON_node_arena::Release_batch::Release_batch() noexcept
    : outermost_(!pending_releases().batching)
{
    pending_releases().batching = true;
}

JSON_node_arena::Release_batch::~Release_batch()
{
    if (!outermost_)
        return;
    Pending_releases& pending = pending_releases();
    if (pending.block != nullptr)
        pending.block->release(pending.count);
    pending = Pending_releases();
}

void* JSON_node_arena::allocate_storage(std::size_t bytes)
{
    JSON_node_arena* const arena = active_arena();
    if (arena != nullptr && bytes <= largest_carved_storage) {
        auto* const tagged = static_cast<Block**>(arena->carve(word + rounded(bytes)));
        *tagged = arena->block_;
        return tagged + 1;
    }
    auto* const memory = static_cast<char*>(::operator new(heap_prefix + bytes));
    auto* const storage = memory + heap_prefix;
    reinterpret_cast<Block**>(storage)[-1] = nullptr;
    return storage;
}

void JSON_node_arena::deallocate_storage(void* storage) noexcept
{
    Block* const block = static_cast<Block**>(storage)[-1];
    if (block != nullptr)
        release(block);
    else
        ::operator delete(static_cast<char*>(storage) - heap_prefix);
}

} // namespace Vexa_runtimecore::Common
