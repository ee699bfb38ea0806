/*
 * Builds the generators for functions whose strings and settings come from a system token
 * definition of the style. Most builders find the definition by id, take string ids from its
 * resources and have the parser supply the rule or the generator behind them; distance units walk
 * the style's formatting units instead. threshold_settings gathers the parts that the measuring
 * token templates of the header pass on to their tokens.
 */
#include "network_analyst/directions/text/system_token_builders.h"

#include "network_analyst/directions/recognition/create_recognizers.h"
#include "network_analyst/directions/text/Distance_units_token.h"
#include "network_analyst/directions/text/Stop_side.h"
#include "network_analyst/directions/text/Template_parser.h"
#include "network_analyst/directions/text/template_grammar.h"
#include "network_analyst/directions/text/template_messages.h"

#include <stdexcept>
#include <string_view>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// The result refers into the style, so the style must outlive its use. fail must not return, as no
// value follows it.
const System_token_config& system_token(const Template_parse_context& context, const char* id)
{
    for (const System_token_config& token : context.style->tokens.system_tokens)
        if (token.id == id)
            return token;
    Template_message::fail(Template_message::no_system_token, id);
}

// A definition without resources names no string.
const std::string& resource_id(const System_token_config& token, std::size_t position)
{
    // Static, because the caller gets a reference that must outlast this call.
    static const std::string none;
    return position < token.resources.size() ? token.resources[position].string_id : none;
}

} // namespace

std::shared_ptr<Text_generator> first_resource_generator(const Template_parse_context& context, const char* token_id)
{
    return context.parser->generator_for_string(resource_id(system_token(context, token_id), 0), context);
}

std::shared_ptr<Text_generator> first_resource_group(const Template_parse_context& context, const char* token_id)
{
    const std::string& id = resource_id(system_token(context, token_id), 0);
    return group_generator(context, context.parser->rule_text(id));
}

std::shared_ptr<Text_generator> build_stop_side(const Template_parse_context& context)
{
    const System_token_config& token = system_token(context, "StopSide");
    // The sides are told apart by position alone; the resource keys are not read. An empty rule
    // counts as missing, and the left one is reported first when both are.
    const std::string& left_id = resource_id(token, 0);
    const std::string& right_id = resource_id(token, 1);
    const std::string& left = context.parser->rule_text(left_id);
    const std::string& right = context.parser->rule_text(right_id);
    if (left.empty())
        Template_message::fail(Template_message::missing_resource, left_id);
    if (right.empty())
        Template_message::fail(Template_message::missing_resource, right_id);
    return std::make_shared<Stop_side>(group_generator(context, left), group_generator(context, right));
}

std::shared_ptr<Text_generator> build_distance_units(const Template_parse_context& context)
{
    Distance_units_token::Strings strings;
    for (const Unit_config& unit : context.style->formatting.units)
        for (const auto& resource : unit.resources) {
            const std::string& id = resource.second;
            // Units can share a string: the check parses it once, where emplace alone would parse
            // it again and drop the result.
            if (strings.count(id) == 0)
                strings.emplace(id, group_generator(context, context.parser->rule_text(id)));
        }
    return std::make_shared<Distance_units_token>(context.style->formatting.units, std::move(strings));
}

Threshold_settings threshold_settings(const Template_parse_context& context, const char* token_id)
{
    const System_token_config& token = system_token(context, token_id);
    Threshold_settings settings;
    // The first parameter is the threshold whatever its name; without one, or with an empty value,
    // it stays 0.
    if (!token.params.empty() && !token.params.front().value.empty())
        settings.threshold = leading_number(token.params.front().value);
    std::string below_id;
    std::string standard_id;
    // The last resource with a key wins; other keys are skipped.
    for (const Resource_config& resource : token.resources) {
        if (resource.key == Token_resource_key::BelowThreshold)
            below_id = resource.string_id;
        else if (resource.key == Token_resource_key::Standard)
            standard_id = resource.string_id;
    }
    const std::string& below = below_id.empty() ? below_id : context.parser->rule_text(below_id);
    const std::string& standard = standard_id.empty() ? standard_id : context.parser->rule_text(standard_id);
    // An empty rule is an error only when both ids are given. With one id its generator just stays
    // null, as does that of an absent id.
    if (!below_id.empty() && !standard_id.empty()) {
        if (below.empty())
            Template_message::fail(Template_message::missing_resource, below_id);
        if (standard.empty())
            Template_message::fail(Template_message::missing_resource, standard_id);
    }
    if (!below.empty())
        settings.below = group_generator(context, below);
    if (!standard.empty())
        settings.standard = group_generator(context, standard);
    return settings;
}

} // namespace Vexa_runtimecore::Network_analyst
