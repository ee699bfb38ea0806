#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

struct pe_object;
struct pe_proj_properties;

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Polygon;

// One horizontal coordinate system of the process, shared by every spatial
// reference that uses it. It owns its engine object and computes what it
// derives from it once, on first use; the cache holds it only weakly.
class PE_coord_sys_value
{
public:
    // Takes ownership of a geographic or projected engine object.
    explicit PE_coord_sys_value(pe_object* coordsys);
    ~PE_coord_sys_value();
    PE_coord_sys_value(const PE_coord_sys_value&) = delete;
    PE_coord_sys_value& operator=(const PE_coord_sys_value&) = delete;

    const pe_object* get_pe_coordsys() const { return pe_coordsys_; }
    // 1 geographic, 2 projected, 0 anything else.
    int get_type() const;
    int get_wkid() const { return wkid_; }
    int get_latest_wkid();
    std::uint32_t get_text_hash() const { return text_hash_; }
    double get_units_per_degree();
    double get_units_per_meter();
    double get_default_xy_tolerance();
    double get_prime_meridian();
    Envelope_2D get_domain();
    // The projection's properties (extent, flags, centre); null for a
    // geographic system or a projection whose method gives none. Owned here.
    const pe_proj_properties* get_horizon_record(bool exact);
    bool is_pannable();
    // Where a projected system puts a pole it can show; NaN for a pole it
    // cannot and for any other system.
    Point_2D get_pole_coordinates(bool south);
    // The valid regions of a projected system, in its geographic system and
    // in its own units; empty for any other system or without a horizon.
    std::shared_ptr<const Polygon> get_gcs_horizon();
    std::shared_ptr<const Polygon> get_projected_horizon();
    // The geographic valid region as the clipping before projecting takes
    // it: an Envelope where the engine gives the region as a box, else the
    // polygon of get_gcs_horizon. Empty for any other system.
    std::shared_ptr<const Geometry> query_horizon_geometry();
    // Whether that region is the part to keep (set) or the part to cut
    // away (clear); known once the horizon is built.
    bool is_gcs_horizon_inclusive();

private:
    std::recursive_mutex mutex_;
    // Read on every creation of a spatial reference; atomics rather than
    // fields under the mutex, so warm creations on many threads do not queue.
    std::atomic<double> units_per_meter_ { 0 };
    std::atomic<double> units_per_degree_ { 0 };
    double prime_meridian_;
    std::atomic<double> default_xy_tolerance_ { 0 };
    pe_proj_properties* horizon_record_ = nullptr;
    std::shared_ptr<const Polygon> gcs_horizon_;
    std::shared_ptr<const Geometry> gcs_horizon_geometry_;
    bool gcs_horizon_inclusive_ = false;
    std::shared_ptr<const Polygon> projected_horizon_;
    Point_2D poles_[2];
    bool poles_found_ = false;
    std::uint32_t text_hash_ = 0;
    int wkid_ = 0;
    int latest_wkid_ = -1973;
    int pannable_ = -1;
    pe_object* pe_coordsys_;
};

// The counter of values destroyed since the last purge of the caches.
std::uint32_t expired_coord_sys_values();
std::uint32_t take_expired_coord_sys_values();
void forget_expired_coord_sys_value();

} // namespace Vexa_runtimecore::Geometry
