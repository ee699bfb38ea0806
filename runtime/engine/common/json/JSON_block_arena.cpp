#include "common/json/JSON_block_arena.h"

#include <algorithm>
#include <new>

namespace Vexa_runtimecore::Common {

namespace {

constexpr std::size_t rounded(std::size_t bytes)
{
    return (bytes + 7) & ~std::size_t(7);
}

} // namespace

JSON_block_arena::~JSON_block_arena()
{
    for (char* chunk : chunks_)
        ::operator delete(chunk);
}

char* JSON_block_arena::allocate_chunk(std::size_t bytes)
{
    chunks_.reserve(chunks_.size() + 1);
    auto* const chunk = static_cast<char*>(::operator new(bytes));
    chunks_.push_back(chunk);
    return chunk;
}

char* JSON_block_arena::allocate(std::size_t bytes)
{
    bytes = rounded(bytes);
    if (static_cast<std::size_t>(end_ - next_) >= bytes) {
        char* const block = next_;
        next_ += bytes;
        return block;
    }
    // A block larger than a quarter of the next chunk gets a chunk of its
    // own, leaving the current one in use: at most a quarter is left unused
    // at the end of any chunk.
    if (bytes > next_capacity_ / 4)
        return allocate_chunk(bytes);
    char* const chunk = allocate_chunk(next_capacity_);
    end_ = chunk + next_capacity_;
    next_capacity_ = std::min(next_capacity_ * 2, largest_chunk);
    next_ = chunk + bytes;
    return chunk;
}

} // namespace Vexa_runtimecore::Common
