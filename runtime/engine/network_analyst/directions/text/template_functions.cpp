/*
 * Resolves a function reference in a template, such as #Select or #ItemLength, to a text
 * generator. parse_function takes the name under the scanner and searches a fixed table whose rows
 * pair a name with a builder and a flag for a parameter group. For a flagged row it moves the
 * scanner onto the group before it builds, so the builders can read their parameters from the
 * current token. Names the table lacks go to build_style_token. Results of table rows are shared
 * through the context's cache, keyed by name and parameter text.
 */
#include "network_analyst/directions/text/template_functions.h"

#include "network_analyst/directions/text/Attribute_token.h"
#include "network_analyst/directions/text/Cross_names.h"
#include "network_analyst/directions/text/Cumulative_distance_token.h"
#include "network_analyst/directions/text/Days_token.h"
#include "network_analyst/directions/text/Distance_paramater.h"
#include "network_analyst/directions/text/Exit_number.h"
#include "network_analyst/directions/text/First_upper_token.h"
#include "network_analyst/directions/text/Item_text_token.h"
#include "network_analyst/directions/text/Min_distance_parameter.h"
#include "network_analyst/directions/text/Rounded_minutes_of_hour.h"
#include "network_analyst/directions/text/Select_token.h"
#include "network_analyst/directions/text/Sign_token.h"
#include "network_analyst/directions/text/Signpost_exit_token.h"
#include "network_analyst/directions/text/Signpost_list_token.h"
#include "network_analyst/directions/text/Stop_arrival.h"
#include "network_analyst/directions/text/Stop_name.h"
#include "network_analyst/directions/text/String_paramater.h"
#include "network_analyst/directions/text/Time_zone_change_token.h"
#include "network_analyst/directions/text/Total_hours.h"
#include "network_analyst/directions/text/clock_time_tokens.h"
#include "network_analyst/directions/text/measuring_tokens.h"
#include "network_analyst/directions/text/system_token_builders.h"
#include "network_analyst/directions/text/template_grammar.h"
#include "network_analyst/directions/text/template_messages.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace Vexa_runtimecore::Network_analyst {

