/*
 * Hands out process-wide mutexes, each made on the heap by the first call of its accessor through
 * never_destroyed().
 */
#include "common/threads/process_locks.h"

namespace Vexa_runtimecore::Common {

namespace {

// Mutex type and instance number together pick the lock: <std::recursive_mutex, 0> and
// <std::mutex, 0> are two locks, but reusing a pair would make two accessors share one.
template <typename Mutex, int instance>
Mutex& never_destroyed()
{
    // Just the reference is static, so no mutex destructor runs at exit; concurrent first calls
    // wait for one initialisation.
    static Mutex& mutex = *new Mutex();
    return mutex;
}

} // namespace

std::recursive_mutex& ring_flags_mutex()
{
    return never_destroyed<std::recursive_mutex, 0>();
}

std::recursive_mutex& geometry_cache_mutex()
{
    return never_destroyed<std::recursive_mutex, 1>();
}

std::recursive_mutex& carto_operator_factory_mutex()
{
    return never_destroyed<std::recursive_mutex, 2>();
}

std::recursive_mutex& projection_recursive_mutex()
{
    return never_destroyed<std::recursive_mutex, 3>();
}

std::mutex& shader_manager_mutex()
{
    return never_destroyed<std::mutex, 0>();
}

std::mutex& text_cache_mutex_1()
{
    return never_destroyed<std::mutex, 1>();
}

std::mutex& text_cache_mutex_2()
{
    return never_destroyed<std::mutex, 2>();
}

std::mutex& projection_mutex()
{
    return never_destroyed<std::mutex, 3>();
}

std::mutex& curve_cache_mutex()
{
    return never_destroyed<std::mutex, 4>();
}

std::mutex& database_registry_mutex()
{
    return never_destroyed<std::mutex, 5>();
}

std::mutex& utm_grid_mutex()
{
    return never_destroyed<std::mutex, 6>();
}

} // namespace Vexa_runtimecore::Common
