// Runs one maneuver case: a route fixture (see fixture_route.h) with a
// "case" member naming a built-in style, the ids of its recognition entries
// to run, the leg's stops and the items they must give, in the order the
// recognizers append them; or, with "pipeline": true, the items of the
// whole style's run after conflicts, instructions, order and ends, each
// with its "string_id" and "instruction_type". The evaluators are the ones build_evaluators
// makes over the fixture network, whose "Minutes" are meters of length.
//
// "case": {
//   "style": "NA Plenar", "recognizers": ["Stop", "Department"],
//   "leg": { "from_stop": 0, "to_stop": 1, "stop_sequence": [0, 1], "leg_start": 0 },
//   "restrictions": ["Oneway"],                       settings' restriction names
//   "expected": [{ "recognizer": "Stop", "class": 1, "begin": [0, 0.0], "end": [0, 0.0],
//                  "maneuver_type": 0, "turn_angle": 90.0,
//                  "int": { "16": 3 }, "double": { "20": 90.0 }, "text": { "5": "Oneway" } }]
// }
//
// Exit status 0 when the items agree, 1 with both lists written out when
// they do not.

#include "network_analyst/directions/evaluation/fixture_json.h"
#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/network_values/build_evaluators.h"
#include "network_analyst/directions/recognition/Recognition_manager.h"
#include "network_analyst/directions/recognition/create_recognizers.h"
#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/network/Transportation_network.h"
#include "network_analyst/network/network_enumerations.h"
#include "network_analyst/records/Route_settings.h"

#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_string.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace maneuver_case_runner {

namespace Gdb = Vexa_runtimecore::Geodatabase;
namespace Na = Vexa_runtimecore::Network_analyst;
using namespace fixture_json;

// An item as the case lists it; the properties are those the case checks.
struct Item
{
    std::string recognizer;
    std::int32_t item_class = 0;
    Na::Route_position begin;
    Na::Route_position end;
    std::int32_t maneuver_type = 0;
    std::optional<double> turn_angle;
    // Checked when the case gives them: after instruction selection.
    std::optional<std::string> string_id;
    std::optional<std::int32_t> instruction_type;
    std::map<std::int32_t, std::int32_t> integers;
    std::map<std::int32_t, double> reals;
    std::map<std::int32_t, std::string> texts;
};

std::string text_of(const Item& item)
{
    std::ostringstream out;
    out.precision(17);
    out << item.recognizer << " class " << item.item_class << " (" << item.begin.element << ", " << item.begin.offset
        << ")-(" << item.end.element << ", " << item.end.offset << ") type " << item.maneuver_type;
    if (item.turn_angle)
        out << " angle " << *item.turn_angle;
    if (item.string_id)
        out << " \"" << *item.string_id << "\"";
    if (item.instruction_type)
        out << " instruction " << *item.instruction_type;
    for (const auto& [key, value] : item.integers)
        out << " i" << key << "=" << value;
    for (const auto& [key, value] : item.reals)
        out << " d" << key << "=" << value;
    for (const auto& [key, value] : item.texts)
        out << " t" << key << "=" << value;
    return out.str();
}

// Angles and other reals: the stored shapes are snapped to the geodatabase's
// resolution, which moves a bearing sampled a few steps in from an end by
// some 1e-5 degrees from that of the generated coordinates.
bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-4;
}

Na::Route_position position(const Common::JSON_array& pair)
{
    return { static_cast<std::int32_t>(number(pair.get_value(0))), number(pair.get_value(1)) };
}

template <typename Value, typename Read>
std::map<std::int32_t, Value> properties(const Common::JSON_object& item, const std::string& name, Read read)
{
    std::map<std::int32_t, Value> out;
    if (!has(item, name))
        return out;
    Common::JSON_object_iterator member(*item.get_object(name));
    while (member.next())
        out[std::stoi(member.current_key())] = read(member.current());
    return out;
}

