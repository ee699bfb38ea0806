/*
 * Reads the set-up state without locking and undoes a set-up under the lock.
 */
#include "projection/lists/pe_coef_setup.h"

int pe_coef_setup_state(const pe_coef_setup& setup)
{
    return setup.state.load(std::memory_order_acquire);
}

void pe_coef_setup_release(pe_coef_setup& setup, pe_coef_cleanup_hook cleanup)
{
    std::lock_guard<std::mutex> hold(setup.lock);
    // Runs in any state; after an earlier release the hook gets null.
    if (cleanup != nullptr)
        cleanup(setup.block);
    pe_coef_block_free(setup.block);
    setup.block = nullptr;
    setup.state.store(PE_COEF_NOT_RUN, std::memory_order_release);
}
