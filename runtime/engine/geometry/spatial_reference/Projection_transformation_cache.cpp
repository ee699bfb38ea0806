/*
 * Stores transformations by key in a map and tracks their age in a fixed ring, where next_ marks
 * the slot to fill next. Neither lookup nor add locks, so a caller holds mutex() across a lookup
 * and the add that depends on it.
 */
#include "geometry/spatial_reference/Projection_transformation_cache.h"

#include "geometry/spatial_reference/pe_initialization.h"

namespace Vexa_runtimecore::Geometry {

Projection_transformation_cache& Projection_transformation_cache::instance()
{
    ensure_pe_initialized();
    // Transformations hold spatial references whose values may die on any
    // thread up to exit: the cache is never destroyed.
    static Projection_transformation_cache& cache = *new Projection_transformation_cache;
    return cache;
}

std::shared_ptr<Projection_transformation> Projection_transformation_cache::lookup(const Key& key) const
{
    auto found = map_.find(key);
    return found != map_.end() ? found->second : nullptr;
}

void Projection_transformation_cache::add(const Key& key, std::shared_ptr<Projection_transformation> value)
{
    // Once ten keys are in, next_ has come round to 0, the oldest: the eleventh add erases that
    // key from the map and reuses its slot.
    Key& slot = ring_[static_cast<std::size_t>(next_)];
    if (slot != nullptr) {
        map_.erase(slot);
        slot = nullptr;
    }
    auto found = map_.find(key);
    if (found != map_.end()) {
        found->second = std::move(value);
        return;
    }
    map_.emplace(key, std::move(value));
    slot = key;
    next_ = (next_ + 1) % slots;
}

void Projection_transformation_cache::clear()
{
    map_.clear();
    ring_.fill(nullptr);
    next_ = 0;
}

} // namespace Vexa_runtimecore::Geometry
