#pragma once

#include <atomic>
#include <cstdint>

// Process-wide counters, changed from any thread by atomic fetch-and-add only
// and never reset while the process runs. Constant-initialised: nothing runs
// for them at load.
namespace Vexa_runtimecore::Common {

// Curve segments alive (elliptic arcs and cubic Béziers); 0 at load. The
// projection engine trims its curve cache against it.
extern std::atomic<std::int32_t> live_curve_count;
// The next graphic id, unique across every graphics layer; 1 at load.
extern std::atomic<std::int32_t> graphic_id_counter;
// The next serial number of a tile-cache database object; 0 at load.
extern std::atomic<std::int32_t> tile_cache_database_serial;

} // namespace Vexa_runtimecore::Common
