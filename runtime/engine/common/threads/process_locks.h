#pragma once

#include <mutex>

// Process-wide locks shared by several engine areas, created unlocked at first
// use and never destroyed (worker threads may hold them while the process
// exits). What each guards, and when it is taken, belongs to the area using it.
// The scheduler registry's lock is scheduler_registry_mutex()
// (Scheduler_registry.h).
namespace Vexa_runtimecore::Common {

// Ring-flag updates and flag comparisons of multipaths.
std::recursive_mutex& ring_flags_mutex();
// Installing cached envelopes, lengths and areas of multi-vertex geometries, and
// copying flags between geometries.
std::recursive_mutex& geometry_cache_mutex();
// First-use creation of the rasterizer's carto operator factory.
std::recursive_mutex& carto_operator_factory_mutex();
// The projection engine, re-entered from its own callbacks.
std::recursive_mutex& projection_recursive_mutex();

std::mutex& shader_manager_mutex();
// The two text-layout caches, one lock each.
std::mutex& text_cache_mutex_1();
std::mutex& text_cache_mutex_2();
std::mutex& projection_mutex();
// The projection engine's cache of curve data; trimmed against live_curve_count.
std::mutex& curve_cache_mutex();
// The registry of open geodatabase database objects.
std::mutex& database_registry_mutex();
// The UTM grid's zone polygons.
std::mutex& utm_grid_mutex();

} // namespace Vexa_runtimecore::Common
