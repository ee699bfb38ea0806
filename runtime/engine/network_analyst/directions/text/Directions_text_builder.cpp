/*
 * Builds the output list of a leg: build walks the recognized items in order, maneuver_item makes
 * one output for each maneuver or stop, and event makes entries that hang on one of those outputs.
 * reset has to run first, since it creates the parser and fills the two string id maps that the
 * other methods use without a check. A text comes from asking the parser for the generator of a
 * string id and running it on a context made from the item and the leg's units. Items are changed
 * on the way, as the heading is stored back into them.
 */
#include "network_analyst/directions/text/Directions_text_builder.h"

#include "network_analyst/directions/evaluation/Measured_value.h"
#include "network_analyst/directions/text/Token_context.h"
#include "network_analyst/directions/text/token_data.h"

#include "common/errors/Common_exceptions.h"

#include <cmath>
#include <optional>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr std::int32_t stop_type = 1;
constexpr std::int32_t u_turn_type = 9;
constexpr std::int32_t depart_type = 18;
// Compared with instruction_type, not maneuver_type, so it does not clash with the equal number of
// the U-turn.
constexpr std::int32_t event_instruction = 9;
constexpr std::int32_t keyed_summary_property = 14;
constexpr std::int32_t azimuth_property = Item_property::azimuth;

bool is_stop_like(const Recognized_item& item)
{
    return item.maneuver_type == depart_type || item.maneuver_type == stop_type;
}

std::map<std::int32_t, std::string> empty_ids(std::initializer_list<std::int32_t> types)
{
    std::map<std::int32_t, std::string> ids;
    for (const std::int32_t type : types)
        ids.emplace(type, std::string());
    return ids;
}

// Only keys already seeded are replaced, so resources for other text types are ignored; when two
// groups of one kind name the same type, the later one wins.
void overwrite(std::map<std::int32_t, std::string>& ids, const Group_config& group)
{
    for (const auto& [item, string_id] : group.resources) {
        const auto key = ids.find(static_cast<std::int32_t>(item));
        if (key != ids.end())
            key->second = string_id;
    }
}

// 0 without the evaluator.
double stop_value(Recognition_data::Evaluator_base* evaluator, std::int32_t stop)
{
    double value = 0.0;
    if (evaluator)
        evaluator->stop_double_value(stop, value);
    return value;
}

// The element values from the item's begin element up to, not including,
// the whole part of its end position.
double element_sum(Recognition_data& data, const char* name, const Recognized_item& item)
{
    Recognition_data::Evaluator_base* evaluator = evaluator_at(data, fixed_evaluator_slot(name));
    const double begin = item.begin.element + item.begin.offset;
    const double end = item.end.element + item.end.offset;
    if (!evaluator || end <= begin)
        return 0.0;
    double sum = 0.0;
    const auto last = static_cast<std::int32_t>(std::trunc(end));
    // Offsets do not prorate the sum: from 2.5 to 5.3 it adds elements 2, 3 and 4 whole, and from
    // 2.2 to 2.8 the loop never runs and the sum is 0.
    for (std::int32_t e = item.begin.element; e < last; ++e) {
        double value = 0.0;
        evaluator->double_value(e, value);
        sum += value;
    }
    return sum;
}

// Raw times are divided as seconds: 5400 gives 90 for code 7 and 1.5 for code 8. Any other nonzero
// code throws, even for a raw time of 0, and ends the build.
double converted_time(double raw, std::int32_t time_units)
{
    switch (time_units) {
    case 0:
        return raw;
    case 7:
        return raw / 60.0;
    case 8:
        return raw / 3600.0;
    default:
        throw Common::Invalid_argument_exception("Unsupported conversion");
    }
}

} // namespace

// Holds references only, so a Leg must not outlive the build call whose arguments it refers to.
struct Directions_text_builder::Leg
{
    Recognition_data& data;
    const Directions_units& units;
    const Item_geometry_access& geometry;

    Token_context context(Recognized_item& item) const
    {
        return Token_context(
            item, data, units.length_unit, units.time_units, units.network_length_units, units.use_time);
    }
};

void Directions_text_builder::reset(const Directions_style_config& style, const Directions_language_resources& language)
{
    parser_ = std::make_unique<Template_parser>(style, language);
    // The keys are Directions_string types and fix what add_mapped may ask of each map, since its
    // lookup throws for a type not seeded. Types 10 and 11 are in the maneuver map only.
    maneuver_ids_ = empty_ids({ 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17 });
    stop_ids_ = empty_ids({ 3, 4, 5, 6, 7, 8, 9 });
    for (const auto& group : style.formatting.groups) {
        if (group->group == Format_group::Maneuver)
            overwrite(maneuver_ids_, *group);
        else if (group->group == Format_group::Stop)
            overwrite(stop_ids_, *group);
    }
}

std::vector<Directions_item> Directions_text_builder::build(Recognition_data& data,
    const std::vector<Recognized_item*>& items, const Directions_units& units, const Item_geometry_access& geometry)
{
    Leg leg { data, units, geometry };
    std::vector<Directions_item> output;
    std::vector<Directions_event> early_events;
    for (Recognized_item* item : items) {
        // An event joins the last maneuver built; with the items event, A, event, B both events
        // end up on A.
        if (item->instruction_type == event_instruction) {
            (output.empty() ? early_events : output.back().events).push_back(event(leg, *item));
            continue;
        }
        output.push_back(maneuver_item(leg, *item));
        if (!early_events.empty()) {
            auto& events = output.back().events;
            events.insert(events.begin(), early_events.begin(), early_events.end());
            early_events.clear();
        }
    }
    return output;
}

