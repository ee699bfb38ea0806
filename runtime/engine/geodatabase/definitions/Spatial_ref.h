#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <string>

namespace Vexa_runtimecore::Geometry {
class Spatial_reference;
struct Spatial_reference_precision;
}

namespace Vexa_runtimecore::Geodatabase {

class Xml_item_reader;
class Xml_item_writer;

// The spatial reference of a geometry field, network dataset or replica as a
// geodatabase stores it: the database's id for it (srid), the well-known ids
// and text of the coordinate system and of its vertical system, the storage
// grid and tolerances of its coordinates and an extent. The engine's own
// spatial reference, which projections and tolerances need, is made from it
// on first request and kept.
class Spatial_ref
{
public:
    Spatial_ref() = default;
    // A copy is edited before use (its srid completed, its grid read from a
    // file), so it builds its own engine reference rather than sharing one
    // made from the source's values.
    Spatial_ref(const Spatial_ref& other);
    Spatial_ref& operator=(const Spatial_ref& other);

    // Below 1: the unknown coordinate system. The srid starts equal to the
    // id, which is how the files this engine writes number well-known
    // systems; a database that numbers them otherwise sets it. A projected
    // system the engine knows brings its storage grid.
    static std::shared_ptr<Spatial_ref> from_wkid(std::int32_t wkid);
    // "undefined": the unknown coordinate system. The srid stays 0 until the
    // reference is registered in a database.
    static std::shared_ptr<Spatial_ref> from_text(const std::string& text);

    // Text, ids, coordinate system kind, tolerances and, for a geographic or
    // pannable projected system, the extent of the engine's reference; the
    // grid and vertical ids are left as they are.
    void assign(const Geometry::Spatial_reference& reference);
    // x_origin, y_origin, xy_scale, z_origin, z_scale, m_origin, m_scale,
    // xy_tolerance, z_tolerance, m_tolerance.
    std::array<double, 10> precision() const;

    // The latest id when there is one, else the first.
    std::int32_t effective_wkid() const { return latest_wkid != 0 ? latest_wkid : wkid; }
    bool is_unknown() const { return wkid == 0 && wkt.empty(); }

    // The engine's spatial reference of the coordinate system: from the
    // text when there is one (from the id when the engine cannot read the
    // text), else from the id; null for the unknown system, whose geometries
    // are compared at the tolerance of their coordinates. Built on the first
    // call and kept; other errors of the engine propagate.
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference() const;

    // The "Extent" element (nil without an extent, else an envelope carrying
    // the spatial reference) followed by the "SpatialReference" element.
    void write_xml(Xml_item_writer& writer) const;
    // Standing on "Extent": its envelope when it has one, then the
    // "SpatialReference" that follows, which this record takes.
    void read_xml(Xml_item_reader& reader);
    // The "SpatialReference" element alone.
    void write_spatial_reference(Xml_item_writer& writer) const;
    // A new record from the "SpatialReference" element the reader stands on;
    // the reader stays on it. Ids missing from the element come from the
    // coordinate system text. Bad_xml_exception on any other structure.
    static std::shared_ptr<Spatial_ref> read_spatial_reference(Xml_item_reader& reader);

    std::int32_t srid = 0;
    std::int32_t wkid = 0;
    std::int32_t latest_wkid = 0;
    std::int32_t vcs_wkid = 0;
    std::int32_t latest_vcs_wkid = 0;
    // Well-known text of the coordinate system; empty for the unknown one.
    std::string wkt;
    double x_origin = -400.0;
    double y_origin = -400.0;
    double xy_scale = 1e9;
    double z_origin = -100000.0;
    double z_scale = 10000.0;
    double m_origin = -100000.0;
    double m_scale = 10000.0;
    double xy_tolerance = 8.983152841195215e-09;
    double z_tolerance = 0.001;
    double m_tolerance = 0.001;
    // xmin, ymin, xmax, ymax; NaN without an extent.
    std::array<double, 4> extent { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN() };
    // 0 unknown, 1 geographic, 2 projected; -1 until assigned or read, when
    // the text tells.
    std::int32_t coordinate_system_kind = -1;
    // 1 true, 0 false.
    std::int32_t high_precision = 1;

private:
    void copy_values(const Spatial_ref& other);
    // The origins and scales of the projected system the id names, when the
    // engine knows it.
    void take_projected_grid();
    // The origins and scales of the grid.
    void take_grid(const Geometry::Spatial_reference_precision& grid);
    std::int32_t kind_to_write() const;

    // Commands of several threads may read one table's field definitions.
    mutable std::mutex cache_mutex_;
    mutable std::shared_ptr<Geometry::Spatial_reference> cached_reference_;
};

// The text as read, with every exact "&quot;" left after unescaping (a
// quote escaped twice) turned into one double quote; any other "&" stays.
std::string collapse_twice_escaped_quotes(const std::string& text);

} // namespace Vexa_runtimecore::Geodatabase
