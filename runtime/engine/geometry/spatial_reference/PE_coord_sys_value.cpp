/*
 * Derives units, tolerance, domain, poles and horizons from one engine coordinate system and keeps
 * each result for later calls. Most getters follow one pattern: look for a kept value, compute
 * without holding the lock, then store under it, so two threads may at worst do the same work
 * twice. The unit factors and the tolerance use atomics instead, with 0 as "not computed". The
 * horizon getters build on the projection's property record and on the unit factors. Destroying a
 * value raises a process-wide counter.
 */
#include "geometry/spatial_reference/PE_coord_sys_value.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"
#include "geometry/model/Envelope.h"
#include "geometry/multi_vertex/Multi_vertex_geometry_impl.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/spatial_reference/horizon_polygons.h"
#include "geometry/spatial_reference/pe_coordsys_code.h"
#include "geometry/spatial_reference/pe_object_helpers.h"
#include "projection/curves/geodesic.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_projcs.h"
#include "projection/projecting/pe_horizon.h"
#include "projection/projecting/pe_projcs_points.h"
#include "projection/projecting/pe_projcs_setup.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace Vexa_runtimecore::Geometry {

namespace {

// Relaxed access is enough throughout, as the count guards no other data.
std::atomic<std::uint32_t>& expired_counter()
{
    static std::atomic<std::uint32_t> counter { 0 };
    return counter;
}

// A projected system yields the geographic system it is built on; anything else yields null, which
// the callers check for.
const pe_geogcs* geographic_system_of(const pe_object* object)
{
    if (pe_object_is(object, PE_TYPE_GEOGCS))
        return static_cast<const pe_geogcs*>(object);
    if (pe_object_is(object, PE_TYPE_PROJCS))
        return static_cast<const pe_projcs*>(object)->geogcs;
    return nullptr;
}

// Radians per angular unit of the geographic system; 0 without a unit.
double radians_per_unit(const pe_geogcs* geogcs)
{
    if (geogcs == nullptr || !pe_object_is(geogcs->angunit, PE_TYPE_ANGUNIT))
        return 0;
    return geogcs->angunit->factor;
}

} // namespace

// NaN marks the prime meridian as not computed, because 0 is a valid longitude. For the poles it
// is also the final answer when a pole cannot be shown.
PE_coord_sys_value::PE_coord_sys_value(pe_object* coordsys)
    : prime_meridian_(std::numeric_limits<double>::quiet_NaN())
    , poles_ { { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN() },
        { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN() } }
    , pe_coordsys_(coordsys)
{
    char text[PE_BUFFER_MAX];
    text_hash_ = static_cast<std::uint32_t>(hash_text(coordsys_to_text(coordsys, text)));
    wkid_ = pe_object_get_code(coordsys);
}

PE_coord_sys_value::~PE_coord_sys_value()
{
    if (horizon_record_ != nullptr)
        pe_projcs_properties_free(horizon_record_);
    release_coordsys(pe_coordsys_);
    expired_counter().fetch_add(1, std::memory_order_relaxed);
}

int PE_coord_sys_value::get_type() const
{
    if (pe_object_is(pe_coordsys_, PE_TYPE_GEOGCS))
        return 1;
    if (pe_object_is(pe_coordsys_, PE_TYPE_PROJCS))
        return 2;
    return 0;
}

int PE_coord_sys_value::get_latest_wkid()
{
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        // -1973 means not looked up yet.
        if (latest_wkid_ != -1973)
            return latest_wkid_;
    }
    int latest = pe_factory_latest_code(static_cast<int>(pe_coordsys_->kind), wkid_);
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    latest_wkid_ = latest;
    return latest;
}

