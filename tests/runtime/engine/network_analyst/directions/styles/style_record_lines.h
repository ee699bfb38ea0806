/*
 * Flattens a style into text lines, all in the constructor; lines() then hands out a reference to
 * the finished list, valid as long as the object lives. The constructor walks the style section by
 * section and writes a parent's line before those of its children, so a child line belongs to the
 * nearest parent line above it. Every line is put together in add, and enumerations and doubles go
 * through name_of and number first.
 */
#pragma once

// A style record written as lines of tab-separated fields, one line per
// record in reading order, as the expected tables of tests/data are:
// enumerations by the first name of their value, group items by number,
// numbers in their shortest form.

#include "network_analyst/directions/config/Directions_style_config.h"
#include "network_analyst/directions/config/enum_names.h"

#include <charconv>
#include <string>
#include <vector>

namespace directions_test {

namespace Na = Vexa_runtimecore::Network_analyst;

template <class E>
std::string name_of(E value)
{
    for (const Na::Enum_name_row<E>& row : Na::enum_name_table<E>()) {
        if (row.value == value)
            return std::string(row.name);
    }
    // A value without a row is still written, as its integer, so it shows up in the line instead
    // of stopping the listing.
    return std::to_string(static_cast<int>(value));
}

inline std::string number(double value)
{
    // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters, so
    // to_chars cannot run out of room. It writes no terminating zero, hence the string is built
    // from both ends.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

class Style_record_lines
{
public:
    explicit Style_record_lines(const Na::Directions_style_config& style)
    {
        // The order of these sections is the order of the lines, so moving one changes the result
        // for a reader that compares by position.
        add("style", style.id, style.is_default ? "default=yes" : "default=no");
        for (const auto& fact : style.facts)
            add("fact", fact.id, fact.rule);
        for (const auto& recognizer : style.recognizers) {
            // All parameters share one field: a=1 and b=2 give "a=1,b=2". A recognizer without
            // parameters keeps the field, empty.
            std::string params;
            for (const auto& [name, value] : recognizer.params)
                params += (params.empty() ? "" : ",") + name_of(name) + "=" + value;
            add("recognizer", recognizer.id, name_of(recognizer.type), recognizer.rule, params);
        }
        for (const auto& rule : style.conflict_rules) {
            add("conflict", rule.primary, rule.secondary, name_of(rule.action), std::to_string(rule.priority),
                rule.result, rule.origin, number(rule.extent));
        }
        for (const auto& evaluator : style.evaluators) {
            add("evaluator", evaluator.recognizer_id, name_of(evaluator.type));
            for (const auto& instruction : evaluator.instructions) {
                add("instruction", name_of(instruction.type), instruction.rule, instruction.string_id,
                    instruction.keyed_string_id);
            }
        }
        add_tokens(style.tokens);
        for (const auto& unit : style.formatting.units) {
            add("unit", name_of(unit.unit), name_of(unit.base_unit), number(unit.ratio));
            for (const auto& [form, string_id] : unit.resources)
                add("unit_resource", name_of(form), string_id);
        }
        for (const auto& group : style.formatting.groups) {
            add("group", name_of(group->group));
            for (const auto& [item, string_id] : group->resources)
                add("group_resource", std::to_string(static_cast<int>(item)), string_id);
        }
        for (const auto& attribute : style.network.attributes) {
            // The kind is written only beside an origin field. Without one both columns stay empty
            // but keep their tabs, so the column count does not change.
            const std::string kind = attribute.origin_field.empty() ? "" : name_of(attribute.origin_kind);
            add("attribute", attribute.name, attribute.default_value, attribute.origin_field, kind);
        }
        for (const auto& plugin : style.network.plugins)
            add("plugin", plugin.id, number(plugin.sensitivity));
        for (const auto& landmark : style.landmarks)
            add("landmark", name_of(landmark.type), number(landmark.distance_threshold), landmark.string_id);
    }

    const std::vector<std::string>& lines() const { return lines_; }

private:
    // Fields must already be text: std::string's += would take an integer as a single character
    // code, which is why the priority of a conflict rule passes through std::to_string.
    template <class... Fields>
    void add(const std::string& first, const Fields&... fields)
    {
        std::string line = first;
        ((line += '\t', line += fields), ...);
        lines_.push_back(std::move(line));
    }

    void add_sector(const char* kind, const Na::Sector_config& sector)
    {
        add(kind, name_of(sector.span_type), number(sector.from), number(sector.to), name_of(sector.maneuver_type),
            sector.string_id);
    }

    void add_params(const std::vector<Na::Param_config>& params)
    {
        for (const auto& param : params)
            add("param", name_of(param.name), param.value);
    }

    void add_tokens(const Na::Tokens_config& tokens)
    {
        for (const auto& token : tokens.sector_tokens) {
            add("sector_token", token.id, name_of(token.feed_type));
            for (const auto& sector : token.range_sectors)
                add_sector("range", sector);
            // Written even when these two sectors were left at their defaults, so a token with 4
            // ranges gives 1 + 4 + 2 = 7 lines.
            add_sector("none", token.none_sector);
            add_sector("other", token.other_sector);
        }
        for (const auto& token : tokens.select_tokens) {
            add("select_token", token.id, name_of(token.feed_type));
            for (const auto& token_case : token.cases)
                add("case", token_case.value, name_of(token_case.maneuver_type), token_case.string_id);
        }
        for (const auto& token : tokens.system_tokens) {
            add("system_token", token.id);
            add_params(token.params);
            for (const auto& resource : token.resources)
                add("resource", name_of(resource.key), resource.string_id);
        }
        for (const auto& token : tokens.position_tokens) {
            add("position_token", token.id);
            add_params(token.params);
        }
    }

    std::vector<std::string> lines_;
};

} // namespace directions_test
