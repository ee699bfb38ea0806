/*
 * Reads the formatting, network and landmarks sections of a style into their records. The list
 * readers share one pattern: a callback at the start of an element resets the working state, one
 * per member fills it, and one at the end checks what is required and stores or converts the
 * result. Working texts live outside the callbacks and are reused, so the reset at the start is
 * what keeps one element's values out of the next. Failed checks and unknown names throw, which
 * ends the reading of the whole document.
 */
#include "network_analyst/directions/config/Style_section_readers.h"

#include "common/text/number_text.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <utility>

namespace Vexa_runtimecore::Network_analyst::Style_reading {

using namespace Directions_json;

namespace {

// A resource entry of a unit or a group: its key text and its string id.
struct Resource_entry
{
    // A missing key reads as the empty name, which no unit form or item has.
    std::string key;
    std::string string_id;
};

// Shared by units and groups, which differ only in what they do with a finished entry. use_entry
// runs at the end of the entry, when both texts are known, so "key" and "stringId" may come in
// either order.
template <class Use_entry>
void read_resource_entries(JSON_parser& parser, Use_entry&& use_entry)
{
    Resource_entry entry;
    read_object_elements(
        parser, [&] { entry = Resource_entry(); },
        [&](std::string_view member) {
            if (member == "stringId")
                read_string(parser, entry.string_id);
            else if (member == "key")
                read_string(parser, entry.key);
            else
                skip_value(parser);
        },
        [&] {
            // Checked before use_entry, so the callbacks can rely on a string id that is not
            // empty.
            if (entry.string_id.empty())
                throw_required_item_empty("resources.stringId");
            use_entry(entry);
        });
}

void read_units(JSON_parser& parser, std::vector<Unit_config>& units)
{
    // Both names are kept as text until the unit ends. That way a missing name is reported as a
    // required item rather than as a failed conversion.
    std::string id;
    std::string base_unit;
    read_object_elements(
        parser,
        [&] {
            units.emplace_back();
            id.clear();
            base_unit.clear();
        },
        [&](std::string_view member) {
            Unit_config& unit = units.back();
            if (member == "id")
                read_string(parser, id);
            else if (member == "baseUnit")
                read_string(parser, base_unit);
            else if (member == "ratio")
                unit.ratio = parser.current_double();
            else if (member == "resources") {
                // The callback holds a reference into units. It stays valid because the list grows
                // only at the start of a unit, never while the resources of one are read.
                read_resource_entries(parser, [&](const Resource_entry& entry) {
                    Unit_form form = Unit_form::Singular;
                    enum_from_name_or_throw(entry.key, form);
                    // The forms are a list, not a map: two entries with the same form are both
                    // kept, in document order.
                    unit.resources.emplace_back(form, entry.string_id);
                });
            } else
                skip_value(parser);
        },
        [&] {
            if (id.empty())
                throw_required_item_empty("unit.id");
            if (base_unit.empty())
                throw_required_item_empty("unit.baseUnit");
            // With id "Foot", baseUnit "Yard" and ratio 3 the record says that three feet make one
            // yard.
            enum_from_name_or_throw(id, units.back().unit);
            enum_from_name_or_throw(base_unit, units.back().base_unit);
        });
}

// The group's id must come before its resources: each entry converts it.
void read_groups(JSON_parser& parser, std::vector<std::unique_ptr<Group_config>>& groups)
{
    // The group is built apart from the list and moved in at its end, so a group that fails
    // halfway never reaches groups.
    std::unique_ptr<Group_config> group;
    std::string id;
    read_object_elements(
        parser,
        [&] {
            group = std::make_unique<Group_config>();
            id.clear();
        },
        [&](std::string_view member) {
            if (member == "id")
                read_string(parser, id);
            else if (member == "resources") {
                read_resource_entries(parser, [&](const Resource_entry& entry) {
                    if (id.empty())
                        throw_required_item_empty("group.id");
                    // The group has to be converted before the test below, which depends on it.
                    enum_from_name_or_throw(id, group->group);
                    Format_item item = Format_item::DayEnd;
                    // This test looks at the string id and not at the key. In the Stop group the
                    // entry "StopTimeWindow" gets its item whatever its key says; in another group
                    // the same entry needs a key from the item table.
                    if (group->group == Format_group::Stop && entry.string_id == "StopTimeWindow")
                        item = stop_time_window_item;
                    else
                        enum_from_name_or_throw(entry.key, item);
                    group->resources.emplace_back(item, entry.string_id);
                });
            } else
                skip_value(parser);
        },
        [&] { groups.push_back(std::move(group)); });
}

// "kind.field": the kind before the first dot (empty for none), the field
// after it; an origin without a field is no origin.
void set_origin(const std::string& origin, Network_attribute_config& attribute)
{
    // Only the first dot separates: "network.Road.Name" gives the kind network and the field
    // "Road.Name". Text without a dot is an error.
    const std::size_t dot = origin.find('.');
    if (dot == std::string::npos)
        throw_required_item_empty("attributes.origin");
    Attribute_origin kind = Attribute_origin::none;
    // The kind is converted before the field is looked at, so an unknown kind fails even with
    // nothing after the dot. For ".Name" the kind text is empty, which the table maps to none, and
    // the field is still stored.
    enum_from_name_or_throw(std::string_view(origin).substr(0, dot), kind);
    // "network." ends here and leaves the attribute as it was, including an origin set by an
    // earlier member.
    if (dot + 1 == origin.size())
        return;
    attribute.origin_kind = kind;
    attribute.origin_field = origin.substr(dot + 1);
}

void read_attributes(JSON_parser& parser, std::vector<Network_attribute_config>& attributes)
{
    std::string origin;
    read_object_elements(
        parser, [&] { attributes.emplace_back(); },
        [&](std::string_view member) {
            Network_attribute_config& attribute = attributes.back();
            if (member == "name")
                read_string(parser, attribute.name);
            else if (member == "default")
                read_string(parser, attribute.default_value);
            else if (member == "origin") {
                // Cleared so that a value from an earlier attribute cannot be taken for this
                // one's. An empty origin is accepted and means none, unlike a text without a dot.
                origin.clear();
                read_string(parser, origin);
                if (!origin.empty())
                    set_origin(origin, attribute);
            } else
                skip_value(parser);
        },
        [&] {
            // The name is the only member an attribute must have; the default value and the origin
            // may stay empty.
            if (attributes.back().name.empty())
                throw_required_item_empty("attributes.name");
        });
}

void read_plugins(JSON_parser& parser, std::vector<Plugin_config>& plugins)
{
    read_object_elements(
        parser, [&] { plugins.emplace_back(); },
        [&](std::string_view member) {
            if (member == "id")
                read_string(parser, plugins.back().id);
            else if (member == "sensitivity")
                plugins.back().sensitivity = parser.current_double();
            else
                skip_value(parser);
        },
        [&] {
            if (plugins.back().id.empty())
                throw_required_item_empty("attributes.plugin"); // spelled as published; do not correct
        });
}

} // namespace

void read_formatting(JSON_parser& parser, Formatting_config& formatting)
{
    // The member names are singular although both values are lists; a member called "units" or
    // "groups" would be skipped.
    read_object_value(parser, [&](std::string_view member) {
        if (member == "unit")
            read_units(parser, formatting.units);
        else if (member == "group")
            read_groups(parser, formatting.groups);
        else
            skip_value(parser);
    });
}

void read_network(JSON_parser& parser, Network_config& network)
{
    read_object_value(parser, [&](std::string_view member) {
        if (member == "attributes")
            read_attributes(parser, network.attributes);
        else if (member == "plugins")
            read_plugins(parser, network.plugins);
        else
            skip_value(parser);
    });
}

// A landmark takes the value of its first parameter as its distance
// threshold and the string id of its first resource.
void read_landmarks(JSON_parser& parser, std::vector<Landmark_config>& landmarks)
{
    // Landmarks have no lists of their own in the record. These two collect the whole lists
    // through the token readers, and the end of the landmark takes the first entry of each.
    std::vector<Param_config> params;
    std::vector<Resource_config> resources;
    read_object_elements(
        parser,
        [&] {
            landmarks.emplace_back();
            params.clear();
            resources.clear();
        },
        [&](std::string_view member) {
            if (member == "type")
                read_enum(parser, landmarks.back().type);
            else if (member == "params")
                read_params(parser, params);
            else if (member == "resources")
                read_token_resources(parser, resources);
            else
                skip_value(parser);
        },
        [&] {
            Landmark_config& landmark = landmarks.back();
            // Without parameters the threshold stays 0. The parameter's name plays no part: a
            // first parameter with the value "50" sets the threshold to 50, whatever it is called.
            // read_params has already refused empty values.
            if (!params.empty()) {
                const std::string& value = params.front().value;
                // The conversion looks at no more than its first 99 characters.
                const int length = static_cast<int>(std::min<std::size_t>(value.size(), 99));
                Common::string_to_double(value.data(), length, landmark.distance_threshold);
            }
            // The first entry counts even when later ones follow: "A" then "B" gives "A". The
            // entry's key is not used.
            if (!resources.empty())
                landmark.string_id = resources.front().string_id;
            // read_token_resources lets an entry without a string id pass, so this one check
            // covers both a landmark without resources and a first entry that names no string.
            if (landmark.string_id.empty())
                throw_required_item_empty("resources.stringId");
        });
}

} // namespace Vexa_runtimecore::Network_analyst::Style_reading
