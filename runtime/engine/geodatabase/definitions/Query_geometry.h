#pragma once

#include <array>
#include <limits>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Geometry {
class Geometry;
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Geodatabase {

class Spatial_ref;
class Xml_item_reader;
class Xml_item_writer;

// The geometry filter of a sync replica, its "QueryGeometry" element: the
// element's text as read (written back verbatim), the point, multipoint,
// polyline, polygon or envelope parsed from it, and the geometry's own
// spatial reference.
struct Query_geometry
{
    std::shared_ptr<Geometry::Geometry> geometry;
    // xmin, ymin, xmax, ymax of the geometry's envelope or extent element.
    std::array<double, 4> extent { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN() };
    std::shared_ptr<Spatial_ref> spatial_ref;
    std::string xml;
    bool has_id = false;
    bool has_z = false;
    bool has_m = false;

    // Standing on the element that may be the query geometry: anything but
    // "QueryGeometry" is left unread where it is; otherwise the element is
    // read and the reader moves to the next sibling, which must exist.
    // Bad_xml_exception on a structure the readers do not know.
    void read_xml(Xml_item_reader& reader);
    // The element with the text as read, its double quotes as "&quot;".
    void write_xml(Xml_item_writer& writer) const;
    // The geometry itself in its own spatial reference (or without either);
    // otherwise projected into the given one.
    std::shared_ptr<Geometry::Geometry> geometry_in(
        const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference) const;
};

} // namespace Vexa_runtimecore::Geodatabase
