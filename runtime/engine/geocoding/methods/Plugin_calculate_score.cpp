/*
 * Scores how alike two texts are with a spelling comparer that is set up once from a named
 * character table. set_parameters picks the table and loads the comparer with the entries that
 * reach the wanted sensitivity; it has to run before any scoring. Scoring then upper-cases both
 * texts, collects optional per-character flags and asks the comparer. The texts and flags are kept
 * in members, so one object cannot score two requests at once.
 */
#include "geocoding/methods/Plugin_calculate_score.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/common/Value_buffer.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/property_readers.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/methods/method_arguments.h"
#include "geocoding/search/Character_table.h"

#include <algorithm>
#include <optional>

namespace Vexa_runtimecore::Geocoding {
namespace {

struct Group_selection
{
    std::u16string characters;
    double weight;
};

// The characters of every admitted entry (both cases unless exact), sorted
// and without repeats, with the weight of the admitted entry of the lowest
// threshold; none when no entry below 101 is admitted.
std::optional<Group_selection> select_group_characters(
    const std::vector<Character_table::Group>& group, double sensitivity)
{
    std::u16string collected;
    const Character_table::Group* chosen = nullptr;
    // Starting at 101 means an entry at or above it is never chosen. With sensitivity 80, entries
    // at 90 and 85 pool their characters but take the weight of the one at 85, and an entry at 70
    // is left out.
    double lowest = 101.0;
    for (const auto& entry : group) {
        // Written as a negation so that a NaN on either side also excludes the entry.
        if (!(entry.threshold >= sensitivity))
            continue;
        if (entry.threshold < lowest) {
            chosen = &entry;
            lowest = entry.threshold;
        }
        collected += entry.matched_characters();
    }
    if (!chosen)
        return std::nullopt;
    std::sort(collected.begin(), collected.end());
    collected.erase(std::unique(collected.begin(), collected.end()), collected.end());
    return Group_selection { std::move(collected), chosen->weight };
}

// The narrow name's bytes as code units, folded unit by unit.
bool table_name_matches(const std::string& name, const std::u16string& wanted)
{
    if (name.size() != wanted.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Going through unsigned char keeps bytes above 127 from being sign-extended into
        // unrelated code units.
        if (to_upper_unit(static_cast<char16_t>(static_cast<unsigned char>(name[i]))) != to_upper_unit(wanted[i]))
            return false;
    }
    return true;
}

void configure_comparer(Spelling_comparer& comparer, const Character_table& table, double sensitivity)
{
    // When no entry is admitted, a blank with weight 0 is registered in place of the characters.
    if (auto weights = select_group_characters(table.list_a, sensitivity))
        comparer.add_character_weights(weights->characters, weights->weight);
    else
        comparer.add_character_weights(u" ", 0.0);
    if (auto doubling = select_group_characters(table.list_b, sensitivity))
        comparer.set_doubling_charset(doubling->characters, doubling->weight);
    else
        comparer.set_doubling_charset(u" ", 0.0);
    for (const auto& rule : table.rules) {
        if (!(rule.threshold >= sensitivity))
            continue;
        // Copies are folded because the table is shared and const. They must be upper case to
        // match the texts, which are folded before comparing.
        std::u16string from = rule.from;
        std::u16string to = rule.to;
        to_upper_text(from);
        to_upper_text(to);
        // Kind 1 with one character on each side becomes a character mapping, and a bidirectional
        // rule adds the reverse with the same weight.
        if (rule.kind == 1 && from.size() == 1 && to.size() == 1) {
            comparer.add_character_mapping(from[0], to, rule.weight);
            if (rule.bidirectional)
                comparer.add_character_mapping(to[0], from, rule.weight);
        } else if (rule.kind == 1) {
            // Kind 1 with any other length on either side is matched as a whole pattern.
            comparer.add_pattern_rule(from, to, rule.weight);
            if (rule.bidirectional)
                comparer.add_pattern_rule(to, from, rule.weight);
        } else {
            // Other kinds treat the left side as a set: "AE" to "X" maps A to X and E to X
            // separately. The bidirectional flag is not consulted here.
            for (char16_t c : from)
                comparer.add_character_mapping(c, to, rule.weight);
        }
    }
}

} // namespace

void Plugin_calculate_score::set_parameters(
    Property_set& parameters, const Character_tables* tables, const Field_index_map*)
{
    // The tables are required even when no table is named, since "default" is looked up among them
    // too.
    if (!tables)
        throw_internal_error();
    double sensitivity = 80.0;
    std::u16string table_name;
    std::u16string compare_mode;
    read_double_property(parameters, "SpellingSensitivity", 80.0, sensitivity);
    read_string_property(parameters, "CharacterTable", u"default", table_name);
    read_string_property(parameters, "CompareMode", {}, compare_mode);
    // The list may hold null entries, which are skipped before the name is read.
    const auto table = std::find_if(tables->begin(), tables->end(),
        [&](const std::shared_ptr<Character_table>& t) { return t && table_name_matches(t->name, table_name); });
    if (table == tables->end())
        throw Invalid_locator_properties_exception();
    // Reset comes before the mode and the rules, which build on a fresh comparer. The table was
    // found first, so an unknown name throws while the earlier setup is still intact.
    comparer.reset();
    comparer.set_integer_mode(equal_ignoring_case(compare_mode, u"TryIntegers"));
    configure_comparer(comparer, **table, sensitivity);
}

// Besides returning the score, this leaves both upper-cased texts in first_text and second_text,
// where the permutable score picks them up for its word pass.
double Plugin_calculate_score::score_whole_texts(Value_buffer& arguments)
{
    require_argument_count(arguments, 2);
    first_text = read_argument(arguments, 0).to_wstring();
    second_text = read_argument(arguments, 1).to_wstring();
    to_upper_text(first_text);
    to_upper_text(second_text);
    // Flags from the first argument's list, else the second's, one per
    // character of that argument's text; the comparer reads them against the
    // first text, a position past the end counting as not fixed.
    has_mask_ = false;
    for (std::int32_t side = 0; side < 2 && !has_mask_; ++side) {
        // The raw value is inspected because the text made from the argument no longer shows
        // whether it was a list.
        const Variant& raw = arguments.get_value_ref(side);
        if (raw.kind() != Variant_kind::Array)
            continue;
        const std::size_t length = (side == 0 ? first_text : second_text).size();
        // One flag per character of the folded text, all cleared first so that nothing remains
        // from an earlier call.
        fixed_mask_.assign(length, 0);
        for (std::size_t i = 0; i < length; ++i)
            fixed_mask_[i] = raw.get_item(static_cast<std::uint32_t>(i)).to_bool() ? 1 : 0;
        has_mask_ = true;
    }
    // Without a list the comparer gets a null mask of length 0, so flags still stored from an
    // earlier call are not used.
    return comparer.compare(
        first_text, second_text, has_mask_ ? fixed_mask_.data() : nullptr, has_mask_ ? fixed_mask_.size() : 0);
}

void Plugin_calculate_score::evaluate(Value_buffer& arguments, Property_set*, Variant& result)
{
    // Emptied first, so an exception while scoring does not leave an old value in the result.
    result = Variant();
    result = Variant(score_whole_texts(arguments));
}

} // namespace Vexa_runtimecore::Geocoding
