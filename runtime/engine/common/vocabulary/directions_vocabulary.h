#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <locale>
#include <map>
#include <string_view>

// The names through which the parts of the directions engine talk to each
// other (evaluators, recognizers, rules, tokens, the signpost cache), and its
// process-wide helpers. Every text is compared with exact case.
namespace Vexa_runtimecore::Common {

inline constexpr std::size_t directions_attribute_count = 48;

// The attribute names under which the evaluators publish their values, in
// table order ("Intersection" is mixed case).
const std::array<const char*, directions_attribute_count>& directions_attribute_names();

// Road-name configuration.
inline constexpr const char* road_name_attribute = "NAME";
inline constexpr const char* alternate_road_name_attribute = "ALT_NAME";
inline constexpr const char* fix_unnamed_name = "FixUnnamed";
inline constexpr const char* road_name_separator = " ";

// Signpost feature class and signpost-to-edge table.
inline constexpr const char* signpost_exit_name_field = "ExitName";
inline constexpr const char* signpost_branch_stem = "Branch";
inline constexpr const char* signpost_toward_stem = "Toward";
inline constexpr const char* signpost_direction_stem = "Dir";
inline constexpr const char* signpost_id_field = "SignpostID";
inline constexpr const char* signpost_edge_fid_field = "EdgeFID";
inline constexpr const char* signpost_edge_fcid_field = "EdgeFCID";
inline constexpr const char* signpost_edge_from_position_field = "EdgeFrmPos";
inline constexpr const char* signpost_edge_to_position_field = "EdgeToPos";
inline constexpr const char* signpost_sequence_field = "Sequence";
inline constexpr const char* signpost_object_id_field = "OBJECTID";
// Where-clause fragments: field " IN (" ids separated by "," ")", lists joined by " AND ".
inline constexpr const char* where_in_open = " IN (";
inline constexpr const char* where_in_separator = ",";
inline constexpr const char* where_in_close = ")";
inline constexpr const char* where_and = " AND ";
inline constexpr const char* signpost_new_sequence = "New_sequence";
inline constexpr const char* signpost_route_not_set_message = "Route must be set before accessing signpost data.";

// Rule language of the direction styles: condition names, in table order.
inline constexpr std::array<const char*, 9> directions_condition_names = {
    "checkSource",
    "changed",
    "changedTo",
    "changedFrom",
    "checkKey",
    "checkRange",
    "checkValue",
    "checkFact",
    "checkTurnAngle",
};
// Keys of "checkKey", in table order.
inline constexpr std::array<const char*, 4> directions_check_keys = {
    "keyStopInfo",
    "keyDepartment",
    "keyLastRoad",
    "keyDestination",
};
// A rule argument equal to this word stands for the empty text.
inline constexpr const char* rule_null_argument = "eNull";
inline constexpr const char* origin_parameter_not_found_message = "Origin parameter was not found";
inline constexpr const char* empty_recognizer_rule_message = "Recognizer rule is empty";

// The sign token's two signs.
inline constexpr const char* plus_sign = "+";
inline constexpr const char* minus_sign = "-";

// Rank of each directions item kind among items at one position: kinds 0 to
// 11 rank as themselves except 2 and 4, which swap. A kind not in the map
// comes first.
const std::map<int, int>& build_item_kind_order();

// 32-bit FNV-1a over the bytes of the text (offset basis 2166136261, prime
// 16777619); the empty text hashes to the offset basis.
constexpr std::uint32_t fnv1a_hash(std::string_view text)
{
    std::uint32_t hash = 2166136261U;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619U;
    }
    return hash;
}

// The locale of the user's environment, made once, for formatting directions
// text. When the environment names a locale this machine lacks, the classic
// locale is used instead and the fact reported once on standard error.
const std::locale& create_environment_locale();

} // namespace Vexa_runtimecore::Common
