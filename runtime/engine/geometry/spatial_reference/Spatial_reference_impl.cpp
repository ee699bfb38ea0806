/*
 * Implements spatial references over shared coordinate-system values. The factories fill in units,
 * precision, requested codes and values, then compute the hash last; a reference without a
 * coordinate-system value is a local one. Most queries pass to the value or read the engine object
 * it holds, and the equality tests compare value pointers instead of contents. The geographic
 * system is built on first request and kept under the mutex. The extent and spheroid queries work
 * from the engine's geographic system found inside the coordinate system.
 */
#include "geometry/spatial_reference/Spatial_reference_impl.h"

#include "geometry/errors/Bad_allocation.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/math/math_constants.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/spatial_reference/PE_coord_sys_value.h"
#include "geometry/spatial_reference/PE_vertical_coord_sys_value.h"
#include "geometry/spatial_reference/Unit.h"
#include "geometry/spatial_reference/coord_sys_cache.h"
#include "geometry/spatial_reference/coordinate_system_text.h"
#include "geometry/spatial_reference/default_precision.h"
#include "geometry/spatial_reference/pe_object_helpers.h"
#include "projection/objects/pe_coordsys.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_hvcoordsys.h"
#include "projection/objects/pe_kind_ops.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_projcs.h"
#include "projection/objects/pe_vertcs.h"
#include "projection/projecting/pe_projcs_points.h"

#include <cmath>

