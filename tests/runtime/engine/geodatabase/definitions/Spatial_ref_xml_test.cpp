// Spatial references and query geometries in item XML: the Extent and
// SpatialReference elements written and read back, the strict reader's
// refusals, the quote escaped twice, and query geometries kept verbatim and
// projected on request.

#include "geodatabase/definitions/Query_geometry.h"
#include "geodatabase/definitions/Spatial_ref.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/model/Point.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <gtest/gtest.h>

namespace Spatial_ref_xml_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Geo = Vexa_runtimecore::Geometry;

// Shared by the documents built below that need a complete reference. It ends before HighPrecision
// because the tests vary that value and what follows it.
constexpr char grid[] = "<XOrigin>-400</XOrigin><YOrigin>-400</YOrigin><XYScale>1000000000</XYScale>"
                        "<ZOrigin>-100000</ZOrigin><ZScale>10000</ZScale><MOrigin>-100000</MOrigin>"
                        "<MScale>10000</MScale><XYTolerance>8.9831528411952133e-09</XYTolerance>"
                        "<ZTolerance>0.001</ZTolerance><MTolerance>0.001</MTolerance>";

// Puts its arguments in unescaped, so a caller can pass a malformed flag such as "TRUE" or any run
// of id elements as the tail. Raw quotes in the text are legal inside an XML element.
std::string reference_xml(const std::string& wkt, const std::string& high, const std::string& tail)
{
    return "<SpatialReference xsi:type=\"typens:GeographicCoordinateSystem\"><WKT>" + wkt + "</WKT>" + grid
        + "<HighPrecision>" + high + "</HighPrecision>" + tail + "</SpatialReference>";
}

// Reads with the reference as the root element, so no enter_element call comes first, unlike
// read_query. A Bad_xml_exception passes straight through to the caller, which the refusal checks
// rely on.
std::shared_ptr<Gdb::Spatial_ref> read_reference(const std::string& document)
{
    Gdb::Xml_item_reader reader;
    reader.open(document.data(), document.size());
    return Gdb::Spatial_ref::read_spatial_reference(reader);
}

// The text is copied into a string of its own, so the result outlives the local writer.
std::string written(const Gdb::Spatial_ref& reference)
{
    Gdb::Xml_item_writer writer;
    reference.write_xml(writer);
    return std::string(writer.text());
}

// Counts overlapping matches, since each search resumes one character after the last hit: "aa"
// occurs twice in "aaa". Passing "<SpatialReference" without its closing bracket matches opening
// tags whatever their attributes, and no closing tags.
std::size_t count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

TEST(Spatial_ref_xml, the_extent_is_nil_or_an_envelope_carrying_the_reference)
{
    auto reference = Gdb::Spatial_ref::from_wkid(4326);
    reference->assign(*Geo::Spatial_reference::create(4326));
    EXPECT_EQ(reference->coordinate_system_kind, 1);
    EXPECT_EQ(reference->wkid, 4326);
    EXPECT_EQ(reference->extent[0], -180.0);

    Gdb::Spatial_ref without = *reference;
    // NaN in the first slot alone is enough for the Extent to be written as nil; the other three
    // values stay as they were.
    without.extent[0] = std::numeric_limits<double>::quiet_NaN();
    const std::string nil = written(without);
    // rfind with position 0 can only match at the very start, so this is a prefix test that
    // doesn't scan the rest of the text.
    EXPECT_EQ(
        nil.rfind("<Extent xsi:nil=\"true\" /><SpatialReference xsi:type=\"typens:GeographicCoordinateSystem\">", 0),
        0u);
    EXPECT_EQ(count(nil, "<SpatialReference"), 1u);

    const std::string with = written(*reference);
    EXPECT_EQ(with.rfind("<Extent xsi:type=\"typens:EnvelopeN\"><XMin>-180</XMin>", 0), 0u);
    // One reference sits inside the envelope and one follows it as a sibling. With the nil Extent
    // above only the sibling remains, hence the count of 1 there.
    EXPECT_EQ(count(with, "<SpatialReference"), 2u);
    EXPECT_NE(with.find("<WKID>4326</WKID><LatestWKID>4326</LatestWKID>"), std::string::npos);

    // Read back from the Extent, inside a parent as documents hold it.
    const std::string document = "<Parent>" + with + "</Parent>";
    Gdb::Xml_item_reader reader;
    reader.open(document.data(), document.size());
    // Moves from Parent to its first child, the Extent, which is where read_xml has to start.
    ASSERT_TRUE(reader.enter_element());
    Gdb::Spatial_ref read;
    read.read_xml(reader);
    // Compared exactly, with no tolerance, so the written numbers must keep their full value
    // through the text.
    EXPECT_EQ(read.extent, reference->extent);
    EXPECT_EQ(read.wkid, 4326);
    EXPECT_EQ(read.srid, 4326);
    EXPECT_EQ(read.wkt, reference->wkt);
    EXPECT_EQ(read.precision(), reference->precision());
    // Writing the read object again must give the same bytes, which also covers fields that have
    // no check of their own here.
    EXPECT_EQ(written(read), with);
}