double PE_coord_sys_value::get_units_per_degree()
{
    if (double known = units_per_degree_.load(std::memory_order_acquire); known != 0)
        return known;
    double k = radians_per_unit(geographic_system_of(pe_coordsys_));
    double value = 1;
    if (k != 0) {
        // A degree has k = pi/180 and gives 1; a gradian has k = pi/200 and gives 200/180, about
        // 1.111. Without a unit the value stays 1.
        value = pi / (k * 180);
        // Degrees read from text come within rounding of exactly one.
        if (std::fabs(value - 1) < 1e-10)
            value = 1;
    }
    units_per_degree_.store(value, std::memory_order_release);
    return value;
}

double PE_coord_sys_value::get_units_per_meter()
{
    // The 0 for a system that is not projected is returned before the cache is consulted and is
    // never stored, since a stored 0 means "not computed".
    if (get_type() != 2)
        return 0;
    if (double known = units_per_meter_.load(std::memory_order_acquire); known != 0)
        return known;
    const pe_unit* unit = static_cast<const pe_projcs*>(pe_coordsys_)->linunit;
    // The factor is metres per unit, so a foot of 0.3048 m gives about 3.2808; a missing unit
    // counts as the metre.
    double value = pe_object_is(unit, PE_TYPE_LINUNIT) ? 1 / unit->factor : 1;
    units_per_meter_.store(value, std::memory_order_release);
    return value;
}

double PE_coord_sys_value::get_default_xy_tolerance()
{
    if (double known = default_xy_tolerance_.load(std::memory_order_acquire); known != 0)
        return known;
    double tolerance;
    if (get_type() == 2) {
        // One millimetre in the system's own units: 0.001 for metres, about 0.00328 for feet.
        tolerance = 0.001 * get_units_per_meter();
    } else {
        const pe_geogcs* geogcs = geographic_system_of(pe_coordsys_);
        // Without a spheroid a unit sphere stands in, on which the distance 0.001 is an angle of
        // 0.001 radians.
        double a = 1;
        double f = 0;
        if (geogcs != nullptr && geogcs->datum != nullptr && geogcs->datum->spheroid != nullptr) {
            a = geogcs->datum->spheroid->axis;
            f = geogcs->datum->spheroid->flattening;
        }
        double lon = 0;
        double lat = 0;
        // One millimetre east along the equator.
        geodesic_direct(a, (2 - f) * f, 0, 0, 0.001, pi / 2, &lon, &lat);
        double k = radians_per_unit(geogcs);
        // The geodesic's end point is in radians; dividing by k turns it into the system's unit.
        // With an axis of 6378137 m the angle is about 1.57e-10 radians, or 9e-9 degrees.
        tolerance = std::sqrt(lon * lon + lat * lat) / (k != 0 ? k : 1);
    }
    default_xy_tolerance_.store(tolerance, std::memory_order_release);
    return tolerance;
}

double PE_coord_sys_value::get_prime_meridian()
{
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (!std::isnan(prime_meridian_))
            return prime_meridian_;
    }
    const pe_geogcs* geogcs = geographic_system_of(pe_coordsys_);
    // The engine keeps the prime meridian in degrees.
    double value
        = geogcs != nullptr && geogcs->primem != nullptr ? geogcs->primem->longitude * get_units_per_degree() : 0;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    prime_meridian_ = value;
    return value;
}

// Throws for a value that is neither geographic nor projected.
Envelope_2D PE_coord_sys_value::get_domain()
{
    switch (get_type()) {
    case 1: {
        // 400 degrees each way, expressed in the system's unit: -400 to 400 for degrees, about
        // -444.4 to 444.4 for gradians.
        double c = 400 * get_units_per_degree();
        return Envelope_2D(-c, -c, c, c);
    }
    case 2: {
        // Held while the record is read, as another thread could otherwise replace and free it.
        // get_horizon_record locks again, which the recursive mutex allows.
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        const pe_proj_properties* record = get_horizon_record(true);
        // Returned as constructed when there is no record or one of its limits is NaN.
        Envelope_2D domain;
        if (record != nullptr && !std::isnan(record->xmin) && !std::isnan(record->ymin) && !std::isnan(record->xmax)
            && !std::isnan(record->ymax))
            domain.set_coords(record->xmin, record->ymin, record->xmax, record->ymax);
        return domain;
    }
    default:
        throw_internal_error();
    }
}