namespace Vexa_runtimecore::Geometry {

namespace {

// The kind's clone routine from the engine's kind table; null for anything
// that is not a live engine object.
pe_object* clone_through_kind_table(const pe_object* object)
{
    // The mask ~0 accepts every object type, so only the check for a valid object remains.
    if (!pe_object_is(object, ~0))
        return nullptr;
    const pe_kind_ops_row* row = pe_kind_ops(static_cast<int>(object->kind));
    return row != nullptr && row->clone != nullptr ? row->clone(object) : nullptr;
}

// Returns the object itself if geographic, or the base system inside a projected one. The pointer
// is borrowed and lives only as long as the object passed in.
const pe_geogcs* reference_geographic_system_of(const pe_object* object)
{
    if (pe_object_is(object, PE_TYPE_GEOGCS))
        return static_cast<const pe_geogcs*>(object);
    if (pe_object_is(object, PE_TYPE_PROJCS))
        return static_cast<const pe_projcs*>(object)->geogcs;
    return nullptr;
}

} // namespace

// A null value gives a null result. The vertical value is optional; without one vertical_unit_
// stays unset. The mode goes to the choice of default precision.
std::shared_ptr<Spatial_reference> Spatial_reference_impl::create_from_values(std::shared_ptr<PE_coord_sys_value> value,
    std::shared_ptr<PE_vertical_coord_sys_value> vertical, int mode, int requested_wkid, int requested_vcs_wkid)
{
    if (value == nullptr)
        return nullptr;
    auto sr = std::make_shared<Spatial_reference_impl>();
    sr->unit_ = Unit::create_for_coordinate_system(value->get_pe_coordsys());
    if (vertical != nullptr)
        sr->vertical_unit_ = Unit::create_for_vertical_coordinate_system(vertical->get_pe_vertcs());
    sr->precision_ = default_precision(*value, vertical.get(), mode);
    sr->requested_wkid_ = requested_wkid;
    sr->requested_vcs_wkid_ = requested_vcs_wkid;
    // The values are moved only now, because the units and the precision above still read them.
    sr->coord_sys_ = std::move(value);
    sr->vertical_coord_sys_ = std::move(vertical);
    // Must follow the assignments above, since the hash is taken from the members.
    sr->update_hash();
    return sr;
}

// With use_cache the reference shares its value with others of the same system. Without it the
// value wraps a private clone, and since equality compares value pointers, the result does not
// equal a reference built separately from the same engine object. The vertical system comes from
// the cache functions in both cases.
std::shared_ptr<Spatial_reference> Spatial_reference_impl::create_from_pe(
    const pe_object* coordsys, const pe_vertcs* vertcs, int mode, bool use_cache)
{
    if (coordsys == nullptr)
        throw_invalid_argument("!PE_coord_sys");
    std::shared_ptr<PE_coord_sys_value> value;
    if (use_cache) {
        value = Vexa_runtimecore::Geometry::get_coord_sys_value(coordsys);
    } else {
        pe_object* clone = pe_coordsys_clone(coordsys);
        if (clone == nullptr)
            throw Bad_allocation();
        value = std::make_shared<PE_coord_sys_value>(clone);
    }
    std::shared_ptr<PE_vertical_coord_sys_value> vertical;
    if (vertcs != nullptr)
        vertical = Vexa_runtimecore::Geometry::get_vertical_coord_sys_value(vertcs);
    // Both codes are read before the values are moved into the call below.
    int wkid = value->get_wkid();
    int vcs_wkid = vertical != nullptr ? vertical->get_vcs_wkid() : 0;
    return create_from_values(std::move(value), std::move(vertical), mode, wkid, vcs_wkid);
}

// Shares the values of the other reference, so same_coord_sys holds between the two, while equals
// also depends on the precision. The stored geographic system is not carried over, because get_gcs
// builds it with the precision mode of its own reference.
std::shared_ptr<Spatial_reference> Spatial_reference_impl::create_with_precision(
    const Spatial_reference_impl& other, const Spatial_reference_precision& precision)
{
    auto sr = std::make_shared<Spatial_reference_impl>();
    sr->coord_sys_ = other.coord_sys_;
    sr->vertical_coord_sys_ = other.vertical_coord_sys_;
    sr->unit_ = other.unit_;
    sr->vertical_unit_ = other.vertical_unit_;
    sr->requested_wkid_ = other.requested_wkid_;
    sr->requested_vcs_wkid_ = other.requested_vcs_wkid_;
    sr->precision_ = precision;
    sr->update_hash();
    return sr;
}

// Leaving coord_sys_ null is what makes the system local; the unit must be set before the
// precision and the hash, which both read it.
std::shared_ptr<Spatial_reference> Spatial_reference_impl::create_local_impl(const std::shared_ptr<Unit>& unit)
{
    auto sr = std::make_shared<Spatial_reference_impl>();
    sr->unit_ = unit != nullptr ? unit : Unit::create(9001);
    sr->precision_ = local_precision(*sr->unit_);
    sr->update_hash();
    return sr;
}

// The precision is left out, so references differing only in precision share a hash and must be
// told apart by equality.
void Spatial_reference_impl::update_hash()
{
    if (coord_sys_ == nullptr) {
        hash_ = static_cast<std::uint32_t>(unit_->get_hash());
        return;
    }
    std::uint32_t h = coord_sys_->get_text_hash();
    // Mixes the two hashes in an order-dependent way, with 32-bit wrap-around. A horizontal hash
    // of 1 and a vertical hash of 2 give 2 + 0x9E3779B9 + 64 + 0 = 0x9E3779FB.
    if (vertical_coord_sys_ != nullptr)
        h = vertical_coord_sys_->get_text_hash() + 0x9E3779B9u + (h << 6) + (h >> 2);
    hash_ = h;
}

int Spatial_reference_impl::get_coordinate_system_type() const
{
    return coord_sys_ != nullptr ? coord_sys_->get_type() : local;
}

// Zero stands for no code: a local system reports it here and in get_latest_wkid, and the vertical
// getters report it when there is no vertical system.
int Spatial_reference_impl::get_wkid() const
{
    return coord_sys_ != nullptr ? coord_sys_->get_wkid() : 0;
}

int Spatial_reference_impl::get_latest_wkid() const
{
    return coord_sys_ != nullptr ? coord_sys_->get_latest_wkid() : 0;
}

int Spatial_reference_impl::get_vcs_wkid() const
{
    return vertical_coord_sys_ != nullptr ? vertical_coord_sys_->get_vcs_wkid() : 0;
}

int Spatial_reference_impl::get_latest_vcs_wkid() const
{
    return vertical_coord_sys_ != nullptr ? vertical_coord_sys_->get_latest_vcs_wkid() : 0;
}

std::string Spatial_reference_impl::get_text(int verbosity) const
{
    // Checked before anything else, so a bad verbosity throws for a local system too, which
    // otherwise gives an empty text.
    if (verbosity < -1 || verbosity > 1)
        throw_invalid_argument("verbosity");
    if (coord_sys_ == nullptr)
        return {};
    if (vertical_coord_sys_ == nullptr)
        return coordinate_system_text(coord_sys_->get_pe_coordsys(), verbosity);
    return compound_coordinate_system_text(
        coord_sys_->get_pe_coordsys(), vertical_coord_sys_->get_pe_vertcs(), verbosity);
}

// A geographic system is its own answer, a projected one gives its base system with the same
// vertical system, and a local one throws. Repeated calls on a projected system return the same
// object.
std::shared_ptr<Spatial_reference> Spatial_reference_impl::get_gcs() const
{
    switch (get_coordinate_system_type()) {
    case geographic:
        // Requires that a shared_ptr owns this object, as it does after make_shared in the
        // factories. The cast only removes the const that shared_from_this adds in a const method.
        return std::const_pointer_cast<Spatial_reference>(shared_from_this());
    case projected:
        break;
    default:
        throw_invalid_call();
    }
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        if (gcs_ != nullptr)
            return gcs_;
    }
    // Built without holding mutex_, so the cache functions and the engine do not run under this
    // object's lock. Two threads may therefore both get this far.
    const pe_geogcs* geogcs = reference_geographic_system_of(coord_sys_->get_pe_coordsys());
    if (geogcs == nullptr)
        throw_internal_error();
    const pe_vertcs* vertcs = vertical_coord_sys_ != nullptr ? vertical_coord_sys_->get_pe_vertcs() : nullptr;
    std::shared_ptr<Spatial_reference> gcs = create_from_pe(geogcs, vertcs, precision_.precision, true);
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The first thread to arrive keeps its result; a later one drops its own and returns the
    // stored one, so gcs_ never changes once set.
    if (gcs_ == nullptr)
        gcs_ = std::move(gcs);
    return gcs_;
}

