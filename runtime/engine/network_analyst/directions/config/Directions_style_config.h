#pragma once

#include "network_analyst/directions/config/Directions_enumerations.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One directions style as plain records: filled once by the style reader and
// only read afterwards. Texts are the document's UTF-8 bytes; lists keep the
// document's order.
namespace Vexa_runtimecore::Network_analyst {

// A named rule expression that other rules refer to.
struct Fact_config
{
    std::string id;
    std::string rule;
};

struct Recognizer_config
{
    std::string id;
    Recognizer_type type = Recognizer_type::eRTStop;
    std::string rule;
    // One value per name; the first one a document gives wins.
    std::map<Recognizer_param_name, std::string> params;
};

struct Conflict_rule_config
{
    std::string primary;
    std::string secondary;
    Conflict_action_type action = Conflict_action_type::eCATRestrict;
    std::int32_t priority = 0;
    std::string result;
    std::string origin;
    // No document member sets it: -1 stands for "not given".
    double extent = -1;
};

struct Instruction_config
{
    Instruction_type type = Instruction_type::eITTurn;
    std::string string_id;
    std::string rule;
    // The string of the resource entry that carried a non-empty key.
    std::string keyed_string_id;
};

struct Instruction_evaluator_config
{
    std::string recognizer_id;
    Evaluator_type type = Evaluator_type::eETSingle;
    std::vector<Instruction_config> instructions;
};

struct Sector_config
{
    Sector_span_type span_type = Sector_span_type::eSSTRange;
    double from = 0;
    double to = 0;
    Maneuver_type maneuver_type = Maneuver_type::vexaDMTUnknown;
    std::string string_id;
};

struct Case_config
{
    // A name of the case-value enumeration of the token's feed type, kept as
    // text: the select token converts it.
    std::string value;
    Maneuver_type maneuver_type = Maneuver_type::vexaDMTUnknown;
    std::string string_id;
};

struct Param_config
{
    Token_param_name name = Token_param_name::SignID;
    std::string value;
};

struct Resource_config
{
    Token_resource_key key = Token_resource_key::Unkeyed;
    std::string string_id;
};

struct Sector_token_config
{
    std::string id;
    Token_type type = Token_type::eTTSector;
    Token_feed_type feed_type = Token_feed_type::eTFTAzimuth;
    // Absent none and other sectors are empty range sectors.
    Sector_config none_sector;
    Sector_config other_sector;
    std::vector<Sector_config> range_sectors;
};

struct Select_token_config
{
    std::string id;
    Token_type type = Token_type::eTTSelect;
    Token_feed_type feed_type = Token_feed_type::eTFTAzimuth;
    std::vector<Case_config> cases;
};

struct System_token_config
{
    std::string id;
    Token_type type = Token_type::eTTSystem;
    std::vector<Param_config> params;
    std::vector<Resource_config> resources;
};

struct Position_token_config
{
    std::string id;
    Token_type type = Token_type::eTTPosition;
    std::vector<Param_config> params;
};

struct Tokens_config
{
    std::vector<Sector_token_config> sector_tokens;
    std::vector<Select_token_config> select_tokens;
    std::vector<System_token_config> system_tokens;
    std::vector<Position_token_config> position_tokens;
};

struct Unit_config
{
    Directions_unit unit = Directions_unit::Yard;
    Directions_unit base_unit = Directions_unit::Yard;
    // How many of this unit make one base unit; a unit without a ratio is
    // its base unit's equal.
    double ratio = 1;
    std::vector<std::pair<Unit_form, std::string>> resources;
};

// The item value the Stop group gives its "StopTimeWindow" entry: the one
// Format_item value without a name.
inline constexpr Format_item stop_time_window_item = static_cast<Format_item>(6);

struct Group_config
{
    Format_group group = Format_group::Summary;
    std::vector<std::pair<Format_item, std::string>> resources;
};

struct Formatting_config
{
    std::vector<Unit_config> units;
    std::vector<std::unique_ptr<Group_config>> groups;
};

struct Network_attribute_config
{
    std::string name;
    std::string default_value;
    // The field after the dot of the document's origin; empty when none.
    std::string origin_field;
    Attribute_origin origin_kind = Attribute_origin::none;
};

struct Plugin_config
{
    std::string id;
    double sensitivity = 0;
};

struct Network_config
{
    std::vector<Network_attribute_config> attributes;
    std::vector<Plugin_config> plugins;
};

struct Landmark_config
{
    Landmark_recognizer_type type = Landmark_recognizer_type::eLRTGuidance;
    double distance_threshold = 0;
    std::string string_id;
};

struct Directions_style_config
{
    std::string id;
    bool is_default = false;
    std::vector<Fact_config> facts;
    std::vector<Recognizer_config> recognizers;
    std::vector<Conflict_rule_config> conflict_rules;
    std::vector<Instruction_evaluator_config> evaluators;
    Tokens_config tokens;
    Formatting_config formatting;
    Network_config network;
    std::vector<Landmark_config> landmarks;
};

} // namespace Vexa_runtimecore::Network_analyst
