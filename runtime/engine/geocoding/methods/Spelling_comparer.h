#pragma once

#include "geocoding/methods/Score_cache.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Charset;

// How similar two upper-case texts are, forgiving the slips a character table
// describes: a weighted edit distance on a 100-per-edit scale (1.0 for equal
// texts), wrapped in rewriting by pattern rules, with an optional integer
// mode and a cache of the latest 100 scored pairs. One caller at a time.
class Spelling_comparer
{
public:
    // The rewriting stops deepening past this many nested rewrites, and a
    // comparison applies at most this many rewrites in all, so a text with
    // many occurrences of many rules ends in bounded time.
    static constexpr int max_rewrite_depth = 16;
    static constexpr int max_rewrites = 4096;

    Spelling_comparer();
    ~Spelling_comparer();

    void reset();
    void add_character_weights(std::u16string_view characters, double weight);
    void set_doubling_charset(std::u16string_view characters, double weight);
    void add_character_mapping(char16_t source, std::u16string_view targets, double weight);
    // std::invalid_argument "Invalid parameters" for an empty pattern, which
    // would match everywhere without end.
    void add_pattern_rule(std::u16string_view pattern, std::u16string_view replacement, double weight);
    void set_integer_mode(bool on) { integer_mode_ = on; }

    // A non-zero mask flag marks a character of the first text where no
    // pattern rule applies; a masked comparison neither reads nor fills the
    // cache, whose key has no mask.
    double compare(std::u16string_view first, std::u16string_view second, const std::uint8_t* mask = nullptr,
        std::size_t mask_length = 0);

    const Score_cache& cache() const { return cache_; }

private:
    struct Character_mapping
    {
        char16_t source;
        std::u16string targets;
        double weight;
    };
    struct Character_weight
    {
        char16_t character;
        double weight;
    };
    struct Pattern_rule
    {
        std::u16string pattern;
        std::vector<std::u16string> replacements;
        double weight;
        bool absent = false;
    };
    // Per-position costs of one side of a comparison, as doubles or as
    // whole multiples of 1 / cost_scale_.
    template <typename Cost>
    struct Side_table
    {
        std::vector<Cost> omission;
        // The cost to omit the character where it meets itself: its doubling
        // cost when it repeats a neighbour, else its omission cost.
        std::vector<Cost> same;
    };
    using Side_costs = Side_table<double>;
    using Side_units = Side_table<std::int64_t>;
    // The rows of a distance table, reused across comparisons: the row above
    // and the one being filled.
    template <typename Cost>
    struct Distance_rows
    {
        std::vector<Cost> above;
        std::vector<Cost> current;
    };

    void rebuild_costs();
    double edit_similarity(std::u16string_view a, std::u16string_view b);
    double rewrite_similarity(std::u16string_view a, std::u16string_view b, std::size_t start, const std::uint8_t* mask,
        std::size_t mask_length, std::size_t mask_offset, int depth);
    // The weighted distance of the two texts, rows over the first: with
    // swapped set the rows are the second text of the comparison.
    double edit_distance_by_rows(std::u16string_view rows, std::u16string_view columns, bool swapped);
    // The same distance without mappings in whole units, when the costs
    // allow it.
    double unit_distance_by_rows(std::u16string_view rows, std::u16string_view columns, bool swapped);
    // Each cost times the scale: 1 for doubles, cost_scale_ for units.
    template <typename Cost>
    void fill_side_costs(std::u16string_view text, Side_table<Cost>& costs, double scale) const;
    void choose_cost_scale();

    double base_weight_ = 1.0;
    std::vector<Character_mapping> mappings_;
    std::vector<Character_weight> character_weights_;
    std::shared_ptr<Charset> doubling_set_;
    double doubling_weight_ = 0.0;
    std::unordered_map<char16_t, std::unordered_map<char16_t, double>> substitution_costs_;
    std::unordered_map<char16_t, double> omission_costs_;
    // The omission cost of each unit below 256 (the usual letters), read
    // without hashing; built with the costs.
    std::array<double, 256> low_omission_costs_ {};
    std::array<double, 256> low_doubled_costs_ {};
    double default_substitution_cost_ = 100.0;
    double doubling_cost_ = 0.0;
    bool costs_stale_ = true;
    std::vector<Pattern_rule> pattern_rules_;
    double unit_cost_ = 100.0;
    bool integer_mode_ = false;
    bool any_substitution_ = false;
    // A power of two that makes every cost without mappings a whole number
    // small enough that no sum of a comparison leaves the doubles' exact
    // integers, or 0 when there is none: sums of such costs are exact in
    // doubles too, so the whole-unit table gives the same distance, in one
    // cycle a cell in place of a floating-point chain.
    double cost_scale_ = 0.0;
    static constexpr std::size_t max_unit_length = std::size_t { 1 } << 22;
    Distance_rows<double> rows_;
    Distance_rows<std::int64_t> unit_rows_;
    Score_cache cache_;
    int rewrites_left_ = 0;
    Side_costs first_costs_;
    Side_costs second_costs_;
    Side_units first_units_;
    Side_units second_units_;
    std::vector<const std::unordered_map<char16_t, double>*> substitution_rows_;
};

} // namespace Vexa_runtimecore::Geocoding
