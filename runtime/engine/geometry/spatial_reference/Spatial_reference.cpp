/*
 * Turns ids, texts and units into spatial references. Each route for a real system first gets
 * shared coordinate-system values from the cache functions, then hands them to
 * Spatial_reference_impl with the codes to record as requested. The two create functions return
 * null for a negative id or null text and take the creation mutex; the create_from functions do
 * not take it.
 */
#include "geometry/spatial_reference/Spatial_reference.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/PE_coord_sys_value.h"
#include "geometry/spatial_reference/PE_vertical_coord_sys_value.h"
#include "geometry/spatial_reference/Spatial_reference_impl.h"
#include "geometry/spatial_reference/coord_sys_cache.h"

#include <mutex>

namespace Vexa_runtimecore::Geometry {

namespace {

// Serialises the two public factories against each other whenever they may
// create a coordinate-system value; a warm hit by id creates none and skips it.
std::mutex& creation_mutex()
{
    static std::mutex& mutex = *new std::mutex;
    return mutex;
}

} // namespace

std::shared_ptr<Spatial_reference> Spatial_reference::create(int wkid)
{
    if (wkid < 0)
        return nullptr;
    // A value already held for this id is used without the mutex. The result has no vertical
    // system, just as on the slower path, where the vertical id is 0.
    if (std::shared_ptr<PE_coord_sys_value> value = find_coord_sys_value(wkid))
        return Spatial_reference_impl::create_from_values(std::move(value), nullptr, 1, wkid, 0);
    std::lock_guard<std::mutex> lock(creation_mutex());
    return create_from_wkid(wkid);
}

std::shared_ptr<Spatial_reference> Spatial_reference::create(const char* text)
{
    if (text == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> lock(creation_mutex());
    return create_from_wkt(std::string(text));
}

std::shared_ptr<Spatial_reference> Spatial_reference::create_from_wkid(int wkid)
{
    return create_from_wkid(wkid, 0);
}

// A vertical id of 0 or less means no vertical system and is recorded as 0, so -5 and 0 give the
// same result.
std::shared_ptr<Spatial_reference> Spatial_reference::create_from_wkid(int wkid, int vcs_wkid)
{
    auto value = get_coord_sys_value(wkid);
    std::shared_ptr<PE_vertical_coord_sys_value> vertical;
    if (vcs_wkid > 0)
        vertical = get_vertical_coord_sys_value(vcs_wkid);
    else
        vcs_wkid = 0;
    return Spatial_reference_impl::create_from_values(std::move(value), std::move(vertical), 1, wkid, vcs_wkid);
}

std::shared_ptr<Spatial_reference> Spatial_reference::create_from_wkt(const std::string& text)
{
    auto value = get_coord_sys_value(text);
    auto vertical = get_vertical_coord_sys_value(text);
    // A text carries no requested id, so the values' own codes are recorded. They must be read
    // before the values are moved from in the call below.
    int wkid = value->get_wkid();
    int vcs_wkid = vertical != nullptr ? vertical->get_vcs_wkid() : 0;
    return Spatial_reference_impl::create_from_values(std::move(value), std::move(vertical), 1, wkid, vcs_wkid);
}

std::shared_ptr<Spatial_reference> Spatial_reference::create_from_wkt(const char* text)
{
    // Unlike create(const char*), this throws for null; the check must come first because
    // std::string cannot be built from a null pointer.
    if (text == nullptr)
        throw_invalid_argument("wkt == nullptr");
    return create_from_wkt(std::string(text));
}

std::shared_ptr<Spatial_reference> Spatial_reference::create_local(const std::shared_ptr<Unit>& unit)
{
    return Spatial_reference_impl::create_local_impl(unit);
}

std::shared_ptr<Spatial_reference> Spatial_reference::create_local()
{
    return Spatial_reference_impl::create_local_impl(nullptr);
}

} // namespace Vexa_runtimecore::Geometry
