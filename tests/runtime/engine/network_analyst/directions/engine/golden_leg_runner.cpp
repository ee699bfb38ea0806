// Runs one golden leg: a route fixture (see fixture_route.h) through a
// directions engine on the fixture network with a built-in English
// document, its items written out line by line and compared with the
// reviewed lines of the golden file. The fixture's "Minutes" are meters of
// length, walked at 100 meters a minute; its "case" member gives the leg's
// stops.
//
// {
//   "comment": "...",
//   "route": "../legs/right_turn.json",     relative to the golden file
//   "locale": "C",                          the process locale "expected"
//                                           was written for, in which the
//                                           case runs (clock times follow it)
//   "language": "plenar",                   a built-in document folder
//   "stop_names": ["Depot", "Home"],
//   "length_units": 2,                      0 feet 1 miles 2 meters 3 kilometers
//   "start_time": 1800000000000,            optional, local ms since 1970 at
//                                           which the leg leaves its first stop
//   "search": true,                         optional: the route search's leg
//                                           between the stops, not the
//                                           fixture's elements
//   "string_rules": { "DirectionETA": "#ArriveTime" },   optional, rules
//                                           that replace the document's own
//   "expected": ["item 18 length 0.000000 ...", "  1 Start at Depot", ...],
//   "expected_comma_locale": [...]          optional, where clock times differ
// }
//
// With --comma-locale the process runs under the German locale of the
// build's test locales (de_DE.UTF-8), LC_ALL exported, and must give the
// same lines, or those of "expected_comma_locale" when the leg prints clock
// times. Either way the locale is set by the case, never taken from the
// machine: CTest's LANG (en_US.UTF-8) applies only where that locale is
// generated. Exit status 0 when the lines agree, 1 with both lists written out
// when they do not. --print writes the engine's lines instead, for review
// before they are stored.

#include "network_analyst/directions/engine/Directions_engine.h"
#include "network_analyst/directions/engine/leg_costs.h"
#include "network_analyst/directions/evaluation/fixture_json.h"
#include "network_analyst/directions/evaluation/fixture_route.h"
#include "network_analyst/directions/styles/Directions_style_selection.h"
#include "network_analyst/records/Route_settings.h"
#include "network_analyst/search/Shortest_path_search.h"
#include "network_analyst/search/search_grid.h"
#include "support/comma_locale.h"

#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_string.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_vertex_geometry.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iomanip>
#include <iostream>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace golden_leg_runner {

namespace Geo = Vexa_runtimecore::Geometry;
namespace Na = Vexa_runtimecore::Network_analyst;
using namespace fixture_json;

// Numbers in the C locale whatever the process locale is, so the lines
// differ only where the engine's texts do.
std::ostringstream line_stream()
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(6);
    return out;
}

std::string shape_text(const std::shared_ptr<Geo::Geometry>& geometry)
{
    auto out = line_stream();
    if (!geometry) {
        out << "none";
    } else if (const auto* point = dynamic_cast<const Geo::Point*>(geometry.get())) {
        out << "point (" << point->get_x() << ' ' << point->get_y() << ')';
    } else if (const auto* vertices = dynamic_cast<const Geo::Multi_vertex_geometry*>(geometry.get())) {
        out << "line";
        for (int k = 0; k < vertices->get_point_count(); ++k)
            out << " (" << vertices->get_xy(k).x << ' ' << vertices->get_xy(k).y << ')';
    } else {
        out << "other";
    }
    return out.str();
}

void add_strings(const std::vector<Na::Directions_string>& strings, const char* indent, std::vector<std::string>& lines)
{
    for (const Na::Directions_string& text : strings)
        lines.push_back(indent + std::to_string(text.type) + ' ' + text.text);
}

std::vector<std::string> item_lines(const std::vector<Na::Directions_item>& items)
{
    std::vector<std::string> lines;
    for (const Na::Directions_item& item : items) {
        auto out = line_stream();
        out << "item " << item.maneuver_type << " length " << item.length << " time " << item.time << " turn "
            << item.turn_angle << " azimuth " << item.azimuth << " shape " << shape_text(item.geometry);
        lines.push_back(out.str());
        add_strings(item.strings, "  ", lines);
        for (const Na::Directions_event& event : item.events) {
            lines.push_back("  event " + shape_text(event.geometry));
            add_strings(event.strings, "    ", lines);
        }
    }
    return lines;
}

// The language text with the rules of some of its strings replaced; a
// string id the text lacks fails the case.
std::string with_rules(std::string text, const Common::JSON_object& rules)
{
    Common::JSON_object_iterator rule(rules);
    while (rule.next()) {
        const std::string start = "{\"id\": \"" + rule.current_key() + "\", \"rule\": \"";
        const std::size_t at = text.find(start);
        if (at == std::string::npos)
            throw std::invalid_argument("golden: the language has no string " + rule.current_key());
        const std::size_t from = at + start.size();
        const std::size_t to = text.find("\"}", from);
        text.replace(from, to - from, static_cast<const Common::JSON_string&>(*rule.current()).value());
    }
    return text;
}

// The leg that the route search finds between two of the fixture's stops,
// as a solve hands it to the directions, in place of the fixture's own
// elements.
void search_leg(fixture_route::Loaded_route& route, std::int32_t from, std::int32_t to)
{
    const std::unordered_set<std::int64_t> no_hierarchy_junctions;
    Na::Shortest_path_search search(*route.view->view, no_hierarchy_junctions);
    Na::Route_attribute_lists lists = search_grid::minutes_lists();
    std::vector<Na::Network_analyst_exception::Problem> warnings;
    if (!search.find_path(route.stops.at(static_cast<std::size_t>(from)), route.stops.at(static_cast<std::size_t>(to)),
            lists, *route.traversal, warnings, true))
        throw std::runtime_error("golden: the search finds no path between the stops");
}

