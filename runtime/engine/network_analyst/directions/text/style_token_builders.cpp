/*
 * Turns a token definition of the style into a text generator. build_style_token looks the name up
 * among the sector, select and position tokens and hands the definition to the matching builder,
 * which gets the generators of the strings it names from the parser in the context. Only
 * position_token itself reads from the template's scanner, taking the group after the name.
 * Unknown names, unsupported feed types and malformed position tokens end in a runtime_error.
 */
#include "network_analyst/directions/config/enum_names.h"
#include "network_analyst/directions/text/Azimuth_token.h"
#include "network_analyst/directions/text/Door_transition_token.h"
#include "network_analyst/directions/text/Elevation_course_token.h"
#include "network_analyst/directions/text/Fork_side_token.h"
#include "network_analyst/directions/text/Landmark_position_token.h"
#include "network_analyst/directions/text/Position_token.h"
#include "network_analyst/directions/text/Road_class_token.h"
#include "network_analyst/directions/text/Template_parser.h"
#include "network_analyst/directions/text/Turn_angle_token.h"
#include "network_analyst/directions/text/template_functions.h"
#include "network_analyst/directions/text/template_grammar.h"
#include "network_analyst/directions/text/template_messages.h"

#include <stdexcept>
#include <string>

namespace Vexa_runtimecore::Network_analyst {

namespace {

using Generator = std::shared_ptr<Text_generator>;

// Falls back to the number when the feed type has no name. Being noreturn, it can end a function
// or a switch default that would otherwise have to return a value.
[[noreturn]] void fail_feed_type(Token_feed_type feed_type)
{
    std::string name;
    if (!feed_type_name(static_cast<std::int32_t>(feed_type), name))
        name = std::to_string(static_cast<std::int32_t>(feed_type));
    throw std::runtime_error(Template_message::unsupported_feed_type + name);
}

Generator sector_token(const Template_parse_context& context, const Sector_token_config& token)
{
    // The ranges come first, then the none and other sectors, each only when it names a string. A
    // range sector is kept even with an empty string id.
    std::vector<Sector_config> sectors = token.range_sectors;
    for (const Sector_config* special : { &token.none_sector, &token.other_sector })
        if (!special->string_id.empty())
            sectors.push_back(*special);
    std::vector<Sector_range> ranges;
    // All strings are turned into generators before the feed type is checked, so a failure in one
    // of them surfaces first.
    for (const Sector_config& sector : sectors)
        ranges.push_back({ static_cast<std::int32_t>(sector.span_type), sector.from, sector.to,
            static_cast<std::int32_t>(sector.maneuver_type),
            context.parser->generator_for_string(sector.string_id, context) });
    if (token.feed_type == Token_feed_type::eTFTAzimuth)
        return std::make_shared<Azimuth_token>(ranges);
    if (token.feed_type == Token_feed_type::eTFTTurnAngle)
        return std::make_shared<Turn_angle_token>(ranges);
    fail_feed_type(token.feed_type);
}

// A case value the enumeration does not know is 0, like an absent one.
template <typename Enumeration>
std::int32_t case_value(const std::string& name)
{
    Enumeration value {};
    return enum_from_name(name, value) ? static_cast<std::int32_t>(value) : 0;
}

std::int32_t case_value(Token_feed_type feed_type, const std::string& name)
{
    // The feed type decides which enumeration the case names belong to. select_token switches over
    // the same feed types, so a new one has to be added in both.
    switch (feed_type) {
    case Token_feed_type::eTFTForkSide:
        return case_value<Fork_side_case>(name);
    case Token_feed_type::eTFTLandmarkPosition:
        return case_value<Landmark_side_case>(name);
    case Token_feed_type::eTFTClassValue:
        return case_value<Road_class>(name);
    case Token_feed_type::eTFTDoorTransition:
        return case_value<Door_transition_type>(name);
    case Token_feed_type::eTFTElevationCourse:
        return case_value<Elevation_course>(name);
    default:
        fail_feed_type(feed_type);
    }
}

Generator select_token(const Template_parse_context& context, const Select_token_config& token)
{
    std::vector<Switch_case> cases;
    for (const Case_config& c : token.cases)
        cases.push_back({ case_value(token.feed_type, c.value), static_cast<std::int32_t>(c.maneuver_type),
            context.parser->generator_for_string(c.string_id, context) });
    switch (token.feed_type) {
    case Token_feed_type::eTFTForkSide:
        return std::make_shared<Fork_side_token>(std::move(cases));
    case Token_feed_type::eTFTLandmarkPosition:
        return std::make_shared<Landmark_position_token>(std::move(cases));
    case Token_feed_type::eTFTDoorTransition:
        return std::make_shared<Door_transition_token>(std::move(cases));
    case Token_feed_type::eTFTElevationCourse:
        return std::make_shared<Elevation_course_token>(std::move(cases));
    case Token_feed_type::eTFTClassValue: {
        // Without road classes on the leg the token can never write: it
        // fails, and the run around it drops out.
        const std::int32_t road_group = context.registry->index_of("ROADGROUP");
        if (road_group < 0)
            return empty_placeholder();
        return std::make_shared<Road_class_token>(road_group, std::move(cases));
    }
    default:
        // Reached only by a definition without cases; with any case, case_value has already failed
        // on the feed type.
        fail_feed_type(token.feed_type);
    }
}

std::int32_t origin_value(const std::string& name)
{
    if (name == "eOTBegin")
        return Position_token::origin_begin;
    if (name == "eOTEnd")
        return Position_token::origin_end;
    // Any other name, a misspelt one included, counts as the second origin.
    return Position_token::origin_second;
}

Generator position_token(const Template_parse_context& context, const Position_token_config& token)
{
    // The next token is the parameter group whatever its kind, so a bare
    // "#FirstTurn { and }" takes the literal's words as its inner template;
    // at the end of a template the scanner keeps the reference itself.
    context.scanner->scan();
    const std::string_view text = context.scanner->token_text();
    // A scanner of its own keeps the parse inside the group: the template's scanner stays where it
    // is, ready for the text that follows.
    Template_scanner scanner(text.data(), text.data() + text.size());
    // An empty group is an error here, before the parameters are looked at.
    if (!scanner.scan())
        throw std::runtime_error(Template_message::unexpected_parameter);
    Generator inner = parse_element(context.over(scanner));
    const std::vector<Param_config>& params = token.params;
    if (params.size() == 1 && params.front().name == Token_param_name::SystemKey) {
        System_key_type key {};
        // An unknown key name is no error; the token is built with system_key_unknown.
        const std::int32_t system_key = enum_from_name(params.front().value, key) ? static_cast<std::int32_t>(key)
                                                                                  : Position_token::system_key_unknown;
        return std::make_shared<Position_token>(system_key, std::move(inner));
    }
    if (params.size() == 2) {
        // The pair may come in either order, and only the first name is compared: Origin first
        // makes the second the position, anything else first is itself the position.
        const bool origin_first = params[0].name == Token_param_name::Origin;
        const Param_config& origin = origin_first ? params[0] : params[1];
        const Param_config& position = origin_first ? params[1] : params[0];
        return std::make_shared<Position_token>(
            origin_value(origin.value), case_value<Position_type>(position.value), std::move(inner));
    }
    // Reached with no parameters, with three or more, or with a single one other than SystemKey.
    throw std::runtime_error(Template_message::failed_to_parse + std::string(text));
}

} // namespace

std::shared_ptr<Text_generator> build_style_token(const Template_parse_context& context, const std::string& name)
{
    // The lists are tried in this order and the first matching id wins, so a sector token hides a
    // select token of the same id.
    const Tokens_config& tokens = context.style->tokens;
    for (const Sector_token_config& token : tokens.sector_tokens)
        if (token.id == name)
            return sector_token(context, token);
    for (const Select_token_config& token : tokens.select_tokens)
        if (token.id == name)
            return select_token(context, token);
    for (const Position_token_config& token : tokens.position_tokens)
        if (token.id == name)
            return position_token(context, token);
    throw std::runtime_error(Template_message::unknown_function + name);
}

} // namespace Vexa_runtimecore::Network_analyst
