/*
 * Reads the parser's limits and thresholds from a property set, switches grammar alternatives on
 * or off by stored properties, and builds the search strategy from character tables found by name.
 */
#include "geocoding/parser/Parser_search_properties.h"

#include "geocoding/common/Property_set.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/property_readers.h"
#include "geocoding/configuration/Symbol.h"
#include "geocoding/search/Character_table.h"
#include "geocoding/search/Search_strategy_impl.h"

#include <cstring>

namespace Vexa_runtimecore::Geocoding {

namespace {

std::int32_t read_count(Property_set& properties, const std::string& key, std::int32_t default_value)
{
    std::int32_t value = default_value;
    read_int_property(properties, key, default_value, value);
    // A stored 0 or -5 gives the default, while 1 is the smallest count accepted.
    return value < 1 ? default_value : value;
}

bool same_name_ignoring_case(const std::string& a, const char* b)
{
    const std::size_t length = std::strlen(b);
    // Equal lengths let the loop index both texts. Only A to Z are folded; other bytes must be
    // identical.
    if (a.size() != length)
        return false;
    for (std::size_t i = 0; i < length; ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

} // namespace

Parser_search_properties read_parser_search_properties(Property_set& properties)
{
    Parser_search_properties result;
    result.max_perfect_candidates = read_count(properties, "MaxPerfectCandidates", 20);
    result.max_candidates = read_count(properties, "MaxCandidates", 200);
    read_double_property(properties, "MinimumMatchScore", 90.0, result.minimum_match_score);
    read_double_property(properties, "SpellingSensitivity", 80.0, result.spelling_sensitivity);
    return result;
}

void enable_alternatives(const std::vector<std::unique_ptr<Symbol>>& symbols, Property_set& properties)
{
    for (const auto& symbol : symbols) {
        for (const auto& alternative : symbol->alternatives) {
            if (alternative->name.empty()) {
                alternative->enabled = true;
                continue;
            }
            Variant value;
            // The value is converted only when the property is stored, so a missing property
            // disables the alternative. The flag is set afresh on each call.
            alternative->enabled = properties.get_property(alternative->name, value) && value.to_bool();
        }
    }
}

const Character_table* find_character_table(const Character_tables& tables, const char* name)
{
    // Null entries are skipped and the first match wins. The pointer still belongs to the table
    // list.
    for (const auto& table : tables)
        if (table && same_name_ignoring_case(table->name, name))
            return table.get();
    return nullptr;
}

std::unique_ptr<Search_strategy_impl> make_parser_strategy(const Character_tables& tables)
{
    // A table that is not found is passed on as null.
    return std::make_unique<Search_strategy_impl>(
        find_character_table(tables, "default"), find_character_table(tables, "scoring"), 0.0);
}

} // namespace Vexa_runtimecore::Geocoding