std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The case's own locale as the process locale and in the environment,
// before the engine first formats a text: "C", or a locale the test locales
// compile ("de_DE.UTF-8").
void use_locale(const std::string& name)
{
    if (name != "C") {
        std::string why_not;
        const std::string::size_type dot = name.find('.');
        if (dot == std::string::npos || name.substr(dot) != ".UTF-8"
            || !make_test_locale(name.substr(0, dot).c_str(), why_not))
            throw std::runtime_error("the case's locale " + name + " cannot be made: " + why_not);
    }
    setenv("LC_ALL", name.c_str(), 1);
    if (std::setlocale(LC_ALL, "") == nullptr)
        throw std::runtime_error("the case's locale " + name + " does not load");
}

int run_case(const std::string& path, bool comma_locale, bool print_only)
{
    const Common::JSON_object golden(file_text(path));
    if (!comma_locale) {
        if (!has(golden, "locale"))
            throw std::runtime_error("the case names no \"locale\" its lines were written for");
        use_locale(golden.get_string("locale"));
    }
    const std::string route_path = folder_of(path) + '/' + golden.get_string("route");
    const Common::JSON_object fixture(file_text(route_path));
    const auto route = fixture_route::load_route("golden_leg", route_path);

    const Object leg = fixture.get_object("case")->get_object("leg");
    if (has(golden, "search") && golden.get_bool("search"))
        search_leg(*route, leg->get_int32("from_stop"), leg->get_int32("to_stop"));
    // A meter of length per fixture Minute, walked at 100 meters a minute.
    const auto network = leg_costs::network_with_costs(*route);
    leg_costs::carry_costs(*route->traversal, { "Minutes", "Meters" }, { 0.01, 1.0 });
    Na::Route_settings settings;
    settings.return_directions = true;
    settings.directions_time_attribute_name = "Minutes";
    settings.impedance_attribute_name = "Minutes";
    settings.directions_length_units = golden.get_int32("length_units");
    settings.stops = route->stops;
    // The restrictions the leg was recognized under, as the leg cases run it.
    settings.restriction_attribute_names = texts(*optional_array(*fixture.get_object("case"), "restrictions"));
    if (has(golden, "start_time")) {
        // The leg leaves its first stop at the start time and reaches the
        // next after its minutes, as a solve from that time records them.
        settings.start_time = golden.get_int64("start_time");
        Na::Route_stop& first = settings.stops.at(static_cast<std::size_t>(leg->get_int32("from_stop")));
        first.arrive_time = first.depart_time = settings.start_time;
        Na::Route_stop& next = settings.stops.at(static_cast<std::size_t>(leg->get_int32("to_stop")));
        next.arrive_time = next.depart_time
            = *settings.start_time + static_cast<std::int64_t>(std::llround(route->traversal->totals().at(0) * 60000));
    }
    const std::vector<std::string> names = texts(*optional_array(golden, "stop_names"));
    for (std::size_t k = 0; k < names.size() && k < settings.stops.size(); ++k)
        settings.stops[k].name = names[k];

    Na::Directions_engine engine(network);
    std::string language = Na::builtin_language_text(golden.get_string("language"), "en");
    if (has(golden, "string_rules"))
        language = with_rules(std::move(language), *golden.get_object("string_rules"));
    engine.set_language_text(language);
    const std::vector<std::string> seen = item_lines(engine.generate_leg(*route->traversal, leg->get_int32("from_stop"),
        leg->get_int32("to_stop"), integers(*leg->get_array("stop_sequence")), settings));
    const char* listed = comma_locale && has(golden, "expected_comma_locale") ? "expected_comma_locale" : "expected";
    const std::vector<std::string> expected = has(golden, listed) ? texts(*golden.get_array(listed))
                                                                  : std::vector<std::string> {};
    if (print_only) {
        for (const std::string& line : seen)
            std::cout << line << '\n';
        return 0;
    }
    if (seen == expected)
        return 0;
    std::cerr << path << ": the items differ\nexpected:\n";
    for (const std::string& line : expected)
        std::cerr << line << '\n';
    std::cerr << "generated:\n";
    for (const std::string& line : seen)
        std::cerr << line << '\n';
    return 1;
}

// The comma locale as the process locale and in the environment.
bool use_comma_locale()
{
    std::string why_not;
    if (!make_comma_locale(why_not)) {
        std::cerr << why_not << '\n';
        return false;
    }
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    return std::setlocale(LC_ALL, "") != nullptr;
}

} // namespace golden_leg_runner

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " [--comma-locale] [--print] <golden.json>\n";
        return 2;
    }
    bool comma_locale = false;
    bool print_only = false;
    for (int k = 1; k + 1 < argc; ++k) {
        comma_locale = comma_locale || std::string(argv[k]) == "--comma-locale";
        print_only = print_only || std::string(argv[k]) == "--print";
    }
    if (comma_locale && !golden_leg_runner::use_comma_locale())
        return 1;
    try {
        return golden_leg_runner::run_case(argv[argc - 1], comma_locale, print_only);
    } catch (const std::exception& error) {
        std::cerr << argv[argc - 1] << ": " << error.what() << '\n';
        return 1;
    }
}
