#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Envelope;
class Geometry;
class Point;
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Geocoding {

// The shapes of a locator's reference records, by geometry index.
class Geometry_storage
{
public:
    virtual ~Geometry_storage() = default;

    // Throws std::out_of_range "Geometry index is out of range" at or past geometry_count().
    virtual std::unique_ptr<Geometry::Geometry> read_geometry(std::uint32_t i) = 0;
    // The geometries whose boxes come within `tolerance` of the point.
    virtual std::vector<std::uint32_t> find_near(const Geometry::Point& point, double tolerance) = 0;
    // Whether geometry i's block can meet the envelope; throws like read_geometry.
    virtual bool may_intersect(std::uint32_t i, const Geometry::Envelope& envelope) = 0;
    virtual std::uint32_t geometry_count() = 0;
    virtual std::shared_ptr<Geometry::Spatial_reference> spatial_reference() = 0;
    virtual std::shared_ptr<Geometry::Envelope> extent() = 0;
    // The field position of the field that links records to geometries.
    virtual std::uint32_t geometry_id_field() = 0;
};

} // namespace Vexa_runtimecore::Geocoding
