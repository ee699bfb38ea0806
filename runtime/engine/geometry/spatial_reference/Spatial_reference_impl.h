#pragma once

#include "geometry/spatial_reference/Spatial_reference.h"
#include "geometry/spatial_reference/Spatial_reference_precision.h"

#include <mutex>

struct pe_geogcs;

namespace Vexa_runtimecore::Geometry {

class Geometry;
class PE_coord_sys_value;
class Polygon;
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
    // The valid regions of a projected system for clipping before and after
    // projecting; empty for other systems.
    std::shared_ptr<const Polygon> get_gcs_horizon() const;
    std::shared_ptr<const Polygon> get_projected_horizon() const;
    // The geographic valid region as the clipping before projecting takes
    // it (an Envelope or a Polygon; empty for other systems). Whether it is
    // the part to keep is the coordinate-system value's
    // is_gcs_horizon_inclusive. Shared: callers never change it.
    void query_horizon(std::shared_ptr<const Geometry>& horizon) const;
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
    std::vector<std::string> to_military_grid(
        const std::vector<Point_2D>& points, int mode, int digits, bool round, bool spaces) const override;
    std::vector<Point_2D> from_military_grid(const std::vector<std::string>& texts, int mode) const override;
    std::vector<std::string> to_usng(
        const std::vector<Point_2D>& points, int digits, bool round, bool spaces) const override;
    std::vector<Point_2D> from_usng(const std::vector<std::string>& texts) const override;
    std::vector<std::string> to_utm(const std::vector<Point_2D>& points, bool north_south, bool spaces) const override;
    std::vector<Point_2D> from_utm(const std::vector<std::string>& texts, bool north_south) const override;
    std::vector<std::string> to_georef(const std::vector<Point_2D>& points, int precision, bool round) const override;
    std::vector<Point_2D> from_georef(const std::vector<std::string>& texts) const override;
    std::vector<std::string> to_gars(const std::vector<Point_2D>& points) const override;
    std::vector<Point_2D> from_gars(const std::vector<std::string>& texts, bool centre) const override;
    std::vector<std::string> to_degree_minute_second(const std::vector<Point_2D>& points, int decimals) const override;
    std::vector<Point_2D> from_degree_minute_second(const std::vector<std::string>& texts) const override;
    std::vector<std::string> to_degree_decimal_minute(const std::vector<Point_2D>& points, int decimals) const override;
    std::vector<Point_2D> from_degree_decimal_minute(const std::vector<std::string>& texts) const override;
    std::vector<std::string> to_decimal_degree(const std::vector<Point_2D>& points, int decimals) const override;
    std::vector<Point_2D> from_decimal_degree(const std::vector<std::string>& texts) const override;
    Envelope_2D geohash_to_envelope(const std::string& geohash) const override;
    std::string point_to_geohash(const Point_2D& point, int length) const override;
    std::string envelope_to_geohash(const Envelope_2D& envelope) const override;
    std::vector<std::string> calculate_covering_geohashes(const Envelope_2D& envelope, int reserved) const override;
    std::vector<std::string> geohash_neighbors(const std::string& geohash) const override;
    std::string geohash_neighbor(const std::string& geohash, int dx, int dy) const override;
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
    std::shared_ptr<Projection_transformation> get_transformation_to_gcs() const override;
    std::shared_ptr<Projection_transformation> get_transformation_from_gcs() const override;
    std::array<double, 4> get_spheroid() const override;

    // Points of this system to its geographic system and back, through the
    // project operator for a projected system: the number converted, the
    // points that cannot be converted dropped and the rest packed at the
    // front of destination.
    int to_gcs_points(const std::vector<Point_2D>& source, std::vector<Point_2D>& destination) const;
    int from_gcs_points(const std::vector<Point_2D>& source, std::vector<Point_2D>& destination) const;

private:
    void update_hash();
    int convert_gcs_points(const std::vector<Point_2D>& source, std::vector<Point_2D>& destination, bool to_gcs) const;
    // The engine's geographic system the notations are written in, and the
    // points in it; the frame every notation shares.
    Envelope_2D projected_pannable_extent(double radians_per_unit) const;
    const pe_geogcs* notation_geogcs() const;
    std::vector<Point_2D> notation_points(const std::vector<Point_2D>& points) const;
    std::vector<Point_2D> points_from_notation(std::vector<Point_2D> points) const;
    // Degrees per angular unit of the geographic system (1 for degrees).
    double degrees_per_unit() const;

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
