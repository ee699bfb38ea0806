#pragma once

#include <cstdint>
#include <mutex>

struct pe_vertcs;

namespace Vexa_runtimecore::Geometry {

// One vertical coordinate system of the process, shared like the horizontal
// values and held weakly by the same cache.
class PE_vertical_coord_sys_value
{
public:
    // Takes ownership of the engine object.
    explicit PE_vertical_coord_sys_value(pe_vertcs* vertcs);
    ~PE_vertical_coord_sys_value();
    PE_vertical_coord_sys_value(const PE_vertical_coord_sys_value&) = delete;
    PE_vertical_coord_sys_value& operator=(const PE_vertical_coord_sys_value&) = delete;

    const pe_vertcs* get_pe_vertcs() const { return pe_vertcs_; }
    int get_vcs_wkid() const { return vcs_wkid_; }
    int get_latest_vcs_wkid();
    std::uint32_t get_text_hash() const { return text_hash_; }
    double get_units_per_meter();

private:
    std::recursive_mutex mutex_;
    double units_per_meter_ = 0;
    std::uint32_t text_hash_ = 0;
    int vcs_wkid_ = 0;
    int latest_vcs_wkid_ = -1973;
    pe_vertcs* pe_vertcs_;
};

std::uint32_t take_expired_vertical_coord_sys_values();
std::uint32_t expired_vertical_coord_sys_values();
void forget_expired_vertical_coord_sys_value();

} // namespace Vexa_runtimecore::Geometry
