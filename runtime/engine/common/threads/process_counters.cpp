/*
 * Holds the one definition of each process-wide atomic counter, with its starting value.
 */
#include "common/threads/process_counters.h"

namespace Vexa_runtimecore::Common {

std::atomic<std::int32_t> live_curve_count { 0 };
std::atomic<std::int32_t> graphic_id_counter { 1 };
std::atomic<std::int32_t> tile_cache_database_serial { 0 };

} // namespace Vexa_runtimecore::Common