bool Spatial_reference_impl::is_pannable() const
{
    return coord_sys_ != nullptr && coord_sys_->is_pannable();
}

Envelope_2D Spatial_reference_impl::get_pannable_extent() const
{
    if (get_coordinate_system_type() == local || !is_pannable())
        throw_invalid_argument("get_coordinate_system_type() == Spatial_reference::local || !is_pannable");
    const pe_geogcs* geogcs = reference_geographic_system_of(coord_sys_->get_pe_coordsys());
    // k is radians per angular unit, or 1 if the system has no valid one. For degrees k is pi /
    // 180, so the extent below becomes -180, -90, 180, 90.
    double k = geogcs != nullptr && pe_object_is(geogcs->angunit, PE_TYPE_ANGUNIT) ? geogcs->angunit->factor : 1;
    if (get_coordinate_system_type() == projected)
        return projected_pannable_extent(k);
    return Envelope_2D(-pi / k, -pi / (2 * k), pi / k, pi / (2 * k));
}

// Panning wraps at the meridian opposite the centre, so the width is twice
// the distance from the false easting to where that meridian lands.
Envelope_2D Spatial_reference_impl::projected_pannable_extent(double radians_per_unit) const
{
    // The const is cast away to suit the projecting call below. The static cast relies on the
    // caller having checked that the system is projected.
    auto* projcs = static_cast<pe_projcs*>(const_cast<pe_object*>(coord_sys_->get_pe_coordsys()));
    const pe_proj_properties* record = coord_sys_->get_horizon_record(false);
    const double centre = record != nullptr ? record->value : 0;
    // One x, y pair in the units of the geographic system, at latitude 0 and half a turn east of
    // the centre. The next call overwrites it with the projected point. With a centre of 0 in
    // degrees it starts as 180, 0.
    double antimeridian[] = { centre + pi / radians_per_unit, 0 };
    pe_projcs_forward_points(projcs, 1, antimeridian);
    const double x0 = projcs->parameters[0] != nullptr ? pe_parameter_value(projcs->parameters[0]) : 0;
    // Half the width of the extent. For a spherical Mercator on the WGS 84 major axis with no
    // false easting, x0 is 0 and w about 20037508.34, so x runs from -20037508.34 to 20037508.34.
    const double w = std::fabs(antimeridian[0] - x0);
    Envelope_2D horizon;
    get_projected_horizon()->query_envelope_2D(horizon);
    Envelope_2D extent;
    // If the meridian does not project to a number, or the horizon has no area to give the y
    // range, the result stays the default envelope.
    if (!std::isnan(w) && !horizon.is_empty())
        extent.set_coords(x0 - w, horizon.ymin, x0 + w, horizon.ymax);
    return extent;
}

