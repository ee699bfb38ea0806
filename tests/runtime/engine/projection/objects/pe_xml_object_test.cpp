/*
 * Exercises reading projection objects from XML, writing them back, and passing names through the
 * bracketed text form. Literal documents go through read, which pairs the parsed object with its
 * error record; the tests then cast the generic pointer to inspect the struct behind it, or write
 * it again through xml_of and compare strings. Parsed and factory-made objects sit in an owning
 * pointer, so an ASSERT that leaves a test early still releases them. The last test also needs a
 * writable temporary directory and python3, because it hands its documents to a second XML parser.
 */
#include "projection/core/pe_errors.h"
#include "projection/database/pe_database.h"
#include "projection/database/pe_factory.h"
#include "projection/objects/pe_array.h"
#include "projection/objects/pe_authority.h"
#include "projection/objects/pe_datum.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_hvcoordsys.h"
#include "projection/objects/pe_metadata.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_object_reader.h"
#include "projection/objects/pe_projcs.h"
#include "projection/objects/pe_xml_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace pe_xml_object_test {

// unique_ptr skips its deleter for a null pointer, so the failed reads, which yield no object,
// never reach pe_object_free.
struct Object_deleter
{
    void operator()(pe_object* object) const { pe_object_free(object); }
};
using Object = std::unique_ptr<pe_object, Object_deleter>;

// Writes into a 64 KiB buffer and expects 0, the result for text that fits. The vector starts
// zeroed, so the returned string is terminated even if nothing was written.
std::string xml_of(const pe_object* object, int options)
{
    std::vector<char> buffer(65536);
    // An ASSERT macro would not compile here, since it returns without a value and this function
    // returns a string; a failure is recorded and the test carries on.
    EXPECT_EQ(pe_xml_object_to_str(object, nullptr, options, static_cast<int>(buffer.size()), buffer.data()), 0);
    return buffer.data();
}

// Move-only through its owning pointer. The error record stays available next to a null object,
// which the tests of failing documents depend on.
struct Read
{
    Object object;
    pe_err err;
};

// A kind of 0 accepts whatever element the document holds; another kind asks for that type, and
// the result may be an element nested in the document or a wrapper around it.
Read read(int kind, const std::string& text)
{
    // The record is value-initialised, so a field the reader leaves alone does not hold an
    // indeterminate value when a test prints or compares it.
    Read result { nullptr, {} };
    result.object.reset(pe_xml_str_to_object(kind, text.c_str(), &result.err));
    return result;
}

// Mixes the case of tags and attributes (GeogCS, NAME, Axis) and puts Scale_Factor ahead of
// False_Easting, so that reading without regard to case and reordering on output are both visible.
// The flattening attribute carries the inverse, 298.257223563.
const char* const utm_document = "<projcs name=\"WGS_1984_UTM_Zone_31N\">"
                                 "<GeogCS name=\"GCS_WGS_1984\">"
                                 "<DATUM NAME=\"D_WGS_1984\"><spheroid name=\"WGS_1984\" Axis=\"6378137.0\" "
                                 "flattening=\"298.257223563\"/></DATUM>"
                                 "<PRIMEM name=\"Greenwich\" longitude=\"0.0\"/>"
                                 "<unit name=\"Degree\" factor=\"0.0174532925199433\"/></GeogCS>"
                                 "<PROJECTION name=\"Transverse_Mercator\"/>"
                                 "<PARAMETER name=\"Scale_Factor\" value=\"0.9996\"/>"
                                 "<PARAMETER name=\"False_Easting\" value=\"500000.0\"/>"
                                 "<PARAMETER name=\"False_Northing\" value=\"0.0\"/>"
                                 "<PARAMETER name=\"Central_Meridian\" value=\"3.0\"/>"
                                 "<PARAMETER name=\"Latitude_Of_Origin\" value=\"0.0\"/>"
                                 "<LINUNIT name=\"Meter\" factor=\"1.0\"/>"
                                 "<AUTHORITY authname=\"EPSG\" authcode=\"32631\"/></projcs>";