TEST(Spatial_ref_xml, the_reader_takes_ids_from_the_element_or_the_text_and_refuses_other_structures)
{
    const std::string wkt = Geo::Spatial_reference::create(4326)->get_text();
    // No WKID: the ids come from the text.
    const auto from_text = read_reference(reference_xml(wkt, "true", ""));
    EXPECT_EQ(from_text->wkid, 4326);
    EXPECT_EQ(from_text->latest_wkid, 4326);
    EXPECT_EQ(from_text->high_precision, 1);
    // Elements before WKID are skipped; WKID and LatestWKID as the last
    // children read no vertical ids.
    const auto listed
        = read_reference(reference_xml(wkt, "false", "<Other>1</Other><WKID>104</WKID><LatestWKID>4326</LatestWKID>"));
    // The three sources are told apart by value: the text stands for 4326 but the WKID element
    // says 104, so 104 shows that the element wins. srid follows the same element, while
    // latest_wkid keeps its own 4326.
    EXPECT_EQ(listed->wkid, 104);
    EXPECT_EQ(listed->srid, 104);
    EXPECT_EQ(listed->latest_wkid, 4326);
    EXPECT_EQ(listed->vcs_wkid, 0);
    EXPECT_EQ(listed->high_precision, 0);
    const auto vertical = read_reference(reference_xml(wkt, "true",
        "<WKID>4326</WKID><LatestWKID>4326</LatestWKID><VCSWKID>5773</VCSWKID><LatestVCSWKID>5773</LatestVCSWKID>"));
    EXPECT_EQ(vertical->vcs_wkid, 5773);
    EXPECT_EQ(vertical->latest_vcs_wkid, 5773);

    // In order: a flag in the wrong case, WKID with no LatestWKID after it, WKID followed by a
    // different element, a reference with no type and an empty WKT, and one whose first child
    // isn't WKT.
    for (const std::string& bad : { reference_xml(wkt, "TRUE", ""), reference_xml(wkt, "true", "<WKID>4326</WKID>"),
             reference_xml(wkt, "true", "<WKID>4326</WKID><Other>1</Other>"),
             std::string("<SpatialReference><WKT/></SpatialReference>"),
             std::string("<SpatialReference xsi:type=\"typens:GeographicCoordinateSystem\"><XOrigin>1</XOrigin>"
                         "</SpatialReference>") })
        EXPECT_THROW(read_reference(bad), Gdb::Bad_xml_exception) << bad;
}

// Two decoding steps are at work. XML parsing turns &amp;quot; into &quot;, and a second step
// turns that into a quote. The second step must leave everything else alone: &amp;quo becomes &quo
// and stays so, and an ampersand at the very end must not be taken for the start of an entity.
TEST(Spatial_ref_xml, only_a_whole_quote_entity_escaped_twice_becomes_a_quote)
{
    struct Case
    {
        const char* stored;
        const char* read;
    };
    const Case cases[] = {
        { "LOCAL_CS[&amp;quot;Grid&amp;quot;]", "LOCAL_CS[\"Grid\"]" },
        { "LOCAL_CS[&quot;Grid&quot;]", "LOCAL_CS[\"Grid\"]" },
        { "Fish &amp; Chips", "Fish & Chips" },
        { "ends with &amp;", "ends with &" },
        { "&amp;quo", "&quo" },
    };
    for (const Case& c : cases) {
        // Both ids are given as 0, so nothing has to be derived from sample texts such as "Fish &
        // Chips", which describe no coordinate system.
        const auto reference = read_reference("<SpatialReference xsi:type=\"typens:UnknownCoordinateSystem\"><WKT>"
            + std::string(c.stored) + "</WKT>" + grid
            + "<HighPrecision>true</HighPrecision><WKID>0</WKID><LatestWKID>0</LatestWKID></SpatialReference>");
        EXPECT_EQ(reference->wkt, c.read) << c.stored;
    }
    // With neither text nor id elements there is nothing to take an id from, and the read succeeds
    // with 0 instead of throwing.
    const auto empty = read_reference("<SpatialReference xsi:type=\"typens:UnknownCoordinateSystem\"><WKT/>"
        + std::string(grid) + "<HighPrecision>true</HighPrecision></SpatialReference>");
    EXPECT_TRUE(empty->wkt.empty());
    EXPECT_EQ(empty->wkid, 0);
}