void Directions_text_builder::add_mapped(Leg& leg, Recognized_item& item,
    const std::map<std::int32_t, std::string>& ids, std::int32_t type, std::vector<Directions_string>& strings)
{
    Token_context context = leg.context(item);
    std::string text;
    if (parser_->generator_for_string(ids.at(type), leg.data)->generate(context, text) && !text.empty())
        strings.push_back({ std::move(text), type });
}

Directions_item Directions_text_builder::maneuver_item(Leg& leg, Recognized_item& item)
{
    Directions_item out;
    out.geometry = leg.geometry.item_polyline(item);
    const bool stop_like = is_stop_like(item);
    if (!stop_like) {
        out.azimuth = leg.geometry.heading(item, out.geometry);
        // Stored before the contexts below are made, so a template that reads the item's azimuth
        // sees the same value as the output.
        item.set_double(azimuth_property, out.azimuth);
    }
    out.turn_angle = item.maneuver_type == u_turn_type ? u_turn_angle : item.turn_angle;

    // A departure has nothing of its stop to report; a stop-like item
    // without a stop neither (-1).
    const std::int32_t stop
        = item.item_class == Token_item_class::departure ? -1 : item.get_int(Item_property::stop_index).value_or(-1);
    double raw_time = 0.0;
    double raw_length = 0.0;
    // A stop-like item with no stop matches neither branch and keeps both raw values at 0, which
    // later leaves out its summary, length and time strings.
    if (stop_like && stop >= 0) {
        raw_time = stop_value(evaluator_at(leg.data, fixed_evaluator_slot("TIME")), stop);
        raw_length = stop_value(evaluator_at(leg.data, fixed_evaluator_slot("LENGTH")), stop);
    } else if (!stop_like) {
        raw_time = element_sum(leg.data, "TIME", item);
        raw_length = element_sum(leg.data, "LENGTH", item);
    }
    out.time = converted_time(raw_time, leg.units.time_units);
    out.length = Measured_value(raw_length, leg.units.network_length_units).in_directions_units(leg.units.length_unit);

    Token_context context = leg.context(item);
    std::string instruction;
    // Unlike the strings from add_mapped, the instruction is kept even when its text is empty; it
    // is missing only when generation fails.
    if (parser_->generator_for_string(item.string_id, leg.data)->generate(context, instruction)) {
        const std::int32_t type = item.maneuver_type == depart_type ? Directions_string::depart
            : item.maneuver_type == stop_type                       ? Directions_string::arrive
                                                                    : Directions_string::general;
        out.strings.push_back({ std::move(instruction), type });
    }
    // Read from the maneuver map for stops too, because the stop map has no entry for this type or
    // for the arrival time and the lookup would throw.
    add_mapped(leg, item, maneuver_ids_, Directions_string::cumulative_length, out.strings);
    if (leg.units.use_time)
        add_mapped(leg, item, maneuver_ids_, Directions_string::estimated_arrival_time, out.strings);
    // Compared in the requested unit, so the same threshold is about 1 mm in miles but 0.6 mm in
    // kilometers.
    const bool has_length = out.length > length_epsilon;
    const bool measured = has_length || out.time > 0.0;
    const auto& ids = stop_like ? stop_ids_ : maneuver_ids_;
    if (measured) {
        // A string id held by the item itself takes the place of the mapped summary; if its
        // generation fails, the mapped one is not tried. Stop-like items skip this lookup.
        const std::optional<std::string> keyed = stop_like ? std::nullopt : item.get_text(keyed_summary_property);
        if (keyed) {
            std::string summary;
            if (parser_->generator_for_string(*keyed, leg.data)->generate(context, summary))
                out.strings.push_back({ std::move(summary), Directions_string::summary });
        } else
            add_mapped(leg, item, ids, Directions_string::summary, out.strings);
        if (has_length)
            add_mapped(leg, item, ids, Directions_string::length, out.strings);
        if (out.time > 0.0)
            add_mapped(leg, item, ids, Directions_string::time, out.strings);
    }
    if (stop_like) {
        if (stop >= 0 && stop_value(evaluator_named(leg.data, "STOP_STAY_TIME"), stop) > 0.0)
            add_mapped(leg, item, stop_ids_, Directions_string::service_time, out.strings);
        if (context.time_window)
            add_mapped(leg, item, stop_ids_, Directions_string::time_window, out.strings);
    } else {
        // The list order is the order of the strings in the output, not that of the type numbers:
        // exit (17) comes before branch (14).
        for (const std::int32_t type :
            { Directions_string::street_name, Directions_string::alt_name, Directions_string::cross_street,
                Directions_string::exit, Directions_string::branch, Directions_string::toward })
            add_mapped(leg, item, maneuver_ids_, type, out.strings);
    }
    // With type 0 the type is worked out from the item's own turn angle, not from out.turn_angle.
    out.maneuver_type
        = item.maneuver_type != 0 ? item.maneuver_type : leg.geometry.maneuver_type_from_turn_angle(item.turn_angle);
    out.arrival_time = item.arrival_time;
    out.from_azimuth = item.from_azimuth;
    return out;
}

// Events get no time, length or summary, and their arrival string comes from the maneuver map.
Directions_event Directions_text_builder::event(Leg& leg, Recognized_item& item)
{
    Directions_event out;
    Token_context context = leg.context(item);
    std::string text;
    if (parser_->generator_for_string(item.string_id, leg.data)->generate(context, text))
        out.strings.push_back({ std::move(text), Directions_string::general });
    if (leg.units.use_time)
        add_mapped(leg, item, maneuver_ids_, Directions_string::estimated_arrival_time, out.strings);
    out.arrival_time = item.arrival_time;
    out.geometry = leg.geometry.event_point(item);
    return out;
}

} // namespace Vexa_runtimecore::Network_analyst
