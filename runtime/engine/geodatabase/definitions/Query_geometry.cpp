/*
 * Turns the XML of a query geometry element into a geometry object and back.
 * Query_geometry::read_xml keeps the element's text, then picks a Geometry_reader method by the
 * xsi:type attribute; that method builds the geometry and, where the type has them, stores the
 * extent and flags straight into the Query_geometry. Writing starts from the kept text; the
 * geometry supplies just the type attribute. The readers depend on element order: they consume
 * children in sequence and, as read_xml calls them, stop where a SpatialReference may follow.
 */
#include "geodatabase/definitions/Query_geometry.h"

#include "geodatabase/definitions/Spatial_ref.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Envelope.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/multi_vertex/Polyline.h"
#include "geometry/projecting/project/Operator_project.h"
#include "geometry/spatial_reference/Projection_transformation.h"
#include "geometry/spatial_reference/Spatial_reference.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

using Geometry::Multi_path;
using Geometry::Multi_point;

[[noreturn]] void bad_geometry_xml()
{
    raise<Bad_xml_exception>();
}

// For places where a following sibling is mandatory. Loops over repeated elements call
// next_element directly, because there a false result just means the last one has been read.
void require_next(Xml_item_reader& reader)
{
    if (!reader.next_element())
        bad_geometry_xml();
}

// The geometry readers stand on the geometry element's first child.
class Geometry_reader
{
public:
    Geometry_reader(Xml_item_reader& reader, Query_geometry& target)
        : reader_(reader)
        , target_(target)
    { }

    std::shared_ptr<Geometry::Geometry> point_n()
    {
        const double x = reader_.read_double_element("X", true);
        const double y = reader_.read_double_element("Y", true);
        return std::make_shared<Geometry::Point>(x, y);
    }

    // Serves both a whole envelope geometry and the Extent inside another geometry. YMax may be
    // the last child of an Extent, so that nested call passes false.
    std::shared_ptr<Geometry::Geometry> envelope_n(bool require_next_sibling)
    {
        const double xmin = reader_.read_double_element("XMin", true);
        const double ymin = reader_.read_double_element("YMin", true);
        const double xmax = reader_.read_double_element("XMax", true);
        const double ymax = reader_.read_double_element("YMax", require_next_sibling);
        Geometry::Envelope_2D bounds;
        bounds.xmin = xmin;
        bounds.ymin = ymin;
        bounds.xmax = xmax;
        bounds.ymax = ymax;
        // Runs before the bounds are stored, so target_.extent and the returned Envelope hold the
        // same normalized values.
        bounds.normalize();
        target_.extent = { bounds.xmin, bounds.ymin, bounds.xmax, bounds.ymax };
        return std::make_shared<Geometry::Envelope>(bounds);
    }

    std::shared_ptr<Geometry::Geometry> multipoint_n()
    {
        // Has to come first: the flags and the Extent precede the points, and the call ends on the
        // element after Extent, which must be the PointArray.
        read_flags_and_extent();
        auto points = std::make_shared<Multi_point>();
        read_point_array(true, [&](double x, double y) { points->add(Geometry::Point(x, y)); });
        return points;
    }

    // Reads two nested levels: the array element holds the parts, and each part holds one
    // PointArray. Path_geometry has to offer start_path and line_to.
    template <typename Path_geometry>
    std::shared_ptr<Geometry::Geometry> multi_path_n(const char* array, const char* part)
    {
        read_flags_and_extent();
        reader_.expect_element(array);
        if (!reader_.enter_element())
            bad_geometry_xml();
        auto result = std::make_shared<Path_geometry>();
        bool more = true;
        // A false next_element ends the loop after the last part, a sibling of another name ends
        // it earlier. If the first child is already something else, the result is a geometry
        // without paths, not an exception.
        while (more && reader_.is_element(part)) {
            if (!reader_.enter_element())
                bad_geometry_xml();
            bool first = true;
            // The first point opens a new path and the others extend it: (0,0), (5,0), (5,5)
            // become start_path(0,0), line_to(5,0), line_to(5,5). The flag first is fresh for each
            // part, which keeps parts from being joined.
            read_point_array(false, [&](double x, double y) {
                if (first)
                    result->start_path(x, y);
                else
                    result->line_to(x, y);
                first = false;
            });
            reader_.leave_element();
            more = reader_.next_element();
        }
        reader_.leave_element();
        // The result is ignored because the array may be the last child; a SpatialReference after
        // it is optional.
        reader_.next_element();
        return result;
    }

private:
    void read_flags_and_extent()
    {
        // Any text other than exactly "true" sets the flag to false.
        target_.has_id = reader_.read_string_element("HasID", true) == "true";
        target_.has_z = reader_.read_string_element("HasZ", true) == "true";
        target_.has_m = reader_.read_string_element("HasM", true) == "true";
        reader_.expect_element("Extent");
        // An Extent of another type, or without one, is stepped over and leaves target_.extent as
        // it was.
        if (reader_.read_attribute("xsi:type") == "typens:EnvelopeN") {
            if (!reader_.enter_element())
                bad_geometry_xml();
            // Called for its effect on target_.extent; the Envelope it returns is dropped.
            envelope_n(false);
            reader_.leave_element();
        }
        require_next(reader_);
    }

