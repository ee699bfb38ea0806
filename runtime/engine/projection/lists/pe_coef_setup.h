#pragma once

#include "projection/core/pe_memory.h"
#include "projection/lists/pe_method_hooks.h"

#include <atomic>
#include <cstdint>
#include <mutex>

// The coefficient block a transformation's method prepares, and its set-up
// state:
//   0  not run (after construction, clone or release)
//   1  block ready
//   2  the method needs no set-up
//  -1  the block could not be allocated
//  other  the set-up function's own result; -2 is final like -1, any other
//         value lets a later call try again.
//
// One transformation is shared by many threads: the set-up runs under the
// lock, once, and its block is complete before the state says so (release
// store, acquire load), so no thread ever works with a half-made block. The
// block is given back only when the transformation is freed.
struct pe_coef_setup
{
    pe_coef_block* block;
    std::atomic<std::int32_t> state;
    std::mutex lock;
};

constexpr int PE_COEF_NOT_RUN = 0;
constexpr int PE_COEF_READY = 1;
constexpr int PE_COEF_NOT_NEEDED = 2;
constexpr int PE_COEF_NO_MEMORY = -1;
constexpr int PE_COEF_FAILED = -2;

// The current state, read so that a ready block is seen whole.
int pe_coef_setup_state(const pe_coef_setup& setup);

// 1 when the block is ready or not needed, 0 when the set-up failed. The
// first caller in state 0 (or a retryable state) runs `fill(block)` on a
// new zeroed block while later callers wait; without `has_fill` the method
// has no set-up (state 2). A result of 1 keeps the block; any
// other is the new state and the block is freed.
template <class Fill>
int pe_coef_setup_run(pe_coef_setup& setup, bool has_fill, Fill fill)
{
    int state = pe_coef_setup_state(setup);
    if (state == PE_COEF_READY || state == PE_COEF_NOT_NEEDED)
        return 1;
    if (state == PE_COEF_NO_MEMORY || state == PE_COEF_FAILED)
        return 0;
    std::lock_guard<std::mutex> hold(setup.lock);
    state = setup.state.load(std::memory_order_relaxed);
    if (state == PE_COEF_READY || state == PE_COEF_NOT_NEEDED)
        return 1;
    if (state == PE_COEF_NO_MEMORY || state == PE_COEF_FAILED)
        return 0;
    if (!has_fill) {
        setup.state.store(PE_COEF_NOT_NEEDED, std::memory_order_release);
        return 1;
    }
    pe_coef_block* block = pe_coef_block_new();
    if (block == nullptr) {
        setup.state.store(PE_COEF_NO_MEMORY, std::memory_order_release);
        return 0;
    }
    state = fill(block);
    if (state == PE_COEF_READY)
        setup.block = block;
    else
        pe_coef_block_free(block);
    setup.state.store(state, std::memory_order_release);
    return state == PE_COEF_READY ? 1 : 0;
}

// Calls the clean-up (when there is one) with the block, frees the block and
// returns to state 0. Only for the owner, when no other thread uses the
// transformation: its free does it.
void pe_coef_setup_release(pe_coef_setup& setup, pe_coef_cleanup_hook cleanup);
