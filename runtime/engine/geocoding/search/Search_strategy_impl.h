#pragma once

#include "geocoding/search/Character_table.h"
#include "geocoding/search/Search_strategy.h"
#include "geocoding/search/character_classes.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Dictionary;
class Substitutions_strategy;

// The configurable strategy of a locator: spelling classes, skippable,
// neighbour and end characters, error allowances and multi-character
// substitutions from a "default" table (or built-in phonetic classes
// without one), edit costs from a "scoring" table.
class Search_strategy_impl : public Search_strategy
{
public:
    // The errors allowed by position when the default table has allowances
    // but none applies at the level.
    static constexpr std::uint32_t built_in_allowances[]
        = { 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5 };

    // Either table may be absent; the tables are copied. Builds at `level`.
    Search_strategy_impl(
        const Character_table* default_table, const Character_table* scoring_table, double level = 0.0);
    ~Search_strategy_impl() override;

    void transitions(std::u16string_view key, std::uint32_t position, Transition_set& out) override;
    std::uint32_t allowed_errors(std::uint32_t position) const override;
    const std::u16string& end_characters() const override { return tables_->end_chars; }
    double substitution_cost(char16_t query, char16_t dictionary) const override;
    double indel_cost(char16_t c) const override;
    double doubled_letter_cost(char16_t c) const override;
    void set_edits_enabled(bool enabled) override { edits_enabled_ = enabled; }
    // Rebuilds the tables for a new level. A failure (std::invalid_argument
    // "Unsupported transition type") leaves tables and level as they were.
    void set_level(double level, bool* changed) override;

    double level() const override { return level_; }
    bool edits_enabled() const override { return edits_enabled_; }
    std::uint32_t exact_prefix() const { return tables_->exact_prefix; }
    const std::vector<std::uint32_t>& allowances() const { return tables_->allowances; }
    const Character_classes& classes() const { return tables_->classes; }
    const std::u16string& neighbour_characters() const { return tables_->neighbour_chars; }

    struct Substitution
    {
        std::u16string left;
        std::vector<std::u16string> rights;
    };
    const std::vector<Substitution>& substitutions() const { return tables_->substitutions; }

private:
    struct Char_pair_hash
    {
        std::size_t operator()(std::pair<char16_t, char16_t> p) const { return p.first * 65537u + p.second; }
    };
    // Everything set_level rebuilds, built aside and swapped in on success.
    struct Tables
    {
        Character_classes classes;
        std::vector<std::uint32_t> allowances;
        std::uint32_t exact_prefix = 0;
        std::u16string neighbour_chars;
        std::u16string end_chars;
        std::vector<Substitution> substitutions;
        std::unordered_map<std::pair<char16_t, char16_t>, double, Char_pair_hash> substitution_costs;
        std::unordered_map<char16_t, double> indel_costs;
        std::unordered_map<char16_t, double> doubled_costs;
        std::shared_ptr<Dictionary> substitution_dictionary;
        // The first units of the substitutions' left sides, sorted: the
        // substitutions strategy matches a first unit by case only, so a
        // query unit whose case forms are not here matches no left side and
        // needs no dictionary search.
        std::u16string substitution_first_units;
        std::vector<std::uint32_t> substitution_ids;
        std::unique_ptr<Substitutions_strategy> substitutions_strategy;
    };
    void build_default(Tables& tables, double level) const;
    void build_costs(Tables& tables, double level) const;
    static void build_substitution_dictionary(Tables& tables);

    double level_ = -1.0;
    Character_table default_table_;
    bool has_default_ = false;
    Character_table scoring_table_;
    bool has_scoring_ = false;
    bool edits_enabled_ = true;
    // On the heap, so that the substitutions strategy's reference to the
    // classes stays valid however the strategy is moved.
    std::unique_ptr<Tables> tables_;
};

} // namespace Vexa_runtimecore::Geocoding