TEST(Xml_object, reads_any_case_and_writes_parameters_in_slot_order)
{
    const Read projcs = read(PE_TYPE_PROJCS, utm_document);
    ASSERT_NE(projcs.object, nullptr) << projcs.err.message;
    const auto* p = reinterpret_cast<const pe_projcs*>(projcs.object.get());
    // The attribute is inverted on reading: 298.257223563 is stored as its reciprocal, about
    // 0.00335281. The comparison is exact, so the reader has to arrive at the same double as this
    // division.
    EXPECT_EQ(p->geogcs->datum->spheroid->flattening, 1.0 / 298.257223563);
    // False_Easting is the second parameter in the document yet lands in slot 0, so the slot
    // follows from the parameter's name and not from its position.
    ASSERT_NE(p->parameters[0], nullptr);
    EXPECT_EQ(p->parameters[0]->value, 500000.0);
    const std::string written = xml_of(projcs.object.get(), 0x2);
    EXPECT_LT(written.find("False_Easting"), written.find("Scale_Factor"));
    // The search text stops after authcode, which leaves open whether more attributes follow
    // before the tag ends.
    EXPECT_NE(written.find("<AUTHORITY authname=\"EPSG\" authcode=\"32631\""), std::string::npos) << written;
    // The closing tag is nine characters long and must be the very end, so these options add no
    // trailing newline.
    EXPECT_EQ(written.substr(written.size() - 9), "</PROJCS>");
    // rfind with a start of 0 can match only at position 0, which makes this a test for a prefix.
    // It also shows that lower-case and mixed-case tags come back in upper case.
    EXPECT_EQ(written.rfind("<PROJCS name=\"WGS_1984_UTM_Zone_31N\"><GEOGCS name=\"GCS_WGS_1984\"><DATUM", 0), 0u)
        << written;
}

TEST(Xml_object, requested_kinds_pick_the_element)
{
    // The document's root is a projected system; asking for a geographic one returns the system
    // nested in it.
    const Read geogcs = read(PE_TYPE_GEOGCS, utm_document);
    ASSERT_NE(geogcs.object, nullptr) << geogcs.err.message;
    EXPECT_EQ(geogcs.object->kind, static_cast<std::uint32_t>(PE_TYPE_GEOGCS));
    EXPECT_STREQ(geogcs.object->name, "GCS_WGS_1984");

    Object wgs84(reinterpret_cast<pe_object*>(pe_factory_geogcs(4326)));
    // The reverse does not work, as a geographic system contains no projected one. The error's
    // function field names the element that was found, and the message adds the requested kind in
    // brackets.
    const Read wrong = read(PE_TYPE_PROJCS, xml_of(wgs84.get(), 0));
    EXPECT_EQ(wrong.object, nullptr);
    EXPECT_EQ(wrong.err.code, 603);
    EXPECT_STREQ(wrong.err.function, "GEOGCS");
    EXPECT_STREQ(wrong.err.message, "Invalid type: GEOGCS (projcs)");

    // The two systems inside a transformation do not satisfy a request for a coordinate system, so
    // this fails with the same code as the mismatch above.
    const Read coordsys = read(PE_TYPE_COORDSYS,
        "<GEOGTRAN name=\"t\"><GEOGCS name=\"a\"/><GEOGCS name=\"b\"/><METHOD "
        "name=\"Geocentric_Translation\"/></GEOGTRAN>");
    EXPECT_EQ(coordsys.err.code, 603);
}

