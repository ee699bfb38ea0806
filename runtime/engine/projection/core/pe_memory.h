#pragma once

#include <cstddef>

// All memory of the projection engine comes from pe_allocate and returns
// through pe_deallocate, so a host could route it; this system leaves both
// on malloc and free.
void* pe_allocate(std::size_t size);
void pe_deallocate(void* pointer);

// The working tables a projection or transformation set-up keeps: three
// owned arrays and a fourth word that is not owned.
struct pe_coef_block
{
    void* first;
    void* second;
    void* third;
    void* fourth;
};

pe_coef_block* pe_coef_block_new();
void pe_coef_block_free(pe_coef_block* block);
void pe_coef_block_set_first(pe_coef_block* block, void* array);
void pe_coef_block_set_third(pe_coef_block* block, void* array);
