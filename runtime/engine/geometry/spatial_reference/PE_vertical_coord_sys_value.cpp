/*
 * Wraps one engine vertical coordinate system and derives from it a text hash and a code at
 * construction, then its latest code and unit scale on first request under the object's mutex.
 * Destruction releases the engine object and raises a process-wide count of expired values. The
 * free functions at the end read, take or lower that count.
 */
#include "geometry/spatial_reference/PE_vertical_coord_sys_value.h"

#include "geometry/spatial_reference/pe_coordsys_code.h"
#include "geometry/spatial_reference/pe_object_helpers.h"
#include "projection/objects/pe_vertcs.h"

#include <atomic>

namespace Vexa_runtimecore::Geometry {

namespace {

std::atomic<std::uint32_t>& vertical_expired_counter()
{
    // A function-local static is initialised on first use, so it is ready even if a value dies
    // during static initialisation.
    static std::atomic<std::uint32_t> counter { 0 };
    return counter;
}

} // namespace

PE_vertical_coord_sys_value::PE_vertical_coord_sys_value(pe_vertcs* vertcs)
    : pe_vertcs_(vertcs)
{
    char text[PE_BUFFER_MAX];
    // Ends the buffer up front, so the hash below reads a terminated string even if nothing is
    // written.
    text[0] = '\0';
    pe_vertcs_to_string(vertcs, nullptr, 1, PE_BUFFER_MAX, text);
    text_hash_ = static_cast<std::uint32_t>(hash_text(text));
    if (pe_object_is(vertcs, PE_TYPE_VERTCS))
        vcs_wkid_ = pe_object_get_code(vertcs);
}

PE_vertical_coord_sys_value::~PE_vertical_coord_sys_value()
{
    release_vertcs(pe_vertcs_);
    vertical_expired_counter().fetch_add(1, std::memory_order_relaxed);
}

int PE_vertical_coord_sys_value::get_latest_vcs_wkid()
{
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        // -1973 marks a code not yet looked up. The lock is dropped before the factory call, so
        // two threads may both look it up and store the result.
        if (latest_vcs_wkid_ != -1973)
            return latest_vcs_wkid_;
    }
    int latest = pe_factory_latest_code(PE_TYPE_VERTCS, vcs_wkid_);
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    latest_vcs_wkid_ = latest;
    return latest;
}

double PE_vertical_coord_sys_value::get_units_per_meter()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (units_per_meter_ == 0) {
        const pe_unit* unit = pe_vertcs_ != nullptr ? pe_vertcs_->linunit : nullptr;
        // The factor is metres per unit: a foot of 0.3048 gives about 3.2808. Without a linear
        // unit the scale is 1.
        units_per_meter_ = pe_object_is(unit, PE_TYPE_LINUNIT) ? 1 / unit->factor : 1;
    }
    return units_per_meter_;
}

std::uint32_t take_expired_vertical_coord_sys_values()
{
    return vertical_expired_counter().exchange(0, std::memory_order_relaxed);
}

std::uint32_t expired_vertical_coord_sys_values()
{
    return vertical_expired_counter().load(std::memory_order_relaxed);
}

void forget_expired_vertical_coord_sys_value()
{
    // Call this only for a destruction still counted: the count is unsigned, and lowering 0 would
    // wrap to 4294967295.
    vertical_expired_counter().fetch_sub(1, std::memory_order_relaxed);
}

} // namespace Vexa_runtimecore::Geometry