TEST(Xml_object, element_errors_carry_their_codes)
{
    // Each row must give no object and exactly one code. An AUTHORITY without attributes gives 474
    // and one with just authname gives 473, so a missing name is reported ahead of a missing code.
    // The two False_Easting spellings in the PROJCS row clash with 411, which means parameter
    // names are matched without regard to case or to blank versus underscore.
    const struct
    {
        int kind;
        const char* text;
        int code;
    } cases[] = {
        { 0, "", 601 },
        { 0, "<GEOGCS", 602 },
        { PE_TYPE_AUTHORITY, "<AUTHORITY/>", 474 },
        { PE_TYPE_AUTHORITY, "<AUTHORITY authname=\"EPSG\"/>", 473 },
        { PE_TYPE_SPHEROID, "<SPHEROID name=\"s\" flattening=\"298\"/>", 451 },
        { PE_TYPE_SPHEROID, "<SPHEROID name=\"s\" axis=\"6378137\"/>", 452 },
        { PE_TYPE_PRIMEM, "<PRIMEM name=\"p\"/>", 449 },
        { PE_TYPE_LINUNIT, "<LINUNIT name=\"u\"/>", 455 },
        { PE_TYPE_PARAMETER, "<PARAMETER name=\"False_Easting\"/>", 450 },
        { PE_TYPE_METADATA, "<METADATA name=\"m\" llon=\"1\" slat=\"2\" rlon=\"3\"/>", 471 },
        { PE_TYPE_DATUM,
            "<DATUM name=\"d\"><SPHEROID name=\"a\" axis=\"1\" flattening=\"0\"/>"
            "<SPHEROID name=\"b\" axis=\"1\" flattening=\"0\"/></DATUM>",
            415 },
        { PE_TYPE_PROJCS,
            "<PROJCS name=\"p\"><PARAMETER name=\"False_Easting\" value=\"1\"/>"
            "<PARAMETER name=\"false easting\" value=\"2\"/></PROJCS>",
            411 },
        { PE_TYPE_PROJCS, "<PROJCS name=\"p\"><PARAMETER name=\"No_Such_Parameter\" value=\"1\"/></PROJCS>", 604 },
    };
    // Both checks are EXPECTs that print the document, so one bad row is identified and the
    // remaining rows still run.
    for (const auto& c : cases) {
        const Read result = read(c.kind, c.text);
        EXPECT_EQ(result.object, nullptr) << c.text;
        EXPECT_EQ(result.err.code, c.code) << c.text << ": " << result.err.message;
    }
}

TEST(Xml_object, compound_wrap_arrays_and_vertical_systems)
{
    // Asking for a compound system when the document holds a plain projected one yields a wrapper:
    // an empty name, the projected system in coordsys and no vertical part.
    const Read compound = read(PE_TYPE_HVCOORDSYS, utm_document);
    ASSERT_NE(compound.object, nullptr) << compound.err.message;
    const auto* hv = reinterpret_cast<const pe_hvcoordsys*>(compound.object.get());
    EXPECT_STREQ(hv->name, "");
    ASSERT_NE(hv->coordsys, nullptr);
    EXPECT_EQ(hv->coordsys->kind, static_cast<std::uint32_t>(PE_TYPE_PROJCS));
    EXPECT_EQ(hv->vertcs, nullptr);

    // Value elements are matched in any case, and integers, signs and exponents are accepted: 3e2
    // is read as 300.0.
    const Read array = read(PE_TYPE_ARRAY,
        "<ARRAY name=\"a\" num_values=\"3\"><VALUE>1.5</VALUE><value>-2</value><VALUE>3e2</VALUE></ARRAY>");
    ASSERT_NE(array.object, nullptr) << array.err.message;
    const auto* values = reinterpret_cast<const pe_array*>(array.object.get());
    EXPECT_EQ(values->num_values, 3);
    EXPECT_EQ(values->values[2], 300.0);
    // With 0x100 each element takes its own line, children are indented by one blank and the text
    // ends in a newline. Numbers are normalised too: -2 is written as -2.0 and 3e2 as 300.0.
    EXPECT_EQ(xml_of(array.object.get(), 0x100),
        "<ARRAY name=\"a\" num_values=\"3\">\n <VALUE>1.5</VALUE>\n <VALUE>-2.0</VALUE>\n "
        "<VALUE>300.0</VALUE>\n</ARRAY>\n");
    // num_values is binding: a fourth value in an array declared with three is error 425, and
    // leaving the attribute out is error 448.
    const Read four = read(PE_TYPE_ARRAY,
        "<ARRAY name=\"a\" num_values=\"3\"><VALUE>1</VALUE><VALUE>2</VALUE><VALUE>3</VALUE><VALUE>4</VALUE></ARRAY>");
    EXPECT_EQ(four.err.code, 425);
    EXPECT_EQ(read(PE_TYPE_ARRAY, "<ARRAY name=\"a\"><VALUE>1</VALUE></ARRAY>").err.code, 448);

    const std::string vertcs_text = "<VERTCS name=\"v\"><VDATUM name=\"Mean_Sea_Level\"/>"
                                    "<PARAMETER name=\"Direction\" value=\"1.0\"/>"
                                    "<PARAMETER name=\"Vertical_Shift\" value=\"0.0\"/>"
                                    "<LINUNIT name=\"Meter\" factor=\"1.0\"/></VERTCS>";
    const Read vertcs = read(PE_TYPE_VERTCS, vertcs_text);
    ASSERT_NE(vertcs.object, nullptr) << vertcs.err.message;
    const std::string written = xml_of(vertcs.object.get(), 0);
    // Read with kind 0, so the element alone has to identify the object as a vertical system.
    const Read again = read(0, written);
    ASSERT_NE(again.object, nullptr) << again.err.message << "\n" << written;
    EXPECT_EQ(pe_object_equal(vertcs.object.get(), again.object.get()), 1);
    // Equal objects must also write identical text, which catches a difference that
    // pe_object_equal might not look at.
    EXPECT_EQ(xml_of(again.object.get(), 0), written);
}