// The Next element gives the reader somewhere to stand after the query, and its name shows where
// reading stopped.
std::string query_document(const std::string& inner)
{
    return "<Replica>" + inner + "<Next/></Replica>";
}

// When next is given, it receives the name of the element the reader stands on after the read. The
// entry check is an EXPECT because the ASSERT macros return without a value and can't be used in a
// function that returns one.
Gdb::Query_geometry read_query(const std::string& document, std::string* next = nullptr)
{
    Gdb::Xml_item_reader reader;
    reader.open(document.data(), document.size());
    EXPECT_TRUE(reader.enter_element());
    Gdb::Query_geometry query;
    query.read_xml(reader);
    if (next != nullptr)
        *next = std::string(reader.element_name());
    return query;
}

TEST(Query_geometry_xml, geometries_read_and_are_written_back_verbatim)
{
    const std::string wkt = Geo::Spatial_reference::create(4326)->get_text();
    const std::string reference = "<SpatialReference xsi:type=\"typens:GeographicCoordinateSystem\"><WKT>" + wkt
        + "</WKT>" + grid + "<HighPrecision>true</HighPrecision><WKID>4326</WKID><LatestWKID>4326</LatestWKID>"
        + "</SpatialReference>";
    // The same three points, (1,2), (3,4) and (1,4), serve as multipoint, path and ring. They fit
    // the extent in flags, 1 to 3 by 2 to 4, and the ring isn't closed by repeating its first
    // point.
    const std::string points = "<PointArray xsi:type=\"typens:ArrayOfPoint\"><Point xsi:type=\"typens:PointN\"><X>1</X>"
                               "<Y>2</Y></Point><Point xsi:type=\"typens:PointN\"><X>3</X><Y>4</Y></Point>"
                               "<Point xsi:type=\"typens:PointN\"><X>1</X><Y>4</Y></Point></PointArray>";
    const std::string flags = "<HasID>false</HasID><HasZ>true</HasZ><HasM>false</HasM>"
                              "<Extent xsi:type=\"typens:EnvelopeN\"><XMin>1</XMin><YMin>2</YMin><XMax>3</XMax>"
                              "<YMax>4</YMax></Extent>";
    struct Case
    {
        std::string type;
        std::string inner;
        int geometry_type;
    };
    // The envelope has its X limits swapped, 3 before 1, so a reader that tidied the stored XML
    // would fail the verbatim check.
    const Case cases[] = {
        { "typens:PointN", "<X>1</X><Y>2</Y>" + reference, Geo::Geometry_type::Point },
        { "typens:EnvelopeN", "<XMin>3</XMin><YMin>2</YMin><XMax>1</XMax><YMax>4</YMax>" + reference,
            Geo::Geometry_type::Envelope },
        { "typens:MultipointN", flags + points + reference, Geo::Geometry_type::Multi_point },
        { "typens:PolylineN",
            flags + "<PathArray xsi:type=\"typens:ArrayOfPath\"><Path xsi:type=\"typens:Path\">" + points
                + "</Path></PathArray>" + reference,
            Geo::Geometry_type::Polyline },
        { "typens:PolygonN",
            flags + "<RingArray xsi:type=\"typens:ArrayOfRing\"><Ring xsi:type=\"typens:Ring\">" + points
                + "</Ring></RingArray>" + reference,
            Geo::Geometry_type::Polygon },
    };
    for (const Case& c : cases) {
        const std::string element = "<QueryGeometry xsi:type=\"" + c.type + "\">" + c.inner + "</QueryGeometry>";
        std::string next;
        const Gdb::Query_geometry query = read_query(query_document(element), &next);
        EXPECT_EQ(next, "Next") << c.type;
        // An ASSERT, because the next line dereferences the pointer; a failure ends the whole
        // test, not just this case.
        ASSERT_TRUE(query.geometry) << c.type;
        EXPECT_EQ(query.geometry->get_type(), c.geometry_type);
        ASSERT_TRUE(query.spatial_ref) << c.type;
        EXPECT_EQ(query.spatial_ref->wkid, 4326);
        // The kept XML is what lies between the QueryGeometry tags, without the element itself.
        EXPECT_EQ(query.xml, c.inner);
        Gdb::Xml_item_writer writer;
        query.write_xml(writer);
        std::string expected = element;
        // Builds the expected output: the search starts after the first '>', so quotes in the
        // opening tag stay and all later ones, nested attributes included, become &quot;. Stepping
        // by 6, the length of the replacement, resumes just past it.
        for (std::size_t at = expected.find("\"", expected.find('>')); at != std::string::npos;
             at = expected.find("\"", at + 6))
            expected.replace(at, 1, "&quot;");
        EXPECT_EQ(std::string(writer.text()), expected) << c.type;
        // What was written reads back: a replica stored with its query
        // geometry opens again.
        const Gdb::Query_geometry again = read_query(query_document(std::string(writer.text())));
        ASSERT_TRUE(again.geometry) << c.type;
        EXPECT_EQ(again.geometry->get_type(), c.geometry_type);
        ASSERT_TRUE(again.spatial_ref) << c.type;
        EXPECT_EQ(again.spatial_ref->wkid, 4326);
        EXPECT_EQ(again.spatial_ref->wkt, query.spatial_ref->wkt);
        // The escaped quotes are undone on reading, so the kept XML equals the original and
        // repeated saves don't pile up escapes.
        EXPECT_EQ(again.xml, c.inner);
    }
    // The extent is put in order even though the XML isn't: XMin 3 and XMax 1 come out as 1 and 3.
    // The parentheses around the array keep its commas from splitting the macro's arguments.
    EXPECT_EQ(read_query(query_document("<QueryGeometry xsi:type=\"typens:EnvelopeN\"><XMin>3</XMin><YMin>2</YMin>"
                                        "<XMax>1</XMax><YMax>4</YMax>"
                             + reference + "</QueryGeometry>"))
                  .extent,
        (std::array<double, 4> { 1, 2, 3, 4 }));
}

