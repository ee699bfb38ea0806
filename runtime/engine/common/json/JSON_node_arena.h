#pragma once

#include <atomic>
#include <cstddef>

namespace Vexa_runtimecore::Common {

// Memory for a tree being built from text. While an arena lives it is its
// thread's active one: the runs the builder makes (each the containers of a
// parent with their blocks, through allocate_storage) and the shared control
// blocks that own them (through a Node_allocator) are carved from large
// blocks in build order, instead of one heap allocation each.
//
// A block goes back to the heap when everything carved from it has been
// released, on whichever thread that happens, and the builder has moved on
// from it; a block partly released stays whole until then. Blocks are made
// of 4 KiB pages, each starting with a pointer to its block, which is how a
// control block finds its block again without storing anything itself.
class JSON_node_arena
{
public:
    class Block;
    template <typename T>
    class Node_allocator;

    JSON_node_arena();
    JSON_node_arena(const JSON_node_arena&) = delete;
    JSON_node_arena& operator=(const JSON_node_arena&) = delete;
    // Lets go of the current block and makes the previously active arena
    // active again.
    ~JSON_node_arena();

    // Room for a control block on the active arena's pages.
    static void* allocate_node(std::size_t bytes);
    static void deallocate_node(void* node) noexcept;

    // While a batch lives on a thread, the releases of arena memory made on
    // that thread are counted there and handed to their blocks in one step per
    // run of releases from the same block, when the run ends or the batch
    // does. Destroying a tree releases thousands of nodes of a block in a row.
    class Release_batch
    {
    public:
        Release_batch() noexcept;
        Release_batch(const Release_batch&) = delete;
        Release_batch& operator=(const Release_batch&) = delete;
        ~Release_batch();

    private:
        bool outermost_;
    };

    // Container storage: from the active arena when there is one and the
    // storage fits a page, from the heap otherwise. Either way the word
    // before the storage tells deallocate_storage where it came from.
    static void* allocate_storage(std::size_t bytes);
    static void deallocate_storage(void* storage) noexcept;

private:
    void* carve(std::size_t bytes);
    static void release(Block* block) noexcept;

    JSON_node_arena* previous_;
    Block* block_ = nullptr;
    std::size_t next_capacity_;
};

// Stateless, so a control block holds nothing more for it. Only the tree
// builder uses it, while its arena is active.
template <typename T>
class JSON_node_arena::Node_allocator
{
public:
    using value_type = T;

    Node_allocator() = default;
    template <typename U>
    Node_allocator(const Node_allocator<U>&)
    { }

    T* allocate(std::size_t count)
    {
        static_assert(alignof(T) <= 8, "pages are carved at 8-byte steps");
        return static_cast<T*>(allocate_node(count * sizeof(T)));
    }
    void deallocate(T* node, std::size_t) noexcept { deallocate_node(node); }

    template <typename U>
    bool operator==(const Node_allocator<U>&) const
    {
        return true;
    }
    template <typename U>
    bool operator!=(const Node_allocator<U>&) const
    {
        return false;
    }
};

} // namespace Vexa_runtimecore::Common
