/*
 * These tests check how coordinate system names, URNs, URLs and the GeoJSON crs members are turned
 * into a numeric id. Every call goes through outcome or returns directly, and outcome maps
 * exceptions to negative marks so that one integer column can hold both ids and failures. The
 * first tests call the text readers on their own. The later ones stand a JSON parser on a member's
 * value and also check where it is left, because a caller continues reading from there.
 */
#include "geometry/formats/geojson/geojson_crs_members.h"
#include "geometry/formats/geojson/geojson_crs_names.h"

#include "common/errors/Exception.h"
#include "common/json/JSON_parser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace geojson_crs_names_test {

using namespace Vexa_runtimecore::Geometry;
using Vexa_runtimecore::Common::Exception;
using Vexa_runtimecore::Common::JSON_parser;
using Vexa_runtimecore::Common::JSON_token;

constexpr int not_implemented = -4; // the table's mark for Not_implemented
constexpr int invalid = -3; // and for Invalid_argument with an empty message
constexpr int no_wkid = -2; // and for Invalid_argument "no wkid for this crs"

// The id, or the mark of the failure.
int outcome(const std::function<int()>& call)
{
    // The marks start at -2 because -1 is a real return value of several readers, meaning that no
    // id was found, and must stay distinct from a thrown error.
    try {
        return call();
    } catch (const Exception& e) {
        if (e.code() == 4)
            return not_implemented;
        // Code 3 covers two expected failures that differ by message. Any other message becomes
        // -100, which no table expects, so a changed message fails the test.
        if (e.code() == 3)
            return e.message() == "no wkid for this crs" ? no_wkid : e.message().empty() ? invalid : -100;
        // Other codes are moved below -1000, which keeps them readable in a failure: code 2005
        // would appear as -3005.
        return -1000 - e.code();
    }
}

// One table row: the text to read, and either the id, a mark from above or a plain -1.
struct Name_case
{
    const char* text;
    int expected;
};

TEST(geojson_crs_names, wkid_from_crs_string_reads_an_authority_and_an_id)
{
    // The prefix is matched first and is case-sensitive; an unknown one is not_implemented. After
    // a known prefix, a missing or negative id is no_wkid, while characters left over after the
    // digits, even one space, are invalid.
    const Name_case cases[] = {
        { "EPSG:4326", 4326 }, { "VEXA:102100", 102100 }, { "EPSG:", no_wkid }, { "EPSG:-1", no_wkid },
        { "EPSG:43x", invalid }, { "EPSG:4326 ", invalid }, { "epsg:4326", not_implemented },
        { "EPSG", not_implemented }, { "", not_implemented }, { "urn:ogc:def:crs:EPSG::4326", not_implemented },
        { "EPSG:999999", 999999 }, // an id no system has still reads; making the reference fails later
    };
    for (const Name_case& c : cases)
        EXPECT_EQ(outcome([&] { return wkid_from_crs_string(c.text); }), c.expected) << c.text;
}

TEST(geojson_crs_names, wkid_from_crs_name_takes_authority_names_and_urns)
{
    // This reader takes URNs as well, and is stricter on an empty id: "EPSG:" is invalid here but
    // no_wkid in the string reader. The version between the colons is ignored, so 6.6 and an empty
    // version both work. OGC names map to fixed ids, CRS84 to 4326, CRS83 to 4269 and CRS27 to
    // 4267.
    const Name_case cases[] = {
        { "EPSG:3857", 3857 },
        { "EPSG:", invalid },
        { "EPSG:x", invalid },
        { "urn:ogc:def:crs:EPSG::3857", 3857 },
        { "urn:ogc:def:crs:EPSG:6.6:4326", 4326 },
        { "urn:ogc:def:crs:VEXA::102100", 102100 },
        { "urn:ogc:def:crs:EPSG::", not_implemented }, // an empty id is no id
        { "urn:ogc:def:crs:EPSG::43x", invalid },
        { "urn:ogc:def:crs:OGC:1.3:CRS84", 4326 },
        { "urn:ogc:def:crs:OGC::CRS83", 4269 },
        { "urn:ogc:def:crs:OGC:1.3:CRS27", 4267 },
        { "urn:ogc:def:crs:OGC:1.3:CRS99", not_implemented },
        { "urn:ogc:def:crs:OGC:1.3:crs84", not_implemented },
        { "urn:ogc:def:crs:IAU::30100", not_implemented },
        { "URN:OGC:DEF:CRS:EPSG::4326", not_implemented },
        { "http://www.opengis.net/def/crs/EPSG/0/4326", not_implemented },
    };
    for (const Name_case& c : cases)
        EXPECT_EQ(outcome([&] { return wkid_from_crs_name(c.text); }), c.expected) << c.text;
}

