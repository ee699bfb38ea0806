/*
 * Resolves the "crs" and "crsURN" members of a GeoJSON object to a well-known id and then to a
 * spatial reference. A "crs" may be null, a string or an object; the object's members are first
 * collected in a Crs_object, since they come in any order, and wkid_of then picks the property its
 * type calls for. Throughout, -1 stands for no id. The two public readers differ in what an
 * unknown system does: read_geojson_crs gives no reference, read_geojson_crs_urn lets the
 * exception out.
 */
#include "geometry/formats/geojson/geojson_crs_members.h"

#include "common/errors/Exception.h"
#include "common/json/JSON_iterator.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/formats/geojson/geojson_crs_names.h"
#include "geometry/spatial_reference/Spatial_reference.h"

#include <string>

namespace Vexa_runtimecore::Geometry {

using Common::JSON_iterator;
using Common::JSON_token;

namespace {

// The values index property_names and texts and are bit positions in properties_seen, so the order
// must match the name table. property_count also serves as the mark for an unknown name.
enum Property : unsigned { name_property, href_property, urn_property, url_property, code_property, property_count };

constexpr const char* property_names[property_count] = { "name", "href", "urn", "url", "code" };

// What one "crs" object has shown so far; the flags exist to refuse repeated members and to find
// missing ones at the end.
struct Crs_object
{
    std::string type;
    bool has_type = false;
    bool has_properties = false;
    bool has_order = false;
    unsigned properties_seen = 0;
    std::string texts[property_count];
    int code = -1;
};

void read_properties(JSON_iterator& iterator, Crs_object& crs)
{
    if (iterator.current_token() != JSON_token::start_object)
        throw_invalid_argument();
    while (iterator.next_token() != JSON_token::end_object) {
        const std::string name = iterator.current_string();
        const JSON_token value = iterator.next_token();
        unsigned property = property_count;
        for (unsigned p = 0; p < property_count; ++p) {
            if (name == property_names[p])
                property = p;
        }
        // An unknown property may hold a whole object or array, which has to be passed over before
        // the next name is read.
        if (property == property_count) {
            iterator.skip_children();
            continue;
        }
        // One bit per property: "urn" has index 2 and so bit 4, and a second "urn" finds that bit
        // set.
        if (crs.properties_seen & (1u << property))
            throw_invalid_argument();
        crs.properties_seen |= 1u << property;
        if (property == code_property) {
            // Only an integer is taken; "code": "4326" as a string is refused.
            if (value != JSON_token::value_int32)
                throw_invalid_argument();
            crs.code = iterator.current_int32();
        } else {
            if (value != JSON_token::value_string)
                throw_invalid_argument();
            crs.texts[property] = iterator.current_string();
        }
    }
}

// [0, 1] or [1, 0], optionally with a third 2; answers whether x and y are
// to be exchanged.
bool read_coordinate_order(JSON_iterator& iterator)
{
    if (iterator.current_token() != JSON_token::start_array)
        throw_invalid_argument();
    int order[3];
    int count = 0;
    while (iterator.next_token() != JSON_token::end_array) {
        // The count is tested before the element is stored, which keeps a fourth one from being
        // written past the array.
        if (count == 3 || iterator.current_token() != JSON_token::value_int32)
            throw_invalid_argument();
        order[count++] = iterator.current_int32();
    }
    if (count < 2)
        throw_invalid_argument();
    // [1, 0, 2] goes on and asks for an exchange, while [0, 1, 3] would move the third axis and is
    // reported as not implemented.
    if (count == 3 && order[2] != 2)
        throw_not_implemented();
    if (order[0] == 0 && order[1] == 1)
        return false;
    if (order[0] == 1 && order[1] == 0)
        return true;
    throw_invalid_argument();
}

int wkid_of(const Crs_object& crs)
{
    // Asks whether the property was present, which an empty text alone would not tell.
    const auto has = [&crs](Property p) { return (crs.properties_seen & (1u << p)) != 0; };
    int wkid = -1;
    // The type alone decides which property counts; others are ignored. Type "EPSG" with code 4326
    // gives 4326, but type "EPSG" with only a "name" leaves -1 and ends as not implemented.
    if (crs.type == "name" && has(name_property)) {
        wkid = wkid_from_crs_name(crs.texts[name_property]);
    } else if (crs.type == "link" && has(href_property)) {
        wkid = wkid_from_crs_url(crs.texts[href_property]);
    } else if (crs.type == "OGC" && has(urn_property)) {
        const std::string& urn = crs.texts[urn_property];
        // The prefix has 16 characters; a shorter text compares as different and does not throw.
        if (urn.compare(0, 16, "urn:ogc:def:crs:") != 0)
            throw_not_implemented();
        wkid = wkid_from_ogc_urn(urn);
    } else if (crs.type == "URL" && has(url_property)) {
        wkid = wkid_from_crs_url(crs.texts[url_property]);
    } else if (crs.type == "EPSG" && has(code_property)) {
        wkid = crs.code;
    }
    if (wkid == -1)
        throw_not_implemented();
    return wkid;
}

int read_crs_object(JSON_iterator& iterator, bool& swap_xy)
{
    Crs_object crs;
    while (iterator.next_token() != JSON_token::end_object) {
        const std::string name = iterator.current_string();
        const JSON_token value = iterator.next_token();
        if (name == "type") {
            if (crs.has_type || value != JSON_token::value_string)
                throw_invalid_argument();
            crs.type = iterator.current_string();
            if (crs.type != "name" && crs.type != "link" && crs.type != "OGC" && crs.type != "URL"
                && crs.type != "EPSG")
                throw_invalid_argument();
            crs.has_type = true;
        } else if (name == "properties") {
            if (crs.has_properties)
                throw_invalid_argument();
            read_properties(iterator, crs);
            crs.has_properties = true;
        } else if (name == "coordinate_order") {
            if (crs.has_order)
                throw_invalid_argument();
            // Only ever sets the flag, so without a "coordinate_order", or with [0, 1], the
            // caller's value stands.
            if (read_coordinate_order(iterator))
                swap_xy = true;
            crs.has_order = true;
        } else {
            iterator.skip_children();
        }
    }
    // "coordinate_order" is optional, the other two are not. The id is worked out only here
    // because "properties" may come before "type".
    if (!crs.has_type || !crs.has_properties)
        throw_invalid_argument();
    return wkid_of(crs);
}

} // namespace

int read_geojson_crs_wkid(JSON_iterator& iterator, bool& swap_xy)
{
    switch (iterator.current_token()) {
    case JSON_token::value_null:
        return -1;
    case JSON_token::value_string:
        // A -1 from the string passes through to the caller, whereas the object form throws when
        // it finds no id.
        return wkid_from_crs_string(iterator.current_string());
    case JSON_token::start_object:
        return read_crs_object(iterator, swap_xy);
    default:
        throw_invalid_argument();
    }
}

int read_geojson_crs_urn_wkid(JSON_iterator& iterator)
{
    switch (iterator.current_token()) {
    case JSON_token::value_null:
        return -1;
    case JSON_token::value_string: {
        const int wkid = wkid_from_crs_name(iterator.current_string());
        // Keeps -1 for null alone: a name without a known id is an error in this member.
        if (wkid == -1)
            throw_not_implemented();
        return wkid;
    }
    default:
        throw_invalid_argument();
    }
}

std::shared_ptr<Spatial_reference> read_geojson_crs(JSON_iterator& iterator, bool& swap_xy)
{
    // Outside the try block, so malformed members still throw; only the lookup of the id is
    // forgiven.
    const int wkid = read_geojson_crs_wkid(iterator, swap_xy);
    if (wkid == -1)
        return nullptr;
    // A well-formed name of a system this engine does not know is no
    // reference rather than a failed geometry.
    try {
        return Spatial_reference::create_from_wkid(wkid);
    } catch (const Common::Exception&) {
        return nullptr;
    }
}

std::shared_ptr<Spatial_reference> read_geojson_crs_urn(JSON_iterator& iterator)
{
    const int wkid = read_geojson_crs_urn_wkid(iterator);
    // No catch here: an id that the lookup refuses fails the whole import.
    return wkid == -1 ? nullptr : Spatial_reference::create_from_wkid(wkid);
}

} // namespace Vexa_runtimecore::Geometry
