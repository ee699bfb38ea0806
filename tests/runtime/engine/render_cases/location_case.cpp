/*
 * Reads the "location" member of a case and plays it on a map's location display. The constructor
 * checks and stores everything first, throwing Case_error on bad input, so show_on works from
 * complete settings. show_on then passes symbols, mode and fix to the display and steps the case's
 * own clock, pulsing the map at each step.
 */
#include "location_case.h"

#include "Render_case.h"

#include "common/json/JSON_object.h"
#include "common/json/JSON_object_iterator.h"
#include "common/json/JSON_parser.h"
#include "map_renderer/graphics_layers/Location_display.h"
#include "map_renderer/map/Map.h"
#include "map_renderer/symbols/symbol_factory.h"

#include <string>

namespace Render_cases {

using namespace Vexa_runtimecore;

namespace {

const Common::JSON_object& location_object(const Common::JSON_value& value, const std::string& what)
{
    if (value.get_type() != Common::value_object)
        throw Case_error(what + " is not an object");
    return static_cast<const Common::JSON_object&>(value);
}

// read_symbol takes a parser, so the value is written back to text and parsed again. Text that
// yields no symbol fails the case.
std::shared_ptr<Map_renderer::Symbol> location_symbol(const Common::JSON_value& value, const std::string& what)
{
    Common::JSON_parser parser(value.to_string());
    auto symbol = Map_renderer::read_symbol(parser);
    if (!symbol)
        throw Case_error(what + " names no display symbol");
    return symbol;
}

// Members left out keep the defaults of Location_fix. The value is read as a number before its
// name is looked at.
Map_renderer::Location_fix fix_of(const Common::JSON_value& value)
{
    Map_renderer::Location_fix fix;
    Common::JSON_object_iterator it(location_object(value, "\"fix\""));
    while (it.next()) {
        const auto& key = it.current_key();
        const double number = number_of(*it.current(), "\"" + key + "\"");
        if (key == "x")
            fix.x = number;
        else if (key == "y")
            fix.y = number;
        else if (key == "accuracy")
            fix.accuracy = number;
        else if (key == "direction")
            fix.direction = number;
        else if (key == "speed")
            fix.speed = number;
        else
            throw Case_error("unknown fix member \"" + key + "\"");
    }
    return fix;
}

} // namespace

Location_case::Location_case(const Common::JSON_value& location)
{
    Common::JSON_object_iterator it(location_object(location, "\"location\""));
    // m_fix exists whether or not the case gives one, so this flag is the only sign that "fix" was
    // read.
    bool has_fix = false;
    while (it.next()) {
        const auto& key = it.current_key();
        const auto& member = *it.current();
        if (key == "fix") {
            m_fix = fix_of(member);
            has_fix = true;
        } else if (key == "mode") {
            m_mode = static_cast<std::int32_t>(number_of(member, "\"mode\""));
        } else if (key == "default_symbol") {
            m_sp_default_symbol = location_symbol(member, "\"default_symbol\"");
        } else if (key == "course_symbol") {
            m_sp_course_symbol = location_symbol(member, "\"course_symbol\"");
        } else {
            throw Case_error("unknown location member \"" + key + "\"");
        }
    }
    if (!has_fix)
        throw Case_error("\"location\" without \"fix\"");
}

Location_case::~Location_case() = default;

void Location_case::show_on(Map_renderer::Map& map) const
{
    const auto display = map.location_display();
    if (!display)
        throw Case_error("the map has no location display");
    // A symbol the case leaves out is passed on as a null pointer. Symbols and mode go in before
    // the fix, so they are in place when the position changes.
    display->set_default_symbol(m_sp_default_symbol);
    display->set_course_symbol(m_sp_course_symbol);
    display->set_mode(m_mode);
    if (!display->on_position_changed(m_fix))
        throw Case_error("the location display refused the fix");
    // One pulse runs before the clock has moved. Then 30 steps of 100000 microseconds make 3
    // seconds, with a pulse every tenth of a second.
    map.pulse();
    for (int step = 0; step < 30; ++step) {
        m_clock.advance_microseconds(100000);
        map.pulse();
    }
}

} // namespace Render_cases