// Every element keeps the authority, display name and metadata written
// inside it, on its own and nested, whatever precedes them.
TEST(Xml_object, each_element_keeps_its_authority_and_display_name)
{
    // Each string embeds the one before it, so the outer element's own authority comes after a
    // child that has one as well. The datum must therefore report 6326 and not the 7030 of its
    // spheroid.
    const std::string spheroid = "<SPHEROID name=\"WGS_1984\" axis=\"6378137.0\" flattening=\"298.257223563\">"
                                 "<AUTHORITY authname=\"EPSG\" authcode=\"7030\"/></SPHEROID>";
    const std::string datum = "<DATUM name=\"D_WGS_1984\">" + spheroid
        + "<DISPNAME uname=\"World datum\"/><AUTHORITY authname=\"EPSG\" authcode=\"6326\"/></DATUM>";
    const std::string geogcs = "<GEOGCS name=\"GCS_WGS_1984\">" + datum
        + "<PRIMEM name=\"Greenwich\" longitude=\"0.0\"><AUTHORITY authname=\"EPSG\" authcode=\"8901\"/></PRIMEM>"
          "<ANGUNIT name=\"Degree\" factor=\"0.0174532925199433\"/>"
          "<AUTHORITY authname=\"EPSG\" authcode=\"4326\"/></GEOGCS>";
    struct Case
    {
        int kind;
        // A reference, so the three strings above have to outlive the loop over the cases.
        const std::string& text;
        int code;
    };
    for (const Case& c : { Case { PE_TYPE_SPHEROID, spheroid, 7030 }, Case { PE_TYPE_DATUM, datum, 6326 },
             Case { PE_TYPE_GEOGCS, geogcs, 4326 } }) {
        const Read object = read(c.kind, c.text);
        ASSERT_NE(object.object, nullptr) << object.err.message;
        const pe_authority* authority = pe_object_authority(object.object.get());
        ASSERT_NE(authority, nullptr) << c.text;
        EXPECT_EQ(authority->authcode, c.code);
    }
    const Read read_geogcs = read(PE_TYPE_GEOGCS, geogcs);
    ASSERT_NE(read_geogcs.object, nullptr) << read_geogcs.err.message;
    auto* nested = reinterpret_cast<pe_geogcs*>(read_geogcs.object.get());
    // Checks the datum again as a child of the geographic system, where its authority and display
    // name could be lost even though it reads correctly on its own.
    const pe_authority* datum_authority = pe_object_authority(nested->datum);
    ASSERT_NE(datum_authority, nullptr);
    EXPECT_EQ(datum_authority->authcode, 6326);
    ASSERT_NE(nested->datum->dispname, nullptr);
    // With options 0x22 both the nested authority and the display name are expected in the output.
    const std::string written = xml_of(read_geogcs.object.get(), 0x22);
    EXPECT_NE(written.find("<AUTHORITY authname=\"EPSG\" authcode=\"6326\""), std::string::npos) << written;
    EXPECT_NE(written.find("World datum"), std::string::npos) << written;
}

