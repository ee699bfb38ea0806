#pragma once

#include <shared_mutex>
#include <string>

// The projection engine's start for the spatial-reference side: the factory
// databases are opened once, under the cache mutex that also guards the
// coordinate-system caches and the data home. Cache hits read under a shared
// lock so that warm lookups from many threads do not queue behind each other;
// insertions, erasures and the start take it exclusively. Nothing taken under
// it takes it again.
namespace Vexa_runtimecore::Geometry {

std::shared_mutex& spatial_reference_cache_mutex();
void ensure_pe_initialized();
bool is_pe_initialized();
// The data folder of PEDATAHOME (read once; empty when unset or 256 bytes or
// longer), the same reading the engine's data-file search uses.
std::string get_pe_data_home();

} // namespace Vexa_runtimecore::Geometry