Item expected_item(const Common::JSON_object& listed)
{
    Item item;
    item.recognizer = listed.get_string("recognizer");
    item.item_class = listed.get_int32("class");
    item.begin = position(*listed.get_array("begin"));
    item.end = position(*listed.get_array("end"));
    item.maneuver_type = has(listed, "maneuver_type") ? listed.get_int32("maneuver_type") : 0;
    if (has(listed, "turn_angle"))
        item.turn_angle = listed.get_double("turn_angle");
    if (has(listed, "string_id"))
        item.string_id = listed.get_string("string_id");
    if (has(listed, "instruction_type"))
        item.instruction_type = listed.get_int32("instruction_type");
    item.integers = properties<std::int32_t>(
        listed, "int", [](const auto& value) { return static_cast<std::int32_t>(number(value)); });
    item.reals = properties<double>(listed, "double", [](const auto& value) { return number(value); });
    item.texts = properties<std::string>(
        listed, "text", [](const auto& value) { return dynamic_cast<const Common::JSON_string&>(*value).value(); });
    return item;
}

// The recognized item seen through what the expected one checks.
Item seen_item(const Na::Recognized_item& found, const std::string& recognizer, const Item& expected)
{
    Item item;
    item.recognizer = recognizer;
    item.item_class = found.item_class;
    item.begin = found.begin;
    item.end = found.end;
    item.maneuver_type = found.maneuver_type;
    if (expected.turn_angle)
        item.turn_angle = found.turn_angle;
    if (expected.string_id)
        item.string_id = found.string_id;
    if (expected.instruction_type)
        item.instruction_type = found.instruction_type;
    for (const auto& entry : expected.integers)
        item.integers[entry.first] = found.get_int(entry.first).value_or(INT32_MIN);
    for (const auto& entry : expected.reals)
        item.reals[entry.first] = found.get_double(entry.first).value_or(NAN);
    for (const auto& entry : expected.texts)
        item.texts[entry.first] = found.get_text(entry.first).value_or("(none)");
    return item;
}

template <typename Value, typename Same>
bool same_map(const std::map<std::int32_t, Value>& a, const std::map<std::int32_t, Value>& b, Same same)
{
    if (a.size() != b.size())
        return false;
    for (const auto& [key, value] : a) {
        const auto other = b.find(key);
        if (other == b.end() || !same(value, other->second))
            return false;
    }
    return true;
}

bool same_item(const Item& a, const Item& b)
{
    const auto equal = [](const auto& x, const auto& y) { return x == y; };
    return a.recognizer == b.recognizer && a.item_class == b.item_class && a.begin.element == b.begin.element
        && a.begin.offset == b.begin.offset && a.end.element == b.end.element && a.end.offset == b.end.offset
        && a.maneuver_type == b.maneuver_type && a.turn_angle.has_value() == b.turn_angle.has_value()
        && (!a.turn_angle || near(*a.turn_angle, *b.turn_angle)) && a.string_id == b.string_id
        && a.instruction_type == b.instruction_type && same_map(a.integers, b.integers, equal)
        && same_map(a.reals, b.reals, near) && same_map(a.texts, b.texts, equal);
}

std::string stem_of(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

// The items of the named recognition entries of the style, element by
// element in the style's order.
Na::Recognized_items recognized_items(const Na::Directions_style_config& style, const std::vector<std::string>& wanted,
    Na::Recognition_data& data, std::size_t element_count, std::map<std::uint32_t, std::string>& ids)
{
    std::vector<Na::Recognizer_config> entries;
    for (const Na::Recognizer_config& entry : style.recognizers)
        for (const std::string& id : wanted)
            if (entry.id == id) {
                entries.push_back(entry);
                ids[Na::recognizer_key(id)] = id;
            }
    if (entries.size() != wanted.size())
        throw std::invalid_argument("the style lacks a recognizer the case names");
    const Na::Typed_recognizers recognizers = Na::create_recognizers(entries, data.evaluators(), Gdb::meters_units);
    std::vector<Na::Maneuver_recognizer*> active;
    for (const auto& typed : recognizers)
        if (typed.second->prepare(data))
            active.push_back(typed.second.get());
    Na::Recognized_items items;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(element_count); ++i)
        for (Na::Maneuver_recognizer* recognizer : active)
            recognizer->recognize(i, data, items);
    for (Na::Maneuver_recognizer* recognizer : active)
        recognizer->finish();
    return items;
}

