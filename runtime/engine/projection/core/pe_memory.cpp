/*
 * Allocates and frees the engine's memory and manages the coefficient block, which owns its first
 * three arrays.
 */
#include "projection/core/pe_memory.h"

#include <cstdlib>
#include <cstring>

void* pe_allocate(std::size_t size)
{
    return std::malloc(size);
}

void pe_deallocate(void* pointer)
{
    std::free(pointer);
}

pe_coef_block* pe_coef_block_new()
{
    auto* block = static_cast<pe_coef_block*>(pe_allocate(sizeof(pe_coef_block)));
    // Zeroing lets pe_coef_block_free and the setters run on a block whose arrays were never set.
    if (block != nullptr)
        std::memset(block, 0, sizeof(pe_coef_block));
    return block;
}

void pe_coef_block_free(pe_coef_block* block)
{
    if (block == nullptr)
        return;
    pe_deallocate(block->first);
    pe_deallocate(block->second);
    pe_deallocate(block->third);
    pe_deallocate(block);
}

// Takes ownership of the array and frees the one held before, so the two must differ. With a null
// block nothing is taken and the caller still owns the array.
void pe_coef_block_set_first(pe_coef_block* block, void* array)
{
    if (block == nullptr)
        return;
    pe_deallocate(block->first);
    block->first = array;
}

void pe_coef_block_set_third(pe_coef_block* block, void* array)
{
    if (block == nullptr)
        return;
    pe_deallocate(block->third);
    block->third = array;
}