// A local system has no horizon; the caller gets a new empty polygon instead of null and need not
// test for it.
std::shared_ptr<const Polygon> Spatial_reference_impl::get_gcs_horizon() const
{
    return coord_sys_ != nullptr ? coord_sys_->get_gcs_horizon() : std::make_shared<Polygon>();
}

void Spatial_reference_impl::query_horizon(std::shared_ptr<const Geometry>& horizon) const
{
    if (coord_sys_ != nullptr)
        horizon = coord_sys_->query_horizon_geometry();
    else
        horizon = std::make_shared<Polygon>();
}

std::shared_ptr<const Polygon> Spatial_reference_impl::get_projected_horizon() const
{
    return coord_sys_ != nullptr ? coord_sys_->get_projected_horizon() : std::make_shared<Polygon>();
}

// A projected system answers with its value's domain. A geographic one uses the pannable extent
// and so throws if it is not pannable; a local one always throws.
Envelope_2D Spatial_reference_impl::get_valid_extent() const
{
    switch (get_coordinate_system_type()) {
    case local:
        throw_invalid_argument("Cannot use with the local coordinate system");
    case projected:
        return coord_sys_->get_domain();
    default:
        return get_pannable_extent();
    }
}

// Values are compared by address, which works because references to one system normally share a
// value from the cache. The precision must match as well.
bool Spatial_reference_impl::equals(const Spatial_reference& other) const
{
    if (this == &other)
        return true;
    auto* impl = dynamic_cast<const Spatial_reference_impl*>(&other);
    // A projection whose method gives no extent leaves the false origin NaN;
    // such a system must still equal itself.
    if (impl == nullptr || coord_sys_ != impl->coord_sys_ || vertical_coord_sys_ != impl->vertical_coord_sys_
        || !precision_.same_as(impl->precision_))
        return false;
    // Both values are the same here. If they are null, both systems are local and only their units
    // can differ.
    return coord_sys_ != nullptr || unit_->equals(*impl->unit_);
}

// Two local systems count as the same whatever their units, since both values are null.
// Projection_transformation_impl therefore checks for local systems before it relies on this.
bool Spatial_reference_impl::same_coord_sys(const Spatial_reference& other) const
{
    auto* impl = dynamic_cast<const Spatial_reference_impl*>(&other);
    return impl != nullptr && coord_sys_ == impl->coord_sys_;
}

// Two references without a vertical system count as having the same one.
bool Spatial_reference_impl::same_vertical_coord_sys(const Spatial_reference& other) const
{
    auto* impl = dynamic_cast<const Spatial_reference_impl*>(&other);
    return impl != nullptr && vertical_coord_sys_ == impl->vertical_coord_sys_;
}

pe_object* Spatial_reference_impl::clone_pe_coordsys() const
{
    return coord_sys_ != nullptr ? clone_through_kind_table(coord_sys_->get_pe_coordsys()) : nullptr;
}

pe_vertcs* Spatial_reference_impl::clone_pe_vertcs() const
{
    if (vertical_coord_sys_ == nullptr)
        return nullptr;
    return static_cast<pe_vertcs*>(clone_through_kind_table(vertical_coord_sys_->get_pe_vertcs()));
}

// Goes through get_gcs, so a local system throws and a projected one may build its geographic
// system here.
std::array<double, 4> Spatial_reference_impl::get_spheroid() const
{
    std::shared_ptr<Spatial_reference> gcs = get_gcs();
    auto& impl = static_cast<const Spatial_reference_impl&>(*gcs);
    const pe_geogcs* geogcs = reference_geographic_system_of(impl.coord_sys_->get_pe_coordsys());
    if (geogcs == nullptr || geogcs->datum == nullptr || geogcs->datum->spheroid == nullptr)
        return { 1, 0, 1, 0 };
    double a = geogcs->datum->spheroid->axis;
    double f = geogcs->datum->spheroid->flattening;
    // Derived from the axis a and flattening f: eccentricity squared is (2 - f) * f and the
    // semi-minor axis (1 - f) * a. For WGS 84, a = 6378137 and f = 1 / 298.257223563 give about
    // 0.00669438 and 6356752.314.
    return { a, (2 - f) * f, (1 - f) * a, f };
}

} // namespace Vexa_runtimecore::Geometry
