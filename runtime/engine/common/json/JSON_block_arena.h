#pragma once

#include <cstddef>
#include <vector>

namespace Vexa_runtimecore::Common {

// The container blocks of one tree built from text, carved in build order
// from a few large chunks and freed together with the arena. The blocks are
// plain bytes (counts, kinds, numbers, text and the addresses of other
// blocks of the same arena), so the arena owns nothing else and no cycle of
// owners can form through it. Trees share it through shared pointers: the
// root and every container object made from one of its blocks.
class JSON_block_arena
{
public:
    JSON_block_arena() = default;
    JSON_block_arena(const JSON_block_arena&) = delete;
    JSON_block_arena& operator=(const JSON_block_arena&) = delete;
    ~JSON_block_arena();

    // Room for a block, 8-byte aligned and left as it is.
    char* allocate(std::size_t bytes);

private:
    // Chunks grow with the document, so a small tree holds little memory
    // and a large one few chunks; the largest stays below malloc's mmap
    // threshold, so chunks are reused from its heap.
    static constexpr std::size_t first_chunk = 1024;
    static constexpr std::size_t largest_chunk = std::size_t(1) << 16;

    char* allocate_chunk(std::size_t bytes);

    std::vector<char*> chunks_;
    char* next_ = nullptr;
    char* end_ = nullptr;
    std::size_t next_capacity_ = first_chunk;
};

} // namespace Vexa_runtimecore::Common