// The items of the whole style's run: recognition, conflicts, instructions,
// order and ends, element after element.
Na::Recognized_items pipeline_items(
    const Na::Directions_style_config& style, Na::Recognition_data& data, std::map<std::uint32_t, std::string>& ids)
{
    for (const auto& entry : style.recognizers)
        ids[Na::recognizer_key(entry.id)] = entry.id;
    for (const auto& rule : style.conflict_rules)
        ids[Na::recognizer_key(rule.result)] = rule.result;
    Na::Recognition_manager manager;
    manager.configure(style, data, Gdb::meters_units);
    Na::Recognized_items items;
    for (auto& list : manager.run(data))
        for (auto& item : list)
            items.push_back(std::move(item));
    return items;
}

// The items of the case's recognizers over its leg, element by element in
// the style's order, seen as the expected items check them.
int run_case(const std::string& path)
{
    const Common::JSON_object fixture(file_text(path));
    const Object leg_case = fixture.get_object("case");
    const auto route = fixture_route::load_route("maneuver_case_" + stem_of(path), path);

    Gdb::Transportation_network_definition definition = route->streets.network->definition();
    definition.attributes.at(0).units = Gdb::meters_units;
    definition.directions.length_attribute_name = "Minutes";
    definition.directions.road_class_attribute_name = "RoadClass";
    const auto network = std::make_shared<Gdb::Transportation_network>(route->streets.network->database(), definition);
    Na::Route_settings settings;
    settings.directions_time_attribute_name = "Minutes";
    settings.impedance_attribute_name = "Minutes";
    settings.restriction_attribute_names = texts(*optional_array(*leg_case, "restrictions"));
    settings.stops = route->stops;
    const auto style = Na::select_builtin_style(leg_case->get_string("style"));
    const auto manager = Na::build_evaluators(settings, network, *style);
    const Object leg = leg_case->get_object("leg");
    manager->prime(*route->traversal, settings, leg->get_int32("from_stop"), leg->get_int32("to_stop"),
        integers(*leg->get_array("stop_sequence")), false, has(*leg, "leg_start") ? leg->get_double("leg_start") : 0.0,
        0.0);

    const Array listed = leg_case->get_array("expected");
    std::vector<Item> expected;
    for (std::size_t k = 0; k < listed->size(); ++k)
        expected.push_back(expected_item(*object_at(*listed, k)));

    Na::Recognition_data data(manager->evaluators(), manager->name_fields(), settings.restriction_attribute_names);
    std::map<std::uint32_t, std::string> ids;
    const bool whole_style = has(*leg_case, "pipeline") && leg_case->get_bool("pipeline");
    const Na::Recognized_items items = whole_style
        ? pipeline_items(*style, data, ids)
        : recognized_items(
            *style, texts(*leg_case->get_array("recognizers")), data, route->traversal->elements.size(), ids);

    std::vector<Item> seen;
    for (std::size_t k = 0; k < items.size(); ++k)
        seen.push_back(seen_item(*items[k], ids[items[k]->key], k < expected.size() ? expected[k] : Item {}));
    bool same = seen.size() == expected.size();
    for (std::size_t k = 0; same && k < seen.size(); ++k)
        same = same_item(seen[k], expected[k]);
    if (same)
        return 0;
    std::cerr << path << ": the items differ\nexpected:\n";
    for (const Item& item : expected)
        std::cerr << "  " << text_of(item) << '\n';
    std::cerr << "recognized:\n";
    for (const Item& item : seen)
        std::cerr << "  " << text_of(item) << '\n';
    return 1;
}

} // namespace maneuver_case_runner

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " <case.json>\n";
        return 2;
    }
    try {
        return maneuver_case_runner::run_case(argv[argc - 1]);
    } catch (const std::exception& error) {
        std::cerr << argv[argc - 1] << ": " << error.what() << '\n';
        return 1;
    }
}
