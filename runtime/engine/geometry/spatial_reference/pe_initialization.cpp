/*
 * Opens the projection databases once per process and owns the mutex shared with the caches. The
 * flag is read without a lock on the fast path and tested again under it.
 */
#include "geometry/spatial_reference/pe_initialization.h"

#include "projection/database/pe_data_files.h"
#include "projection/database/pe_database.h"

#include <atomic>

namespace Vexa_runtimecore::Geometry {

namespace {

std::atomic<bool>& initialized_flag()
{
    static std::atomic<bool> flag { false };
    return flag;
}

} // namespace

std::shared_mutex& spatial_reference_cache_mutex()
{
    // Destructors of values on worker threads may still take it at exit.
    static std::shared_mutex& mutex = *new std::shared_mutex;
    return mutex;
}

// The caller must not hold the cache mutex, in shared mode either, because it is not recursive.
void ensure_pe_initialized()
{
    if (initialized_flag().load(std::memory_order_acquire))
        return;
    std::lock_guard<std::shared_mutex> lock(spatial_reference_cache_mutex());
    if (initialized_flag().load(std::memory_order_relaxed))
        return;
    if (!pe_database_initialized())
        pe_database_init();
    // Set last, so a thread that reads true also sees the opened databases.
    initialized_flag().store(true, std::memory_order_release);
}

bool is_pe_initialized()
{
    return initialized_flag().load(std::memory_order_acquire);
}

std::string get_pe_data_home()
{
    char buffer[256];
    return pe_data_home(buffer);
}

} // namespace Vexa_runtimecore::Geometry