TEST(Query_geometry_xml, other_elements_empty_queries_and_bad_structures)
{
    std::string next;
    // No QueryGeometry is present, so the reader must stay on Next and leave the object as
    // constructed.
    const Gdb::Query_geometry untouched = read_query(query_document(""), &next);
    EXPECT_EQ(next, "Next");
    EXPECT_FALSE(untouched.geometry);
    EXPECT_TRUE(untouched.xml.empty());
    Gdb::Xml_item_writer writer;
    untouched.write_xml(writer);
    EXPECT_EQ(std::string(writer.text()), "<QueryGeometry />");

    const Gdb::Query_geometry empty = read_query(query_document("<QueryGeometry/>"), &next);
    EXPECT_EQ(next, "Next");
    EXPECT_FALSE(empty.geometry);

    // A point with no SpatialReference is refused, and so is a type name outside the five read
    // above.
    for (const std::string& bad :
        { std::string("<QueryGeometry xsi:type=\"typens:PointN\"><X>1</X><Y>2</Y></QueryGeometry>"),
            std::string("<QueryGeometry xsi:type=\"typens:CircleN\"><X>1</X></QueryGeometry>") })
        EXPECT_THROW(read_query(query_document(bad)), Gdb::Bad_xml_exception) << bad;
    // The element must have a sibling after it.
    EXPECT_THROW(read_query("<Replica><QueryGeometry/></Replica>"), Gdb::Bad_xml_exception);
}

TEST(Query_geometry_xml, geometry_in_shares_its_own_reference_and_projects_into_others)
{
    Gdb::Query_geometry query;
    query.geometry = std::make_shared<Geo::Point>(10.0, 50.0);
    query.spatial_ref = Gdb::Spatial_ref::from_wkid(4326);
    const auto own = query.spatial_ref->spatial_reference();
    // These compare pointers, not coordinates: the same geometry object must come back for its own
    // reference, for one created separately with the same id, and for null.
    EXPECT_EQ(query.geometry_in(own), query.geometry);
    EXPECT_EQ(query.geometry_in(Geo::Spatial_reference::create(4326)), query.geometry);
    EXPECT_EQ(query.geometry_in(nullptr), query.geometry);
    const auto projected = query.geometry_in(Geo::Spatial_reference::create(3857));
    ASSERT_TRUE(projected);
    EXPECT_NE(projected, query.geometry);
    // The cast is unchecked and relies on a projected point still being a Point.
    const auto& point = static_cast<const Geo::Point&>(*projected);
    // Spherical Mercator with radius 6378137: x is the radius times 10 degrees in radians, about
    // 1113194.91, and y is the radius times ln(tan(70°)), about 6446275.84. The tolerance is one
    // centimetre.
    EXPECT_NEAR(point.get_x(), 1113194.9079, 0.01);
    EXPECT_NEAR(point.get_y(), 6446275.8410, 0.01);
}

} // namespace Spatial_ref_xml_test