namespace {

using Generator = std::shared_ptr<Text_generator>;

// Holds the parameter group only after parse_function has scanned past the name. A builder whose
// row has no parameter flag would read the function's own name here.
std::string_view parameter_text(const Template_parse_context& context)
{
    return context.scanner->token_text();
}

// A decimal integer: leading blanks, an optional sign, the digits up to the
// first other character; 0 without digits, clamped to 32 bits.
std::int32_t parameter_number(const Template_parse_context& context)
{
    const std::string_view text = parameter_text(context);
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    std::int64_t value = 0;
    // The cap at 2^32 in each step keeps a long run of digits from overflowing 64 bits, yet lies
    // beyond the 32-bit range, so the clamp below still sees an excess: "-5000000000" stops at
    // 4294967296 and ends as -2147483648.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        value = std::min<std::int64_t>(value * 10 + (text[at] - '0'), std::int64_t { 1 } << 32);
    value = negative ? -value : value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// The two elements of "(first, second)"; tokens after the second are
// ignored.
std::pair<Generator, Generator> two_parameters(const Template_parse_context& context)
{
    const std::string_view text = parameter_text(context);
    Template_scanner scanner(text.data(), text.data() + text.size());
    // Works on the local scanner, so the template's own scanner stays on the group and both
    // elements must be parsed before this function returns.
    const Template_parse_context inner = context.over(scanner);
    // parse_element expects the scanner on the first token of its element, hence a scan before
    // each call and one more for the comma.
    if (!scanner.scan())
        throw std::runtime_error(Template_message::unexpected_parameter);
    Generator first = parse_element(inner);
    if (!scanner.scan() || scanner.kind() != Template_token::comma)
        throw std::runtime_error(Template_message::unexpected_comma);
    if (!scanner.scan())
        throw std::runtime_error(Template_message::unexpected_parameter);
    return { std::move(first), parse_element(inner) };
}

// The index is looked up once, at parse time, and stays in the generator, which may be cached. The
// key that parse_function fills holds no registry, so one cache suits only contexts that number
// their evaluators alike.
std::int32_t registry_index(const Template_parse_context& context, const char* evaluator_name)
{
    return context.registry->index_of(evaluator_name);
}

template <typename Token>
Generator plain(const Template_parse_context&)
{
    return std::make_shared<Token>();
}

template <typename Token>
Generator numbered(const Template_parse_context& context)
{
    return std::make_shared<Token>(parameter_number(context));
}

Generator select(const Template_parse_context& context)
{
    auto [first, second] = two_parameters(context);
    return std::make_shared<Select_token>(std::move(first), std::move(second));
}

// The group itself is the element to parse, so no inner scanner is made and the scanner must
// already stand on it.
Generator first_upper(const Template_parse_context& context)
{
    return std::make_shared<First_upper_token>(parse_element(context));
}

Generator stop_arrival(const Template_parse_context& context)
{
    auto [early, late] = two_parameters(context);
    return std::make_shared<Stop_arrival>(std::move(early), std::move(late));
}

Generator signpost_exit(const Template_parse_context& context)
{
    return std::make_shared<Signpost_exit_token>(registry_index(context, "EXIT_NAME"));
}

// Serves both the Intersection and the Door row. The group is not parsed: its text is copied as it
// stands and handed to the token.
Generator junction_attribute(const Template_parse_context& context)
{
    return std::make_shared<Attribute_token>(std::string(parameter_text(context)), Attribute_token::junction);
}

Generator time_zone_change(const Template_parse_context& context)
{
    return std::make_shared<Time_zone_change_token>(
        registry_index(context, "UTC_SHIFT"), first_resource_generator(context, "TZChange"));
}

// A string literal cannot be a template argument, so the names are passed as the constant arrays
// further down. With the name as a template argument, each row can hold a plain function of one
// signature.
template <const char* Evaluator_name>
Generator stop_time_stamp(const Template_parse_context&)
{
    return std::make_shared<Stop_time_stamp_token>(Evaluator_name);
}

// Ignores its parameter. The row still asks for one, so that the group is consumed instead of
// being read as the template's next token.
Generator rounded_minutes(const Template_parse_context&)
{
    return std::make_shared<Rounded_minutes_of_hour>();
}

// Keeps the names of its rows known: without a row they would go to build_style_token, which
// throws for a name the style does not define.
Generator placeholder(const Template_parse_context&)
{
    return empty_placeholder();
}

Generator cumulative_distance(const Template_parse_context& context)
{
    return std::make_shared<Cumulative_distance_token>(first_resource_group(context, "CumulativeDistance"));
}

Generator destination(const Template_parse_context& context)
{
    return std::make_shared<Destination_token>(
        registry_index(context, "DESTINATION"), first_resource_generator(context, "Destination"));
}

Generator branch(const Template_parse_context& context)
{
    return std::make_shared<Branch_token>(
        registry_index(context, "BRANCH"), first_resource_generator(context, "Branch"));
}

Generator cross_names(const Template_parse_context& context)
{
    return std::make_shared<Cross_names>(first_resource_generator(context, "CrossNames"));
}

Generator exit_number(const Template_parse_context& context)
{
    return std::make_shared<Exit_number>(registry_index(context, "ADJACENCIES"));
}

// The ids of system tokens and evaluators the rows name, as template
// arguments.
constexpr char window_start[] = "STOP_TIME_WINDOW_START";
// Evaluator names and system token ids have the same type, so the compiler will not notice a swap:
// stay_time names an evaluator, stop_stay_time a token definition.
constexpr char window_end[] = "STOP_TIME_WINDOW_END";
constexpr char stay_time[] = "STOP_STAY_TIME";
constexpr char wait_time[] = "STOP_WAIT_TIME";
constexpr char violation_time[] = "STOP_VIOLATION_TIME";
constexpr char total_length[] = "TotalLength";
constexpr char travel_time[] = "TravelTime";
constexpr char item_length[] = "ItemLength";
constexpr char item_time[] = "ItemTime";
constexpr char stop_length[] = "StopLength";
constexpr char stop_stay_time[] = "StopStayTime";
constexpr char stop_wait_time[] = "StopWaitTime";
constexpr char stop_violation_time[] = "StopViolationTime";
constexpr char stop_full_time[] = "StopFullTime";
constexpr char total_stop_violation_time[] = "TotalStopViolationTime";
constexpr char total_stop_wait_time[] = "TotalStopWaitTime";

// The flag decides how much of the template a reference uses: set for a function without a group,
// it would swallow the token after the name. The order of rows is free as long as the names
// differ, since the first match wins.
std::vector<Template_function> make_table()
{
    return {
        { true, select, "Select" },
        { true, first_upper, "FirstUpper" },
        { false, plain<Stop_name>, "StopName" },
        { true, stop_arrival, "StopArrival" },
        { false, build_stop_side, "StopSide" },
        { true, numbered<String_paramater>, "String" },
        { false, signpost_exit, "SignpostExit" },
        { true, junction_attribute, "Intersection" },
        { true, junction_attribute, "Door" },
        { false, time_zone_change, "TZChange" },
        { false, plain<Restriction_token>, "Restriction" },
        { true, numbered<Min_distance_parameter>, "MinDistance" },
        { true, numbered<Distance_paramater>, "Distance" },
        { true, numbered<Total_hours>, "TotalHours" },
        { false, plain<Sign_token>, "Sign" },
        { true, numbered<Days_token>, "Days" },
        { false, plain<Total_ETA_end_token>, "TotalETAEnd" },
        { false, stop_time_stamp<window_start>, "StopTimeWindowStart" },
        { false, plain<Arrive_time_token>, "ArriveTime" },
        { false, plain<Depart_time_token>, "DepartTime" },
        { false, stop_time_stamp<window_end>, "StopTimeWindowEnd" },
        { false, build_distance_units, "DistanceUnits" },
        { true, rounded_minutes, "RoundedMinutesOfHour" },
        { false, placeholder, "HoursOfDay" },
        { false, placeholder, "TotalTimeStart" },
        { false, placeholder, "TotalTimeEnd" },
        { false, build_threshold_token<Total_length_token, total_length>, "TotalLength" },
        { false, build_threshold_token<Travel_time_token, travel_time>, "TravelTime" },
        { false, build_threshold_token<Item_length_token, item_length>, "ItemLength" },
        { false, build_threshold_token<Item_time_token, item_time>, "ItemTime" },
        { false, build_threshold_token<Stop_length_token, stop_length>, "StopLength" },
        { false, build_named_threshold_token<Stop_time_span_token, stop_stay_time, stay_time>, "StopStayTime" },
        { false, cumulative_distance, "CumulativeDistance" },
        { false, build_named_threshold_token<Stop_time_span_token, stop_wait_time, wait_time>, "StopWaitTime" },
        { false, build_named_threshold_token<Stop_time_span_token, stop_violation_time, violation_time>,
            "StopViolationTime" },
        { false, build_threshold_token<Stop_full_time_token, stop_full_time>, "StopFullTime" },
        { false, destination, "Destination" },
        { false, branch, "Branch" },
        { false, cross_names, "CrossNames" },
        { false, exit_number, "ExitNumber" },
        { false, placeholder, "TotalTimeSpan" },
        { false, build_named_threshold_token<Stop_total_time_span_token, total_stop_violation_time, violation_time>,
            "TotalStopViolationTime" },
        { false, build_named_threshold_token<Stop_total_time_span_token, total_stop_wait_time, wait_time>,
            "TotalStopWaitTime" },
        { false, plain<Landmark_name>, "LandmarkName" },
    };
}

} // namespace

// Built on the first call and kept until the program ends, so the reference and its rows stay
// valid. Initialisation of a local static is thread-safe.
const std::vector<Template_function>& template_functions()
{
    static const std::vector<Template_function> table = make_table();
    return table;
}

std::shared_ptr<Text_generator> parse_function(const Template_parse_context& context)
{
    const std::string name(context.scanner->token_text());
    const auto& table = template_functions();
    // The table comes before the style, so a style token with the name of a row is never reached
    // from here.
    const auto row = std::find_if(
        table.begin(), table.end(), [&name](const Template_function& function) { return function.name == name; });
    if (row == table.end()) {
        // Built anew for each reference: a position token has to scan its own group, which
        // returning a cached one would leave unread.
        auto generator = build_style_token(context, name);
        context.cache->store({ Template_token::token_reference, name, {} }, generator);
        return generator;
    }
    Generator_key key { Template_token::token_reference, name, {} };
    if (row->has_parameters) {
        // Blanks may stand between the name and its group ("#Sign (").
        context.scanner->scan();
        key.parameter_text = std::string(context.scanner->token_text());
    }
    // The group is scanned before the lookup, so it is consumed on a hit too. Days with 1 and Days
    // with 2 have different keys and stay apart. A hit can put one generator at several places, so
    // a generator must not depend on where it stands.
    if (auto cached = context.cache->find(key))
        return cached;
    auto generator = row->build(context);
    // A builder that throws never gets here, so no failed entry is stored.
    context.cache->store(key, generator);
    return generator;
}

} // namespace Vexa_runtimecore::Network_analyst
