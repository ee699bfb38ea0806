#include "geometry/geodetic/area/Equal_area_zone_cache.h"

#include "geometry/spatial_reference/Spatial_reference.h"

#include <utility>

namespace Vexa_runtimecore::Geometry {

Equal_area_zone_cache& Equal_area_zone_cache::instance()
{
    static Equal_area_zone_cache& cache = *new Equal_area_zone_cache;
    return cache;
}

std::shared_ptr<Spatial_reference> Equal_area_zone_cache::find(int zone, const Spatial_reference& gcs)
{
    std::lock_guard<std::mutex> lock(mutex_);
    const Slot& slot = slots_[zone];
    if (slot.reference == nullptr || !slot.reference_gcs->same_coord_sys(gcs))
        return nullptr;
    hits_.fetch_add(1, std::memory_order_relaxed);
    return slot.reference;
}

void Equal_area_zone_cache::store(
    int zone, std::shared_ptr<Spatial_reference> reference, std::shared_ptr<Spatial_reference> reference_gcs)
{
    // The systems a slot replaces are released after the lock: freeing one
    // frees its engine objects, which need not hold up other threads.
    Slot replaced;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Slot& slot = slots_[zone];
        replaced = std::move(slot);
        slot.reference = std::move(reference);
        slot.reference_gcs = std::move(reference_gcs);
    }
    builds_.fetch_add(1, std::memory_order_relaxed);
}

} // namespace Vexa_runtimecore::Geometry