TEST(geojson_crs_names, urn_readers_answer_minus_one_for_forms_they_do_not_hold)
{
    // The URN readers report an unknown form by returning -1, where wkid_from_crs_name throws for
    // the same text. A caller can thus try another form without catching anything.
    EXPECT_EQ(wkid_from_crs_urn("urn:ogc:def:crs:EPSG::"), -1);
    EXPECT_EQ(wkid_from_crs_urn("urn:ogc:def:crs:OGC:1.3:CRS99"), -1);
    EXPECT_EQ(wkid_from_crs_urn("EPSG:4326"), -1);
    EXPECT_EQ(wkid_from_ogc_urn("urn:ogc:def:crs:EPSG::4326"), -1);
    // The OGC reader also accepts a URN that leaves out the version field altogether, with one
    // colon fewer than the usual form.
    EXPECT_EQ(wkid_from_ogc_urn("urn:ogc:def:crs:OGC:CRS84"), 4326);
    EXPECT_EQ(wkid_from_ogc_urn("urn:ogc:def"), -1);
}

TEST(geojson_crs_names, wkid_from_crs_url_reads_the_registry_and_definition_service_forms)
{
    // An unknown address returns -1, but once the start is recognised a bad id throws. The two
    // services end differently: spatialreference.org needs a slash after the id, while the
    // opengis.net form must end with the id itself, after a version such as 0 or 9.5.3. The sr-org
    // address is accepted with its final slash and gives 3857; without the slash it is unknown. An
    // https address is not recognised either.
    const Name_case cases[] = {
        { "http://spatialreference.org/ref/epsg/4326/", 4326 },
        { "www.spatialreference.org/ref/epsg/4269/ogcwkt/", 4269 },
        { "http://www.spatialreference.org/ref/epsg/3857/", 3857 },
        { "http://spatialreference.org/ref/epsg/4326", invalid }, // no closing "/"
        { "http://spatialreference.org/ref/epsg//", invalid },
        { "http://spatialreference.org/ref/epsg/43x/", invalid },
        { "http://opengis.net/def/crs/EPSG/0/4326", 4326 },
        { "www.opengis.net/def/crs/EPSG/0/3857", 3857 },
        { "http://www.opengis.net/def/crs/EPSG/9.5.3/4269", 4269 },
        { "http://www.opengis.net/def/crs/EPSG/0/", invalid },
        { "http://www.opengis.net/def/crs/EPSG/0/4326x", invalid },
        { "http://spatialreference.org/ref/sr-org/6928/ogcwkt/", 3857 },
        { "http://spatialreference.org/ref/sr-org/6928/ogcwkt", -1 },
        { "https://spatialreference.org/ref/epsg/4326/", -1 },
        { "", -1 },
    };
    for (const Name_case& c : cases)
        EXPECT_EQ(outcome([&] { return wkid_from_crs_url(c.text); }), c.expected) << c.text;
}

// The value of a "crs" member: its id (or the failure), with the swap mark.
std::string read_crs(const std::string& value)
{
    // The value is wrapped in an object with a second member behind it, so that the parser's final
    // position can be tested.
    JSON_parser parser("{\"crs\":" + value + ",\"after\":1}");
    // Three steps pass the opening brace and the name and leave the parser on the value, which is
    // where the reader expects it.
    parser.next_token();
    parser.next_token();
    parser.next_token();
    bool swap = false;
    const int result = outcome([&] { return read_geojson_crs_wkid(parser, swap); });
    // From -1 upwards the read succeeded, and the parser must stand on the last token of the
    // value, whether that is a scalar or a closing brace. After a failure its position is not
    // checked.
    if (result >= -1) {
        EXPECT_EQ(parser.next_token(), JSON_token::field_name) << value;
        EXPECT_EQ(parser.current_string(), "after") << value;
    }
    return std::to_string(result) + (swap ? " swapped" : "");
}

