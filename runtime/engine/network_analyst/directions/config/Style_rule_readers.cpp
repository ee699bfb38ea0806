/*
 * Reads the rule sections of a style: facts, recognizers, conflict rules and the instruction
 * evaluators with their nested instructions. Each list reader appends a default record when an
 * element starts and fills it through back() as members arrive, so a member the document leaves
 * out keeps the default from the record type. Where a value is required or depends on several
 * members, the decision waits for the end of the element. Facts and evaluators insist on an id;
 * recognizers, conflict rules and instructions are accepted with whatever they give.
 */
#include "network_analyst/directions/config/Style_section_readers.h"

namespace Vexa_runtimecore::Network_analyst::Style_reading {

using namespace Directions_json;

namespace {

// The map is filled with emplace, which does nothing for a name already present. "Origin" with "a"
// and then "Origin" with "b" leaves "a", also when the second one comes from another params member
// of the same recognizer.
void read_recognizer_params(JSON_parser& parser, std::map<Recognizer_param_name, std::string>& params)
{
    // Name and value are held until the entry ends, because either may come first and the map
    // needs both at once.
    Recognizer_param_name name = Recognizer_param_name::FactClassChange;
    std::string value;
    read_object_elements(
        parser,
        [&] {
            // A parameter that gives no name is filed under FactClassChange, the value set here.
            name = Recognizer_param_name::FactClassChange;
            value.clear();
        },
        [&](std::string_view member) {
            if (member == "name")
                read_enum(parser, name);
            else if (member == "value")
                read_string(parser, value);
            else
                skip_value(parser);
        },
        [&] { params.emplace(name, value); });
}

// An instruction's resource entries: an unkeyed entry gives its string id, a
// keyed one its keyed string id; later entries overwrite earlier ones.
void read_instruction_resources(JSON_parser& parser, Instruction_config& instruction)
{
    // Which field receives the string id is known only when the entry ends, since "key" may follow
    // "stringId". The entries {"stringId":"A"} and {"key":"K","stringId":"B"} set string_id to "A"
    // and keyed_string_id to "B". The key is tested only for being empty; its text is neither
    // converted nor stored.
    std::string key;
    std::string string_id;
    read_object_elements(
        parser,
        [&] {
            key.clear();
            string_id.clear();
        },
        [&](std::string_view member) {
            if (member == "stringId")
                read_string(parser, string_id);
            else if (member == "key")
                read_string(parser, key);
            else
                skip_value(parser);
        },
        [&] {
            if (string_id.empty())
                throw_required_item_empty("resources.stringId");
            (key.empty() ? instruction.string_id : instruction.keyed_string_id) = string_id;
        });
}

void read_instructions(JSON_parser& parser, std::vector<Instruction_config>& instructions)
{
    // The end callback is empty: an instruction without a type stays eITTurn, and one without a
    // rule or resources keeps empty texts.
    read_object_elements(
        parser, [&] { instructions.emplace_back(); },
        [&](std::string_view member) {
            // The reference is taken anew for each member. The nested resource reader changes only
            // this instruction, so the list does not grow while the reference is in use.
            Instruction_config& instruction = instructions.back();
            if (member == "type")
                read_enum(parser, instruction.type);
            else if (member == "rule")
                read_string(parser, instruction.rule);
            else if (member == "resource")
                read_instruction_resources(parser, instruction);
            else
                skip_value(parser);
        },
        [] {});
}

} // namespace

void read_facts(JSON_parser& parser, std::vector<Fact_config>& facts)
{
    read_object_elements(
        parser, [&] { facts.emplace_back(); },
        [&](std::string_view member) {
            if (member == "id")
                read_string(parser, facts.back().id);
            else if (member == "rule")
                read_string(parser, facts.back().rule);
            else
                skip_value(parser);
        },
        [&] {
            // Other rules refer to a fact by its id, so a fact without one is refused. An empty
            // rule passes.
            if (facts.back().id.empty())
                throw_required_item_empty("fact.id");
        });
}

void read_recognizers(JSON_parser& parser, std::vector<Recognizer_config>& recognizers)
{
    // Nothing is required here. A recognizer without a type stays eRTStop, and one without an id
    // is kept with an empty id.
    read_object_elements(
        parser, [&] { recognizers.emplace_back(); },
        [&](std::string_view member) {
            Recognizer_config& recognizer = recognizers.back();
            if (member == "id")
                read_string(parser, recognizer.id);
            else if (member == "type")
                read_enum(parser, recognizer.type);
            else if (member == "rule")
                read_string(parser, recognizer.rule);
            else if (member == "params")
                read_recognizer_params(parser, recognizer.params);
            else
                skip_value(parser);
        },
        [] {});
}

void read_conflict_rules(JSON_parser& parser, std::vector<Conflict_rule_config>& rules)
{
    // No member is required: an empty object gives a rule with the action eCATRestrict and
    // priority 0. Rules stay in document order and are not sorted by priority here.
    read_object_elements(
        parser, [&] { rules.emplace_back(); },
        [&](std::string_view member) {
            Conflict_rule_config& rule = rules.back();
            if (member == "primary")
                read_string(parser, rule.primary);
            else if (member == "secondary")
                read_string(parser, rule.secondary);
            else if (member == "action")
                read_enum(parser, rule.action);
            else if (member == "priority") {
                // Only a JSON integer: 2.0 or "2" leave the priority alone.
                if (parser.current_token() == JSON_token::value_int32)
                    rule.priority = parser.current_int32();
                else
                    skip_value(parser);
            } else if (member == "result")
                read_string(parser, rule.result);
            else if (member == "origin")
                read_string(parser, rule.origin);
            else
                skip_value(parser);
        },
        [] {});
}

void read_evaluators(JSON_parser& parser, std::vector<Instruction_evaluator_config>& evaluators)
{
    // The type is collected as text instead of going through read_enum, because an evaluator must
    // name its type. With read_enum a missing member would quietly leave eETSingle.
    std::string type;
    read_object_elements(
        parser,
        [&] {
            evaluators.emplace_back();
            type.clear();
        },
        [&](std::string_view member) {
            Instruction_evaluator_config& evaluator = evaluators.back();
            if (member == "recognizerId")
                read_string(parser, evaluator.recognizer_id);
            else if (member == "type")
                read_string(parser, type);
            else if (member == "instruction")
                read_instructions(parser, evaluator.instructions);
            else
                skip_value(parser);
        },
        [&] {
            Instruction_evaluator_config& evaluator = evaluators.back();
            // Tested before the type, so an evaluator that lacks both is reported for its
            // recognizerId.
            if (evaluator.recognizer_id.empty())
                throw_required_item_empty("evaluators.recognizerId");
            // A missing type is the empty name, which no evaluator type has.
            enum_from_name_or_throw(type, evaluator.type);
        });
}

} // namespace Vexa_runtimecore::Network_analyst::Style_reading