// The returned pointer is valid only until a later call replaces the record, so a caller that must
// keep reading it holds the lock.
const pe_proj_properties* PE_coord_sys_value::get_horizon_record(bool exact)
{
    if (get_type() != 2)
        return nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        // A record with the extent serves both kinds of request; one without it serves only
        // callers that did not ask for exact.
        bool kept_exact = horizon_record_ != nullptr && (horizon_record_->flags & PE_PROPERTIES_EXTENT) != 0;
        if (horizon_record_ != nullptr && (kept_exact || !exact))
            return horizon_record_;
    }
    pe_proj_properties* record
        = pe_projcs_properties(static_cast<pe_projcs*>(const_cast<pe_object*>(pe_coordsys_)), exact ? 1 : 0);
    // When the engine gives no record, the one already kept, if there is one, stays and is
    // returned.
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (record != nullptr) {
        // Callers may still read the old record on this thread through the
        // recursive lock; it is freed only once it is replaced.
        if (horizon_record_ != nullptr)
            pe_projcs_properties_free(horizon_record_);
        horizon_record_ = record;
    }
    return horizon_record_;
}

bool PE_coord_sys_value::is_pannable()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // -1 is undecided, 0 no, 1 yes. Geographic systems are always pannable; others depend on bit
    // 16 of the record's flags, read under the lock so the record cannot be freed in between.
    if (pannable_ < 0) {
        if (get_type() == 1) {
            pannable_ = 1;
        } else {
            const pe_proj_properties* record = get_horizon_record(false);
            pannable_ = record != nullptr && (record->flags & (1u << 16)) != 0 ? 1 : 0;
        }
    }
    return pannable_ == 1;
}

Point_2D PE_coord_sys_value::get_pole_coordinates(bool south)
{
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        // For a system that is not projected this returns the NaN set by the constructor.
        if (poles_found_ || get_type() != 2)
            return poles_[south ? 1 : 0];
    }
    const double u = get_units_per_degree();
    // Longitude and latitude pairs, north pole first, in the system's angular unit: 90 and -90 for
    // degrees, 100 and -100 for gradians. The engine call overwrites them with projected
    // coordinates.
    double points[] = { 0, 90 * u, 0, -90 * u };
    pe_projcs_forward_points(static_cast<pe_projcs*>(pe_coordsys_), 2, points);
    const pe_proj_properties* record = get_horizon_record(false);
    const std::uint32_t poles = record != nullptr ? record->flags & 0xFF : 0;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Checked again, since another thread may have finished while this one was projecting.
    if (!poles_found_) {
        // Only the poles the projection shows as points; the others stay NaN.
        if ((poles & 0x03) != 0)
            poles_[0] = { points[0], points[1] };
        if ((poles & 0x30) != 0)
            poles_[1] = { points[2], points[3] };
        poles_found_ = true;
    }
    return poles_[south ? 1 : 0];
}

std::shared_ptr<const Polygon> PE_coord_sys_value::get_gcs_horizon()
{
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (gcs_horizon_ != nullptr)
            return gcs_horizon_;
    }
    // The empty polygon is made anew for each call and not kept.
    if (get_type() != 2)
        return std::make_shared<Polygon>();
    const pe_proj_properties* record = get_horizon_record(false);
    const bool merge_rings = record != nullptr && (record->flags & 0x8000u) != 0;
    // The array is owned here and must outlive the reads of its first entry below; it is freed
    // once the polygon, the box and the inclusive flag are taken.
    pe_horizon* horizon = pe_projcs_horizon_gcs(static_cast<const pe_projcs*>(pe_coordsys_));
    std::shared_ptr<const Polygon> polygon = gcs_horizon_polygon(horizon, get_units_per_degree(), merge_rings);
    const bool has_entries = horizon != nullptr && horizon[0].count > 0;
    const bool inclusive = has_entries && horizon[0].inclusive > 0;
    std::shared_ptr<const Geometry> geometry = polygon;
    if (has_entries && horizon[0].kind == PE_HORIZON_ENVELOPE) {
        // The box itself: the clipping before projecting treats a box (and
        // the band that stands for a world-wide one) apart from rings.
        Envelope_2D box;
        polygon->query_envelope_2D(box);
        geometry = std::make_shared<Envelope>(box);
    }
    pe_horizon_array_free(horizon);
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The three fields are stored together by the first thread to arrive, so polygon, geometry and
    // flag come from the same run; a later thread drops its own results and returns the kept
    // polygon.
    if (gcs_horizon_ == nullptr) {
        gcs_horizon_ = std::move(polygon);
        gcs_horizon_geometry_ = std::move(geometry);
        gcs_horizon_inclusive_ = inclusive;
    }
    return gcs_horizon_;
}