// Names hold what the text form keeps of them (a blank for each white space,
// none at either end, no backslash), so an object read from XML writes the
// text that reads back as itself; a name such as ' a"b' did not.
TEST(Xml_object, names_keep_what_the_text_form_reads_back)
{
    // Tab and newline are given as character references because an XML parser turns literal ones
    // in an attribute into blanks by itself. In the second row the tab becomes a blank and the
    // blank and newline at the end are dropped, leaving "a b". In the first row the leading blank
    // goes and the quote is doubled, as the text form requires. The backslash in the third row
    // disappears, leaving C:a.
    const struct
    {
        const char* xml;
        const char* text;
    } cases[] = {
        { "<ARRAY name=' a\"b' num_values='1'><VALUE>1.5</VALUE></ARRAY>", "ARRAY[\"a\"\"b\",1,1.5]" },
        { "<ARRAY name='a&#9;b &#10;' num_values='1'><VALUE>1.5</VALUE></ARRAY>", "ARRAY[\"a b\",1,1.5]" },
        { "<ARRAY name='C:\\a' num_values='1'><VALUE>1.5</VALUE></ARRAY>", "ARRAY[\"C:a\",1,1.5]" },
        { "<PRIMEM name=' R\u00e9f\u00e9rence ' longitude='2.5'/>", "PRIMEM[\"R\u00e9f\u00e9rence\",2.5]" },
        { "<AUTHORITY authname=' EPSG ' authcode='4326'/>", "AUTHORITY[\"EPSG\",4326]" },
        { "<DISPNAME uname=' World&#10;datum '/>", "DISPNAME[\"World datum\"]" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        pe_err err;
        // The same entry point takes both notations: XML here and the bracketed text further down.
        const Object object(pe_object_from_string_errext(c.xml, &err));
        ASSERT_NE(object, nullptr) << err.message;
        // pe_object_to_string is given no size, so the buffer has to be made large enough
        // beforehand.
        std::vector<char> text(PE_BUFFER_MAX);
        ASSERT_EQ(pe_object_to_string(object.get(), text.data()), 0);
        EXPECT_STREQ(text.data(), c.text);
        const Object again(pe_object_from_string_errext(text.data(), &err));
        ASSERT_NE(again, nullptr) << text.data() << ": " << err.message;
        std::vector<char> rewritten(PE_BUFFER_MAX);
        ASSERT_EQ(pe_object_to_string(again.get(), rewritten.data()), 0);
        // The second writing must equal the first, so a name is already in its final form after
        // the XML read.
        EXPECT_STREQ(rewritten.data(), text.data());
    }
}

// A third system in a transformation is a duplicate; a child that cannot be
// read leaves its slot to the next one of its kind.
TEST(Xml_object, transformation_takes_two_systems)
{
    Object wgs84(reinterpret_cast<pe_object*>(pe_factory_geogcs(4326)));
    const std::string gcs = xml_of(wgs84.get(), 0);
    // The method checks its parameters, so the three translations come along.
    const std::string method = "<METHOD name=\"Geocentric_Translation\"/>"
                               "<PARAMETER name=\"X_Axis_Translation\" value=\"-87.0\"/>"
                               "<PARAMETER name=\"Y_Axis_Translation\" value=\"-98.0\"/>"
                               "<PARAMETER name=\"Z_Axis_Translation\" value=\"-121.0\"/>";
    const Read three = read(PE_TYPE_GEOGTRAN, "<GEOGTRAN name=\"t\">" + gcs + gcs + gcs + method + "</GEOGTRAN>");
    EXPECT_EQ(three.object, nullptr);
    EXPECT_EQ(three.err.code, 406);
    // The first system has a name and nothing else, so it cannot be read. Had it taken a slot, the
    // second good system would be the third one and the result would be the duplicate error above.
    const Read two
        = read(PE_TYPE_GEOGTRAN, "<GEOGTRAN name=\"t\"><GEOGCS name=\"broken\"/>" + gcs + gcs + method + "</GEOGTRAN>");
    EXPECT_NE(two.object, nullptr) << two.err.message;
}

TEST(Xml_object, metadata_defaults_and_size_protocol)
{
    // Only the four bounds are given. The remaining fields take defaults: prime meridian 0, a
    // factor of one degree in radians, accuracy 999 and area code 0.
    const Read metadata
        = read(PE_TYPE_METADATA, "<METADATA name=\"m\" llon=\"-10\" slat=\"-5\" rlon=\"10\" nlat=\"5\"/>");
    ASSERT_NE(metadata.object, nullptr) << metadata.err.message;
    const auto* m = reinterpret_cast<const pe_metadata*>(metadata.object.get());
    EXPECT_EQ(m->primem, 0.0);
    EXPECT_EQ(m->factor, 0.017453292519943295);
    EXPECT_EQ(m->accuracy, 999.0);
    EXPECT_EQ(m->areacode, 0);

    Object wgs84(reinterpret_cast<pe_object*>(pe_factory_geogcs(4326)));
    // Uses the same options as the size checks below; with others the lengths would not be
    // comparable.
    const std::string whole = xml_of(wgs84.get(), 0x102);
    // Starts non-empty so that the check for an empty string proves the call cleared it.
    char small[16] = "x";
    // When the text does not fit, the result is its length without the terminator, and the buffer
    // holds an empty string instead of a truncated document.
    EXPECT_EQ(pe_xml_object_to_str(wgs84.get(), nullptr, 0x102, sizeof small, small), static_cast<int>(whole.size()));
    EXPECT_STREQ(small, "");
    // One byte more than the reported length, for the terminator, is the smallest size that
    // succeeds.
    std::vector<char> exact(whole.size() + 1);
    EXPECT_EQ(pe_xml_object_to_str(wgs84.get(), nullptr, 0x102, static_cast<int>(exact.size()), exact.data()), 0);
    EXPECT_EQ(exact.data(), whole);
    EXPECT_EQ(pe_xml_object_to_str(wgs84.get(), nullptr, 0, 100, nullptr), -1);
}

// Every geographic and projected system of the built-in data: its document
// is well-formed XML to another parser, reads back equal and writes again
// byte for byte.
TEST(Xml_object, every_builtin_system_round_trips)
{
    // Has to come before the lookups, which find the built-in data by id.
    pe_database_init();
    int ids[8];
    ASSERT_GE(pe_database_ids(ids, 8), 1);
    const pe_database* builtin = pe_database_by_id(ids[0]);
    ASSERT_NE(builtin, nullptr);
    const char* base = std::getenv("TMPDIR");
    const std::string documents = std::string(base != nullptr ? base : "/tmp") + "/pe_xml_documents.txt";
    std::ofstream out(documents);
    auto record = std::make_unique<pe_factory_record>();
    int checked = 0;
    for (const int kind : { PE_TYPE_GEOGCS, PE_TYPE_PROJCS }) {
        const int count = builtin->ops->count(builtin, kind, PE_RECORD_OBJECT);
        for (int i = 0; i < count; ++i) {
            // One record serves every iteration, so it is cleared first to keep fields of the
            // previous system from showing through.
            pe_factory_record_clear(record.get());
            // Records that cannot be read, and below those the factory cannot build, are passed
            // over; the minimum count after the loops keeps the test from succeeding on skips
            // alone.
            if (builtin->ops->read(builtin, kind, PE_RECORD_OBJECT, i, record.get()) != 0)
                continue;
            Object object(pe_factory_create_by_type(kind, record->code, nullptr));
            if (object == nullptr)
                continue;
            const std::string text = xml_of(object.get(), 0x2);
            const Read back = read(kind, text);
            ASSERT_NE(back.object, nullptr) << record->code << ": " << back.err.message << "\n" << text;
            EXPECT_EQ(pe_object_equal(object.get(), back.object.get()), 1) << record->code;
            EXPECT_EQ(xml_of(back.object.get(), 0x2), text) << record->code;
            // One document per line, which works because this form contains no newlines; the
            // script below parses the file line by line.
            out << text << "\n";
            ++checked;
        }
    }
    // Flushes the stream before another process opens the file; otherwise the last documents could
    // be missing or cut off.
    out.close();
    EXPECT_GT(checked, 1000);
    // The newlines inside the shell's double quotes separate the Python statements, and the file's
    // path arrives as sys.argv[1]. A malformed document raises an exception, so python3 exits with
    // a non-zero status and the check on std::system fails.
    const std::string command = "python3 -c \"import sys, xml.dom.minidom as m\n"
                                "for n, line in enumerate(open(sys.argv[1], encoding='utf-8')):\n"
                                "    m.parseString(line.encode('utf-8'))\n\" "
        + documents;
    EXPECT_EQ(std::system(command.c_str()), 0);
}

} // namespace pe_xml_object_test