TEST(geojson_crs_members, read_the_string_and_object_forms_of_crs)
{
    // A null gives -1, meaning no system is named. In the object form type selects which property
    // is read: name, code, href, url or urn. Members may come in any order, unknown ones are
    // skipped with their contents, and repeated ones are refused. The property must have the right
    // JSON type, so a code of "4269" in quotes fails. A coordinate_order of [1,0] sets the swap
    // mark and [0,1,2] leaves it clear, while [1,1] repeats an axis and is refused.
    const std::pair<const char*, const char*> cases[] = {
        { "null", "-1" },
        { R"("EPSG:4326")", "4326" },
        { R"("EPSG:")", "-2" },
        { R"("EPSG:43x")", "-3" },
        { R"("epsg:4326")", "-4" },
        { R"("EPSG:999999")", "999999" },
        { "4326", "-3" },
        { "[]", "-3" },
        { R"({"type": "name", "properties": {"name": "urn:ogc:def:crs:OGC:1.3:CRS84"}})", "4326" },
        { R"({"type": "name", "properties": {"name": "urn:ogc:def:crs:EPSG::3857"}})", "3857" },
        { R"({"type": "name", "properties": {"name": "urn:ogc:def:crs:OGC:1.3:CRS99"}})", "-4" },
        { R"({"type": "name", "properties": {"name": "EPSG:4326", "href": 5}})", "-3" },
        { R"({"type": "EPSG", "properties": {"code": 4269}})", "4269" },
        { R"({"properties": {"code": 4269}, "coordinate_order": [1, 0], "type": "EPSG"})", "4269 swapped" },
        { R"({"type": "EPSG", "properties": {"code": 4269}, "coordinate_order": [0, 1, 2]})", "4269" },
        { R"({"type": "EPSG", "properties": {"code": 4269}, "coordinate_order": [0, 1, 3]})", "-4" },
        { R"({"type": "EPSG", "properties": {"code": 4269}, "coordinate_order": [1, 1]})", "-3" },
        { R"({"type": "EPSG", "properties": {"code": 4269}, "coordinate_order": [0, 1, 2, 3]})", "-3" },
        { R"({"type": "EPSG", "properties": {"code": 4269}, "coordinate_order": [0]})", "-3" },
        { R"({"type": "EPSG", "properties": {"code": 4269}, "coordinate_order": {}})", "-3" },
        { R"({"type": "EPSG", "properties": {"code": "4269"}})", "-3" },
        { R"({"type": "EPSG", "properties": {"code": -1}})", "-4" },
        { R"({"type": "EPSG", "properties": {"name": "EPSG:4269"}})", "-4" },
        { R"({"type": "name", "properties": {}})", "-4" },
        { R"({"properties": {"name": "EPSG:4326"}})", "-3" },
        { R"({"type": "name"})", "-3" },
        { R"({"type": "Name", "properties": {"name": "EPSG:4326"}})", "-3" },
        { R"({"type": "name", "type": "name", "properties": {"name": "EPSG:4326"}})", "-3" },
        { R"({"type": "name", "properties": {"name": "EPSG:4326", "name": "EPSG:3857"}})", "-3" },
        { R"({"type": "name", "properties": []})", "-3" },
        { R"({"type": "link", "properties": {"href": "http://spatialreference.org/ref/epsg/4326/"}})", "4326" },
        { R"({"type": "URL", "properties": {"url": "http://www.opengis.net/def/crs/EPSG/0/3857"}})", "3857" },
        { R"({"type": "URL", "properties": {"url": "http://example.invalid/4326"}})", "-4" },
        { R"({"type": "OGC", "properties": {"urn": "urn:ogc:def:crs:OGC:1.3:CRS84"}})", "4326" },
        { R"({"type": "OGC", "properties": {"urn": "EPSG:4326"}})", "-4" },
        { R"({"extra": {"type": 1}, "type": "name", "properties": {"other": [1], "name": "EPSG:4326"}})", "4326" },
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(read_crs(value), expected) << value;
}

TEST(geojson_crs_members, read_crs_urn_as_a_name_that_holds_an_id)
{
    // This helper suits a document that is a single value, since one step puts the parser on its
    // first token.
    const auto read = [](const std::string& value) {
        JSON_parser parser(value);
        parser.next_token(); // a scalar document: the parser stands on it
        return outcome([&] { return read_geojson_crs_urn_wkid(parser); });
    };
    EXPECT_EQ(read("[null]"), invalid); // an array is not a value crsURN takes
    // The four members give a null, a good URN, a well-formed URN with an unknown name, and a
    // number, in the order of the results checked below.
    JSON_parser in_object(
        R"({"a": null, "b": "urn:ogc:def:crs:EPSG::3857", "c": "urn:ogc:def:crs:OGC:1.3:CRS99", "d": 7})");
    in_object.next_token();
    int results[4];
    // Two steps per turn move over the name to the next value. This works after a failure too, as
    // long as the reader leaves the parser on the scalar when it throws; otherwise the result for
    // d would be taken from the wrong token.
    for (int& result : results) {
        in_object.next_token();
        in_object.next_token();
        result = outcome([&] { return read_geojson_crs_urn_wkid(in_object); });
    }
    // Null is an accepted value that names nothing, so it returns -1 and does not throw.
    EXPECT_EQ(results[0], -1);
    EXPECT_EQ(results[1], 3857);
    EXPECT_EQ(results[2], not_implemented);
    EXPECT_EQ(results[3], invalid);
}

} // namespace geojson_crs_names_test