std::shared_ptr<const Geometry> PE_coord_sys_value::query_horizon_geometry()
{
    // Called before locking because it fills gcs_horizon_geometry_. For a system that is not
    // projected that field stays null, and the empty polygon is returned.
    std::shared_ptr<const Polygon> polygon = get_gcs_horizon();
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (gcs_horizon_geometry_ != nullptr)
        return gcs_horizon_geometry_;
    return polygon;
}

bool PE_coord_sys_value::is_gcs_horizon_inclusive()
{
    // Called only to have the flag set; without a projected system the flag stays false.
    get_gcs_horizon();
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return gcs_horizon_inclusive_;
}

namespace {

// Every point a projected run brings is tested against the projected
// horizon: a raster and a segment tree, built before the polygon is shared
// (readers never build them), answer in about constant time where walking a
// densified outline would take thousands of edges per point. Cells decide
// only beyond 1 m of the outline; nearer, the exact test runs.
void accelerate_for_points(Polygon& polygon, double units_per_meter)
{
    // An outline of up to 19 points gets neither structure and is walked directly.
    if (polygon.get_point_count() < 20)
        return;
    Multi_vertex_geometry_impl& impl = *polygon.get_impl();
    impl.build_raster_accelerator(units_per_meter, 1);
    impl.build_segment_quad_tree();
}

} // namespace

std::shared_ptr<const Polygon> PE_coord_sys_value::get_projected_horizon()
{
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (projected_horizon_ != nullptr)
            return projected_horizon_;
    }
    if (get_type() != 2)
        return std::make_shared<Polygon>();
    pe_horizon* horizon = pe_projcs_horizon_pcs(static_cast<const pe_projcs*>(pe_coordsys_));
    const pe_proj_properties* record = get_horizon_record(false);
    // Straight edges of a curved outline are split every 100 km.
    const bool densify = record != nullptr && (record->flags & 0x800) != 0;
    // The step is in the system's own units: 100000 for metres, about 328084 for feet. Zero is
    // passed when the flag is clear.
    std::shared_ptr<Polygon> polygon = projected_horizon_polygon(horizon, densify ? 100000 * get_units_per_meter() : 0);
    pe_horizon_array_free(horizon);
    // Done while the polygon is still private to this thread and not const; once stored it is
    // shared as const.
    accelerate_for_points(*polygon, get_units_per_meter());
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (projected_horizon_ == nullptr)
        projected_horizon_ = std::move(polygon);
    return projected_horizon_;
}

std::uint32_t expired_coord_sys_values()
{
    return expired_counter().load(std::memory_order_relaxed);
}

// Reads and clears in one atomic step, so a value destroyed at the same moment is counted either
// now or next time, never lost.
std::uint32_t take_expired_coord_sys_values()
{
    return expired_counter().exchange(0, std::memory_order_relaxed);
}

// Takes back one counted destruction. The count is unsigned, so a call without one to take back
// would wrap 0 to 4294967295.
void forget_expired_coord_sys_value()
{
    expired_counter().fetch_sub(1, std::memory_order_relaxed);
}

} // namespace Vexa_runtimecore::Geometry
