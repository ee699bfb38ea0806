#pragma once

#include <atomic>
#include <memory>
#include <mutex>

namespace Vexa_runtimecore::Geometry {

class Spatial_reference;

// The standard equal-area systems of the shape-preserving area measure, one
// slot per zone, shared by every thread: a stream of polygons in one region
// builds one projection. A slot holds the system last built for its zone,
// on whichever geographic system its caller had.
class Equal_area_zone_cache
{
public:
    static constexpr int zone_count = 7;

    // The process's cache, made on first use. Never destroyed: worker
    // threads may still be measuring while the process exits.
    static Equal_area_zone_cache& instance();

    // The zone's system when it was built on gcs itself (the same
    // coordinate-system object, not merely an equal definition), else null.
    std::shared_ptr<Spatial_reference> find(int zone, const Spatial_reference& gcs);
    // Puts a system built outside the lock into the zone's slot, replacing
    // what was there; reference_gcs is the geographic system under it.
    void store(
        int zone, std::shared_ptr<Spatial_reference> reference, std::shared_ptr<Spatial_reference> reference_gcs);

    // Since the process started: lookups answered from a slot, and systems
    // stored.
    long long get_hit_count() const { return hits_.load(std::memory_order_relaxed); }
    long long get_build_count() const { return builds_.load(std::memory_order_relaxed); }

private:
    Equal_area_zone_cache() = default;

    struct Slot
    {
        std::shared_ptr<Spatial_reference> reference;
        std::shared_ptr<Spatial_reference> reference_gcs;
    };

    std::mutex mutex_;
    Slot slots_[zone_count];
    std::atomic<long long> hits_ { 0 };
    std::atomic<long long> builds_ { 0 };
};

} // namespace Vexa_runtimecore::Geometry
