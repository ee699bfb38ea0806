#pragma once

#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Spatial_reference_precision.h"

#include <mutex>

namespace Vexa_runtimecore::Geometry {

class PE_coord_sys_value;
class PE_vertical_coord_sys_value;

class Spatial_reference_impl : public Spatial_reference
{
public:
    // Made only through the factories; public for make_shared.
    Spatial_reference_impl() = default;

    // mode 0 low, 1 high precision, 2 floating. Without use_cache the value is
    // the object's own and enters no cache.
    static std::shared_ptr<Spatial_reference> create_from_pe(
        const pe_object* coordsys, const pe_vertcs* vertcs, int mode, bool use_cache);
    static std::shared_ptr<Spatial_reference> create_with_precision(
        const Spatial_reference_impl& other, const Spatial_reference_precision& precision);
    static std::shared_ptr<Spatial_reference> create_local_impl(const std::shared_ptr<Unit>& unit);
    static std::shared_ptr<Spatial_reference> create_from_values(std::shared_ptr<PE_coord_sys_value> value,
        std::shared_ptr<PE_vertical_coord_sys_value> vertical, int mode, int requested_wkid, int requested_vcs_wkid);

    Spatial_reference_precision get_precision() const { return precision_; }
    const std::shared_ptr<PE_coord_sys_value>& get_coord_sys_value() const { return coord_sys_; }
    const std::shared_ptr<PE_vertical_coord_sys_value>& get_vertical_coord_sys_value() const
    {
        return vertical_coord_sys_;
    }

    double get_tolerance(int kind) const override { return precision_.get_tolerance(kind); }
    int get_coordinate_system_type() const override;
    int get_requested_wkid() const override { return requested_wkid_; }
    int get_wkid() const override;
    int get_latest_wkid() const override;
    int get_requested_vcs_wkid() const override { return requested_vcs_wkid_; }
    int get_vcs_wkid() const override;
    int get_latest_vcs_wkid() const override;
    std::string get_text() const override { return get_text(-1); }
    std::string get_text(int verbosity) const override;
    std::shared_ptr<Unit> get_unit() const override { return unit_; }
    std::shared_ptr<Unit> get_vertical_unit() const override { return vertical_unit_; }
    std::shared_ptr<Spatial_reference> get_gcs() const override;
    bool has_vertical() const override { return vertical_coord_sys_ != nullptr; }
    bool is_pannable() const override;
    Envelope_2D get_pannable_extent() const override;
    Envelope_2D get_valid_extent() const override;
    bool equals(const Spatial_reference& other) const override;
    bool same_coord_sys(const Spatial_reference& other) const override;
    bool same_vertical_coord_sys(const Spatial_reference& other) const override;
    double convergence_angle(const Point_2D& point) const override;
    std::uint32_t get_hash() const override { return hash_; }
    pe_object* clone_pe_coordsys() const override;
    pe_vertcs* clone_pe_vertcs() const override;
    std::array<double, 4> get_spheroid() const override;

private:
    void update_hash();

    mutable std::recursive_mutex mutex_;
    std::shared_ptr<PE_coord_sys_value> coord_sys_;
    std::shared_ptr<PE_vertical_coord_sys_value> vertical_coord_sys_;
    Spatial_reference_precision precision_;
    std::shared_ptr<Unit> unit_;
    std::shared_ptr<Unit> vertical_unit_;
    int requested_wkid_ = 0;
    int requested_vcs_wkid_ = 0;
    mutable std::shared_ptr<Spatial_reference> gcs_;
    std::uint32_t hash_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