    // Hands each point to add in document order. With move_on false the reader stays on the
    // PointArray, since multi_path_n then leaves the part and advances by itself.
    template <typename Add>
    void read_point_array(bool move_on, const Add& add)
    {
        reader_.expect_element("PointArray");
        if (!reader_.enter_element())
            bad_geometry_xml();
        bool more = true;
        while (more && reader_.is_element("Point")) {
            if (!reader_.enter_element())
                bad_geometry_xml();
            const double x = reader_.read_double_element("X", true);
            const double y = reader_.read_double_element("Y", false);
            add(x, y);
            reader_.leave_element();
            more = reader_.next_element();
        }
        reader_.leave_element();
        if (move_on)
            reader_.next_element();
    }

    Xml_item_reader& reader_;
    Query_geometry& target_;
};

// These names have to match the ones read_xml compares with, or a written element could not be
// parsed again. For null, write_xml leaves the attribute out.
const char* type_of(const Geometry::Geometry& geometry)
{
    switch (geometry.get_type()) {
    case Geometry::Geometry_type::Point:
        return "typens:PointN";
    case Geometry::Geometry_type::Envelope:
        return "typens:EnvelopeN";
    case Geometry::Geometry_type::Multi_point:
        return "typens:MultipointN";
    case Geometry::Geometry_type::Polyline:
        return "typens:PolylineN";
    case Geometry::Geometry_type::Polygon:
        return "typens:PolygonN";
    default:
        return nullptr;
    }
}

} // namespace

void Query_geometry::read_xml(Xml_item_reader& reader)
{
    if (!reader.is_element("QueryGeometry"))
        return;
    // Cleared before the content is looked at, so an empty element ends with a null geometry even
    // if one was set before.
    geometry.reset();
    const std::string text = reader.has_content() ? reader.text() : std::string();
    if (!text.empty()) {
        // The text is kept before any parsing, so an element without a type or without children
        // still has something for write_xml to write, though its geometry stays null.
        xml += collapse_twice_escaped_quotes(text);
        const std::string type = reader.read_attribute("xsi:type");
        if (!type.empty() && reader.enter_element()) {
            Geometry_reader read(reader, *this);
            if (type == "typens:PointN")
                geometry = read.point_n();
            else if (type == "typens:MultipointN")
                geometry = read.multipoint_n();
            else if (type == "typens:PolylineN")
                geometry = read.multi_path_n<Geometry::Polyline>("PathArray", "Path");
            else if (type == "typens:PolygonN")
                geometry = read.multi_path_n<Geometry::Polygon>("RingArray", "Ring");
            else if (type == "typens:EnvelopeN")
                geometry = read.envelope_n(true);
            else
                bad_geometry_xml();
            if (reader.is_element("SpatialReference"))
                spatial_ref = Spatial_ref::read_spatial_reference(reader);
            // Back on QueryGeometry itself, so that the final require_next steps to its sibling
            // and not to one of its children.
            reader.leave_element();
        }
    }
    require_next(reader);
}

void Query_geometry::write_xml(Xml_item_writer& writer) const
{
    writer.begin_element("QueryGeometry");
    // Decided by the text alone: a geometry set without xml is written as an empty element.
    if (xml.empty()) {
        writer.close_empty_element();
        return;
    }
    if (geometry)
        if (const char* type = type_of(*geometry))
            writer.write_attribute("xsi:type", type);
    writer.close_start_tag();
    // Quotes are the one character replaced here; the rest is passed on as kept. Each quote grows
    // from one character to six, so ten characters with two quotes become twenty, and the reserved
    // size is just a lower bound.
    std::string text;
    text.reserve(xml.size());
    for (const char c : xml) {
        if (c == '"')
            text += "&quot;";
        else
            text += c;
    }
    writer.append_text(text);
    writer.write_end_element("QueryGeometry");
}

std::shared_ptr<Geometry::Geometry> Query_geometry::geometry_in(
    const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference) const
{
    // With any of the three missing there is nothing to project from or to. The caller then gets
    // the shared geometry object itself, not a copy, so changing it changes this filter too.
    if (!spatial_reference || !spatial_ref || !geometry)
        return geometry;
    const std::shared_ptr<Geometry::Spatial_reference> own = spatial_ref->spatial_reference();
    if (!own || own->equals(*spatial_reference))
        return geometry;
    return Geometry::Operator_project::local()->execute(
        geometry, Geometry::Projection_transformation::create(own, spatial_reference), nullptr);
}

} // namespace Vexa_runtimecore::Geodatabase
