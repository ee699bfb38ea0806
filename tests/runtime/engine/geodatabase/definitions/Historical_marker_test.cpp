// The historical marker's GPHistoricalMarker document.

#include "geodatabase/definitions/Historical_marker.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/errors/Geodatabase_exception.h"

#include <gtest/gtest.h>

namespace Historical_marker_test {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Common = Vexa_runtimecore::Common;

// Returns the marker's document; is_root decides whether the element declares its namespaces.
std::string written(const Gdb::Historical_marker& marker, bool is_root)
{
    Gdb::Xml_item_writer writer;
    marker.write_xml(writer, is_root);
    return std::string(writer.text());
}

TEST(Historical_marker, round_trips_name_and_time_stamp_rounded_up_to_the_second)
{
    Gdb::Historical_marker marker;
    // A new marker already has its item type, while its time is 0 and its name is empty.
    EXPECT_EQ(marker.item_type(), 9);
    EXPECT_EQ(marker.time_stamp().milliseconds(), 0);
    EXPECT_TRUE(marker.name().empty());
    marker.set_name("Before <survey> & \"after\"");
    // The 123 milliseconds past 22:13:20 are rounded up, not to the nearest second, so the
    // document says 22:13:21 and reading it gives 1700000001000. The round trip therefore does not
    // return the exact time that was set.
    marker.set_time_stamp(Common::Date_time(1'700'000'000'123));
    const std::string document = written(marker, true);
    EXPECT_EQ(document,
        "<GPHistoricalMarker xsi:type=\"typens:GPHistoricalMarker\" "
        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:typens=\"http://www.vexa.com/schemas/Vexa/10.1\"><Name>Before &lt;survey&gt; &amp; "
        "&quot;after&quot;</Name><TimeStamp xsi:type=\"xs:dateTime\">2023-11-14T22:13:21.000000</TimeStamp>"
        "</GPHistoricalMarker>");
    EXPECT_EQ(written(marker, false).find("xmlns"), std::string::npos);

    Gdb::Xml_item_reader reader;
    reader.open(document.data(), document.size());
    Gdb::Historical_marker read;
    read.read_xml(reader);
    EXPECT_EQ(read.name(), marker.name());
    EXPECT_EQ(read.time_stamp().milliseconds(), 1'700'000'001'000);

    // The prefixed element name and a dotted, quoted name are accepted.
    const std::string prefixed_document = "<typens:GPHistoricalMarker><Name>owner.\"DEFAULT\"</Name><TimeStamp "
                                          "xsi:type=\"xs:dateTime\">1970-01-01T00:00:01.000000Z</TimeStamp>"
                                          "</typens:GPHistoricalMarker>";
    Gdb::Xml_item_reader prefixed;
    prefixed.open(prefixed_document.data(), prefixed_document.size());
    // The same marker is read into again, so the name and time of the first document must both be
    // replaced.
    read.read_xml(prefixed);
    // The qualifier before the dot is dropped and the quotes are removed, which leaves DEFAULT.
    EXPECT_EQ(read.name(), "DEFAULT");
    EXPECT_EQ(read.time_stamp().milliseconds(), 1000);
}

TEST(Historical_marker, refuses_other_elements_and_time_stamps_of_another_type)
{
    // The marker read is discarded, since these cases are only about the exception.
    const auto read = [](const std::string& document) {
        Gdb::Xml_item_reader reader;
        reader.open(document.data(), document.size());
        Gdb::Historical_marker marker;
        marker.read_xml(reader);
    };
    try {
        read("<GPMarker><Name>A</Name><TimeStamp xsi:type=\"xs:dateTime\">2020-01-01T00:00:00Z</TimeStamp></GPMarker>");
        ADD_FAILURE();
    } catch (const Gdb::Bad_xml_exception& error) {
        EXPECT_EQ(error.code(), 3003);
    }
    // An element without children and one without its TimeStamp are both malformed, like an
    // element of another name.
    EXPECT_THROW(read("<GPHistoricalMarker/>"), Gdb::Bad_xml_exception);
    EXPECT_THROW(read("<GPHistoricalMarker><Name>A</Name></GPHistoricalMarker>"), Gdb::Bad_xml_exception);
    try {
        // The structure is right here and only the declared type of TimeStamp is wrong. That is
        // reported with code 1020 instead of 3003, hence the catch of the common base type.
        read("<GPHistoricalMarker><Name>A</Name><TimeStamp xsi:type=\"xs:string\">x</TimeStamp></GPHistoricalMarker>");
        ADD_FAILURE();
    } catch (const Common::Exception& error) {
        EXPECT_EQ(error.code(), 1020);
    }
}

} // namespace Historical_marker_test
