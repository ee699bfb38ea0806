#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct pe_object;
struct pe_vertcs;

namespace Vexa_runtimecore::Geometry {

class Projection_transformation;
class Unit;

// A coordinate system as the geometry model uses it: a shared, immutable
// object over a coordinate-system value of the projection engine (none for a
// local system), with the precision its geometries are compared at.
class Spatial_reference : public std::enable_shared_from_this<Spatial_reference>
{
public:
    enum Coordinate_system_type { local = 0, geographic = 1, projected = 2 };

    virtual ~Spatial_reference() = default;

    // Empty for a negative id.
    static std::shared_ptr<Spatial_reference> create(int wkid);
    // Empty for a null text.
    static std::shared_ptr<Spatial_reference> create(const char* text);
    static std::shared_ptr<Spatial_reference> create_from_wkid(int wkid);
    static std::shared_ptr<Spatial_reference> create_from_wkid(int wkid, int vcs_wkid);
    static std::shared_ptr<Spatial_reference> create_from_wkt(const std::string& text);
    static std::shared_ptr<Spatial_reference> create_from_wkt(const char* text);
    // An empty unit means the metre.
    static std::shared_ptr<Spatial_reference> create_local(const std::shared_ptr<Unit>& unit);
    static std::shared_ptr<Spatial_reference> create_local();

    virtual double get_tolerance(int kind) const = 0;
    virtual int get_coordinate_system_type() const = 0;
    virtual int get_requested_wkid() const = 0;
    virtual int get_wkid() const = 0;
    virtual int get_latest_wkid() const = 0;
    virtual int get_requested_vcs_wkid() const = 0;
    virtual int get_vcs_wkid() const = 0;
    virtual int get_latest_vcs_wkid() const = 0;
    virtual std::string get_text() const = 0;
    // verbosity -1, 0 or 1.
    virtual std::string get_text(int verbosity) const = 0;
    virtual std::shared_ptr<Unit> get_unit() const = 0;
    virtual std::shared_ptr<Unit> get_vertical_unit() const = 0;
    virtual std::shared_ptr<Spatial_reference> get_gcs() const = 0;
    virtual bool has_vertical() const = 0;

    // Notations of points of this system, through its geographic system:
    // one text per point and one point per text, in order.
    // MGRS modes: 0 automatic, 256 newer lettering, 512 older, 4352 newer
    // with 180 degrees in zone 01; any other value is the older with it.
    virtual std::vector<std::string> to_military_grid(
        const std::vector<Point_2D>& points, int mode, int digits, bool round, bool spaces) const = 0;
    virtual std::vector<Point_2D> from_military_grid(const std::vector<std::string>& texts, int mode) const = 0;
    virtual std::vector<std::string> to_usng(
        const std::vector<Point_2D>& points, int digits, bool round, bool spaces) const = 0;
    virtual std::vector<Point_2D> from_usng(const std::vector<std::string>& texts) const = 0;
    // north_south: hemisphere letters N/S in place of latitude bands.
    virtual std::vector<std::string> to_utm(
        const std::vector<Point_2D>& points, bool north_south, bool spaces) const = 0;
    virtual std::vector<Point_2D> from_utm(const std::vector<std::string>& texts, bool north_south) const = 0;
    virtual std::vector<std::string> to_georef(
        const std::vector<Point_2D>& points, int precision, bool round) const = 0;
    virtual std::vector<Point_2D> from_georef(const std::vector<std::string>& texts) const = 0;
    virtual std::vector<std::string> to_gars(const std::vector<Point_2D>& points) const = 0;
    // centre: the cell's centre, else its lower-left corner.
    virtual std::vector<Point_2D> from_gars(const std::vector<std::string>& texts, bool centre) const = 0;
    virtual std::vector<std::string> to_degree_minute_second(
        const std::vector<Point_2D>& points, int decimals) const = 0;
    virtual std::vector<Point_2D> from_degree_minute_second(const std::vector<std::string>& texts) const = 0;
    virtual std::vector<std::string> to_degree_decimal_minute(
        const std::vector<Point_2D>& points, int decimals) const = 0;
    virtual std::vector<Point_2D> from_degree_decimal_minute(const std::vector<std::string>& texts) const = 0;
    virtual std::vector<std::string> to_decimal_degree(const std::vector<Point_2D>& points, int decimals) const = 0;
    virtual std::vector<Point_2D> from_decimal_degree(const std::vector<std::string>& texts) const = 0;
    virtual Envelope_2D geohash_to_envelope(const std::string& geohash) const = 0;
    virtual std::string point_to_geohash(const Point_2D& point, int length) const = 0;
    virtual std::string envelope_to_geohash(const Envelope_2D& envelope) const = 0;
    virtual std::vector<std::string> calculate_covering_geohashes(const Envelope_2D& envelope, int reserved) const = 0;
    virtual std::vector<std::string> geohash_neighbors(const std::string& geohash) const = 0;
    virtual std::string geohash_neighbor(const std::string& geohash, int dx, int dy) const = 0;

    virtual bool is_pannable() const = 0;
    virtual Envelope_2D get_pannable_extent() const = 0;
    virtual Envelope_2D get_valid_extent() const = 0;
    virtual bool equals(const Spatial_reference& other) const = 0;
    virtual bool same_coord_sys(const Spatial_reference& other) const = 0;
    virtual bool same_vertical_coord_sys(const Spatial_reference& other) const = 0;
    virtual double convergence_angle(const Point_2D& point) const = 0;
    virtual std::uint32_t get_hash() const = 0;
    // Copies owned by the caller, or null.
    virtual pe_object* clone_pe_coordsys() const = 0;
    virtual pe_vertcs* clone_pe_vertcs() const = 0;
    // New transformations, never cached, between this system and get_gcs()
    // (no datum shift).
    virtual std::shared_ptr<Projection_transformation> get_transformation_to_gcs() const = 0;
    virtual std::shared_ptr<Projection_transformation> get_transformation_from_gcs() const = 0;
    // {semi-major axis, eccentricity squared, semi-minor axis, flattening}.
    virtual std::array<double, 4> get_spheroid() const = 0;
};

} // namespace Vexa_runtimecore::Geometry
