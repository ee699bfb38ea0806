/*
 * Scores how alike two texts are, with 1.0 for equal ones, as one minus a weighted edit distance
 * divided by a scale that grows with the longer text. compare answers from the cache if it can,
 * else compares integers in integer mode or calls rewrite_similarity, which applies pattern rules
 * to the first text and has edit_similarity score each version. The weight setters only collect
 * values and mark the costs stale; the next text comparison has rebuild_costs turn them into
 * tables. Buffers, rule flags and the rewrite budget are members, so one object serves one
 * comparison at a time.
 */
#include "geocoding/methods/Spelling_comparer.h"

#include "geocoding/common/Charset.h"
#include "geocoding/common/text_fold.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {
namespace {

// After optional white space and sign, base-10 digits whose value fits a
// signed 32-bit integer; what follows them is ignored.
bool leading_integer(std::u16string_view text, std::int64_t& value)
{
    std::size_t i = 0;
    while (i < text.size() && is_space_unit(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    const std::size_t first_digit = i;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - u'0');
        // Stopping here keeps the 64-bit product from overflowing on long digit runs. The bound is
        // one above the largest int32 so that -2147483648 can still be read.
        if (magnitude > std::int64_t { std::numeric_limits<std::int32_t>::max() } + 1)
            return false;
    }
    // A lone sign or a text without leading digits is no integer.
    if (i == first_digit)
        return false;
    value = negative ? -magnitude : magnitude;
    // Refuses 2147483648 without a minus sign, which the loop lets through.
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

} // namespace

Spelling_comparer::Spelling_comparer() = default;
Spelling_comparer::~Spelling_comparer() = default;

void Spelling_comparer::reset()
{
    // The two cost maps must be emptied here, since rebuild_costs only adds to them. The cached
    // scores were made with the old weights, so they go as well.
    mappings_.clear();
    character_weights_.clear();
    substitution_costs_.clear();
    omission_costs_.clear();
    pattern_rules_.clear();
    cache_.clear();
    doubling_set_.reset();
    doubling_weight_ = 0.0;
    integer_mode_ = false;
    // The low-unit tables and the cost scale still hold old values; this flag has them refilled
    // before they are read again.
    costs_stale_ = true;
}

void Spelling_comparer::add_character_weights(std::u16string_view characters, double weight)
{
    for (char16_t c : characters)
        character_weights_.push_back({ c, weight });
    costs_stale_ = true;
}

void Spelling_comparer::set_doubling_charset(std::u16string_view characters, double weight)
{
    doubling_set_ = std::make_shared<Charset>(characters, true);
    doubling_weight_ = weight;
    costs_stale_ = true;
}

void Spelling_comparer::add_character_mapping(char16_t source, std::u16string_view targets, double weight)
{
    // A mapping has a direction: the source is a character of the first text, the targets are
    // characters of the second.
    mappings_.push_back({ source, std::u16string(targets), weight });
    costs_stale_ = true;
}

void Spelling_comparer::add_pattern_rule(std::u16string_view pattern, std::u16string_view replacement, double weight)
{
    // An empty pattern would match at any position, so each rewrite would only insert text.
    if (pattern.empty())
        throw std::invalid_argument("Invalid parameters");
    for (Pattern_rule& rule : pattern_rules_) {
        // A further replacement for a known pattern joins its rule, which keeps the weight it was
        // first given.
        if (equal_ignoring_case(rule.pattern, pattern)) {
            rule.replacements.emplace_back(replacement);
            return;
        }
    }
    pattern_rules_.push_back({ std::u16string(pattern), { std::u16string(replacement) }, weight, false });
}

void Spelling_comparer::rebuild_costs()
{
    // The largest of the base, mapping and character weights becomes the divisor, so none of their
    // costs exceeds unit_cost_. With weights 1, 2 and 4 and a unit cost of 1, the costs are 0.25,
    // 0.5 and 1. The doubling weight is divided by this scale but does not raise it.
    double scale = base_weight_;
    for (const auto& mapping : mappings_)
        scale = std::max(scale, mapping.weight);
    for (const auto& entry : character_weights_)
        scale = std::max(scale, entry.weight);
    default_substitution_cost_ = base_weight_ * unit_cost_ / scale;
    for (const auto& mapping : mappings_) {
        // When two mappings name the same source and target, the later one sets the cost.
        for (char16_t target : mapping.targets)
            substitution_costs_[mapping.source][target]
                = target == mapping.source ? 0.0 : mapping.weight * unit_cost_ / scale;
    }
    for (const auto& entry : character_weights_)
        omission_costs_[entry.character] = entry.weight * unit_cost_ / scale;
    doubling_cost_ = doubling_weight_ * unit_cost_ / scale;
    // The lowest character codes get their costs by plain index, which spares the map and charset
    // lookups for them in fill_side_costs. A character without a weight of its own costs one full
    // unit to omit.
    for (std::size_t unit = 0; unit < low_omission_costs_.size(); ++unit) {
        const auto cost = omission_costs_.find(static_cast<char16_t>(unit));
        low_omission_costs_[unit] = cost == omission_costs_.end() ? unit_cost_ : cost->second;
        low_doubled_costs_[unit] = doubling_set_ && doubling_set_->contains(static_cast<char16_t>(unit))
            ? doubling_cost_
            : default_substitution_cost_ / 2.0;
    }
    any_substitution_ = !substitution_costs_.empty();
    // Needs the omission, substitution and doubling costs computed above, so it comes after them.
    choose_cost_scale();
    costs_stale_ = false;
}

template <typename Cost>
void Spelling_comparer::fill_side_costs(std::u16string_view text, Side_table<Cost>& costs, double scale) const
{
    const std::size_t n = text.size();
    costs.omission.resize(n);
    costs.same.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = text[i];
        double omission = unit_cost_;
        double doubled = default_substitution_cost_ / 2.0;
        // Both branches must give the same cost for the same character; the tables are only a
        // shortcut to the maps.
        if (c < low_omission_costs_.size()) {
            omission = low_omission_costs_[c];
            doubled = low_doubled_costs_[c];
        } else {
            const auto found = omission_costs_.find(c);
            if (found != omission_costs_.end())
                omission = found->second;
            if (doubling_set_ && doubling_set_->contains(c))
                doubled = doubling_cost_;
        }
        // A character that meets itself and repeats a neighbour costs its
        // doubling cost to omit or insert, else its omission cost.
        const bool repeats = (i > 0 && text[i - 1] == c) || (i + 1 < n && text[i + 1] == c);
        // The scale is 1.0 for the double tables. For the integer tables it is cost_scale_, under
        // which these costs are whole numbers, so the cast drops nothing.
        costs.omission[i] = static_cast<Cost>(omission * scale);
        costs.same[i] = static_cast<Cost>((repeats ? doubled : omission) * scale);
    }
}

void Spelling_comparer::choose_cost_scale()
{
    // Holds each cost that a comparison without mappings can add up. A new kind of cost must be
    // listed here too, or the cast to integer units could cut it off.
    std::vector<double> costs { unit_cost_, default_substitution_cost_, default_substitution_cost_ / 2.0, doubling_cost_ };
    for (const auto& entry : omission_costs_)
        costs.push_back(entry.second);
    // Below 2^31 a cost, and comparisons shorter than max_unit_length, keep
    // every sum under 2^53.
    constexpr double max_unit = 2147483648.0;
    // Zero means that no scale fits, and edit_similarity then stays with doubles.
    cost_scale_ = 0.0;
    // Takes the smallest power of two that makes all the costs whole: 1, 0.25 and 0.125 give 8. A
    // cost such as 0.1 is whole under none of them.
    for (int power = 0; power <= 16; ++power) {
        const double scale = std::ldexp(1.0, power);
        const bool whole = std::all_of(costs.begin(), costs.end(), [scale](double cost) {
            const double units = cost * scale;
            // Multiplying by a power of two is exact in a double, so the comparison with floor
            // needs no tolerance.
            return units >= 0.0 && units < max_unit && units == std::floor(units);
        });
        if (whole) {
            cost_scale_ = scale;
            return;
        }
    }
}

double Spelling_comparer::edit_similarity(std::u16string_view a, std::u16string_view b)
{
    const std::size_t n = a.size();
    const std::size_t m = b.size();
    // Two empty texts have nothing to edit, so they count as equal.
    if (n == 0 && m == 0)
        return 1.0;
    // The added one keeps texts with nothing in common above 0. With a unit cost of 1 and a
    // substitution cost of 0.25, "cat" against "cut" has distance 0.25 and scale 4, which gives
    // 0.9375.
    const double scale = static_cast<double>(std::max(n, m) + 1) * unit_cost_;
    // The table is walked a row at a time over the longer text, keeping two
    // rows as wide as the shorter one: one comparison of a long text holds
    // memory in proportion to the short one, never to the square of the long.
    if (!any_substitution_ && cost_scale_ != 0.0 && n + m < max_unit_length) {
        fill_side_costs(a, first_units_, cost_scale_);
        fill_side_costs(b, second_units_, cost_scale_);
        // The longer text goes into the rows. The last argument says that the texts changed
        // places, so that each still gets its own costs.
        return n >= m ? 1.0 - unit_distance_by_rows(a, b, false) / scale
                      : 1.0 - unit_distance_by_rows(b, a, true) / scale;
    }
    fill_side_costs(a, first_costs_, 1.0);
    fill_side_costs(b, second_costs_, 1.0);
    // One entry for each character of the first text, null where it has no mapping. The pointers
    // lead into substitution_costs_, which must not change before the distance is done.
    substitution_rows_.assign(n, nullptr);
    if (any_substitution_) {
        for (std::size_t i = 0; i < n; ++i) {
            const auto row = substitution_costs_.find(a[i]);
            substitution_rows_[i] = row == substitution_costs_.end() ? nullptr : &row->second;
        }
    }
    return n >= m ? 1.0 - edit_distance_by_rows(a, b, false) / scale
                  : 1.0 - edit_distance_by_rows(b, a, true) / scale;
}

namespace {

// One cell of a row without mappings, from the cells above and above left,
// the cell on its left and the characters' costs, chosen without branching;
// the cell on the left last, so that the chain from cell to cell is one
// addition and one comparison.
template <typename Cost>
inline Cost plain_cell(Cost above, Cost above_left, Cost left, bool same, Cost down, Cost down_same, Cost across,
    Cost across_same, Cost substitution)
{
    // A character that equals its counterpart uses its "same" cost even when it is omitted, which
    // makes a repeated letter cheaper or dearer to drop than a single one.
    const Cost up = above + (same ? down_same : down);
    const Cost diagonal = above_left + (same ? Cost {} : substitution);
    return std::min(std::min(up, diagonal), left + (same ? across_same : across));
}

// The distance of two texts without mappings, in rows over the first, two
// rows in step with the second a column behind: each row's chain of cells
// runs beside the other's, and the second reads the first's cells from
// registers, so only the second is stored.
template <typename Cost>
Cost plain_distance(std::u16string_view rows, std::u16string_view columns, const Cost* down_costs,
    const Cost* down_same_costs, const std::vector<Cost>& across_costs, const std::vector<Cost>& across_same_costs,
    Cost unit, Cost substitution, std::vector<Cost>& above_row, std::vector<Cost>& current_row)
{
    const std::size_t width = columns.size();
    above_row.resize(width + 1);
    current_row.resize(width + 1);
    // Row 0: reaching column j from an empty text takes j insertions at the plain unit cost.
    for (std::size_t j = 0; j <= width; ++j)
        above_row[j] = unit * static_cast<Cost>(j);
    const Cost* across = across_costs.data();
    const Cost* across_same = across_same_costs.data();
    std::size_t i = 1;
    // Takes rows in pairs while two are left. The pair reads columns[0] and up[1] straight away,
    // so an empty column text must skip this loop.
    for (; width > 0 && i + 1 <= rows.size(); i += 2) {
        const char16_t ra = rows[i - 1], rb = rows[i];
        const Cost da = down_costs[i - 1], da_same = down_same_costs[i - 1];
        const Cost db = down_costs[i], db_same = down_same_costs[i];
        const Cost* up = above_row.data();
        Cost* b = current_row.data();
        // The first row's cells j - 1 and j - 2, the second's j - 1.
        Cost a_before = unit * static_cast<Cost>(i);
        Cost a_left = plain_cell(up[1], up[0], a_before, ra == columns[0], da, da_same, across[0], across_same[0],
            substitution);
        // Column 0 of the second row, where all i + 1 row characters so far are omitted.
        Cost b_left = b[0] = unit * static_cast<Cost>(i + 1);
        Cost up_left = up[1];
        // At step j the first row computes cell j and the second row cell j - 1, which needs the
        // first row's cells j - 1 and j - 2. Those are still in a_left and a_before, so they must
        // be shifted only after both cells are done.
        for (std::size_t j = 2; j <= width; ++j) {
            const Cost up_here = up[j];
            const Cost a_next = plain_cell(up_here, up_left, a_left, ra == columns[j - 1], da, da_same, across[j - 1],
                across_same[j - 1], substitution);
            b_left = b[j - 1] = plain_cell(a_left, a_before, b_left, rb == columns[j - 2], db, db_same,
                across[j - 2], across_same[j - 2], substitution);
            up_left = up_here;
            a_before = a_left;
            a_left = a_next;
        }
        // The second row runs one column behind, so its last cell is left over after the loop.
        // With a width of 1 it is the only cell besides the border.
        b[width] = plain_cell(a_left, a_before, b_left, rb == columns[width - 1], db, db_same, across[width - 1],
            across_same[width - 1], substitution);
        // The second row of the pair becomes the row above for the next pair; the first was never
        // stored.
        above_row.swap(current_row);
    }
    // Handles the last row when their number is odd, and all rows when the column text is empty,
    // where only the border cell is written.
    for (; i <= rows.size(); ++i) {
        const char16_t rc = rows[i - 1];
        const Cost* up = above_row.data();
        Cost* row = current_row.data();
        Cost left = row[0] = unit * static_cast<Cost>(i);
        for (std::size_t j = 1; j <= width; ++j)
            left = row[j] = plain_cell(up[j], up[j - 1], left, rc == columns[j - 1], down_costs[i - 1],
                down_same_costs[i - 1], across[j - 1], across_same[j - 1], substitution);
        above_row.swap(current_row);
    }
    // The last swap put the finished row into above_row.
    return above_row[width];
}

} // namespace

double Spelling_comparer::unit_distance_by_rows(std::u16string_view rows, std::u16string_view columns, bool swapped)
{
    // The first-text tables belong to the rows unless the caller exchanged the texts.
    const Side_units& row_units = swapped ? second_units_ : first_units_;
    const Side_units& column_units = swapped ? first_units_ : second_units_;
    // choose_cost_scale made sure that these products are whole, so the cast is exact.
    const auto units = [this](double cost) { return static_cast<std::int64_t>(cost * cost_scale_); };
    const std::int64_t distance = plain_distance(rows, columns, row_units.omission.data(), row_units.same.data(),
        column_units.omission, column_units.same, units(unit_cost_), units(default_substitution_cost_),
        unit_rows_.above, unit_rows_.current);
    // Dividing by a power of two brings the exact sum back to cost units without rounding.
    return static_cast<double>(distance) / cost_scale_;
}

double Spelling_comparer::edit_distance_by_rows(std::u16string_view rows, std::u16string_view columns, bool swapped)
{
    const std::size_t width = columns.size();
    // The omission costs of the row text are the costs of walking down, of
    // the column text the costs of walking right; the borders cost one plain
    // edit per character whatever the characters.
    const Side_costs& row_costs = swapped ? second_costs_ : first_costs_;
    const Side_costs& column_costs = swapped ? first_costs_ : second_costs_;
    // Reached when the costs have no whole-number scale or the texts are too long for the integer
    // form. The recurrence is the same, in doubles.
    if (!any_substitution_)
        return plain_distance(rows, columns, row_costs.omission.data(), row_costs.same.data(),
            column_costs.omission, column_costs.same, unit_cost_, default_substitution_cost_, rows_.above,
            rows_.current);
    const double* across = column_costs.omission.data();
    const double* across_same = column_costs.same.data();
    std::vector<double>& above = rows_.above;
    std::vector<double>& current = rows_.current;
    above.resize(width + 1);
    current.resize(width + 1);
    for (std::size_t j = 0; j <= width; ++j)
        above[j] = unit_cost_ * static_cast<double>(j);
    for (std::size_t i = 1; i <= rows.size(); ++i) {
        const char16_t ri = rows[i - 1];
        const double down = row_costs.omission[i - 1];
        const double down_same = row_costs.same[i - 1];
        const double* up_row = above.data();
        double* row = current.data();
        row[0] = unit_cost_ * static_cast<double>(i);
        // Substitutions map a character of the first text to one of the
        // second: the row character's mappings, or each column's.
        const auto* row_substitutions = swapped ? nullptr : substitution_rows_[i - 1];
        for (std::size_t j = 1; j <= width; ++j) {
            const char16_t cj = columns[j - 1];
            // Equal characters pass for free on the diagonal, without a look at the mappings.
            if (ri == cj) {
                row[j] = std::min({ up_row[j] + down_same, row[j - 1] + across_same[j - 1], up_row[j - 1] });
                continue;
            }
            // With exchanged texts the column holds the first text's character, so its mappings
            // are used and searched for the row's character. A mapping from c to k thus helps
            // "cat" against "kat" in either layout, but not "kat" against "cat".
            const auto* substitutions = swapped ? substitution_rows_[j - 1] : row_substitutions;
            double cost = default_substitution_cost_;
            if (substitutions) {
                const auto found = substitutions->find(swapped ? ri : cj);
                if (found != substitutions->end())
                    cost = found->second;
            }
            row[j] = std::min({ up_row[j] + down, row[j - 1] + across[j - 1], up_row[j - 1] + cost });
        }
        above.swap(current);
    }
    return above[width];
}

double Spelling_comparer::rewrite_similarity(std::u16string_view a, std::u16string_view b, std::size_t start,
    const std::uint8_t* mask, std::size_t mask_length, std::size_t mask_offset, int depth)
{
    // The score of the text as it stands is the floor; a rewrite can only raise it.
    double best = edit_similarity(a, b);
    if (best == 1.0 || depth >= max_rewrite_depth)
        return best;
    if (start == 0) {
        for (Pattern_rule& rule : pattern_rules_)
            rule.absent = false;
    }
    for (std::size_t r = 0; r < pattern_rules_.size(); ++r) {
        if (pattern_rules_[r].absent)
            continue;
        const std::size_t p = a.find(pattern_rules_[r].pattern, start);
        if (p == std::u16string_view::npos) {
            // Deeper calls search behind the replacement, where the text is still a tail of this
            // one. A pattern missing from the whole text is therefore missing there too, and the
            // flag saves the search. A search from a later start proves nothing about the whole.
            if (start == 0)
                pattern_rules_[r].absent = true;
            continue;
        }
        // The mask is laid out over the original first text, while p counts in the rewritten one;
        // mask_offset is the mask position that belongs to start.
        const std::size_t flag = mask_offset + (p - start);
        // Only the flag at the first character of the match is looked at. Positions beyond the
        // mask's end are free to rewrite.
        if (mask && flag < mask_length && mask[flag] != 0)
            continue;
        // Indexes, not references into the rule: the list never changes size while comparing.
        const std::size_t pattern_length = pattern_rules_[r].pattern.size();
        const double weight = pattern_rules_[r].weight;
        for (std::size_t k = 0; k < pattern_rules_[r].replacements.size(); ++k) {
            // The budget is shared by all depths of one comparison, so the work stays bounded
            // however many rules match. When it runs out, the best score found so far stands.
            if (rewrites_left_ <= 0)
                return best;
            --rewrites_left_;
            const std::u16string& replacement = pattern_rules_[r].replacements[k];
            std::u16string rewritten;
            // The match lies inside the text, so the subtraction cannot go below zero.
            rewritten.reserve(a.size() - pattern_length + replacement.size());
            rewritten.append(a.substr(0, p)).append(replacement).append(a.substr(p + pattern_length));
            // The search goes on behind the replacement, so inserted text is not rewritten again.
            // Replacing "ee" in "street" by "i" gives "strit" with start 4, while the mask
            // position moves to 5; both point at the last t.
            const double s = rewrite_similarity(
                rewritten, b, p + replacement.size(), mask, mask_length, mask ? flag + pattern_length : 0, depth + 1);
            // A rewrite costs its weight spread over the longer text: weight 0.5 with lengths 5
            // and 4 takes 0.1 off the score. Nested rewrites each take off their own share.
            const double candidate = s - weight / static_cast<double>(std::max(rewritten.size(), b.size()));
            if (candidate > best) {
                best = candidate;
                if (best == 1.0)
                    break;
            }
        }
    }
    return best;
}

double Spelling_comparer::compare(
    std::u16string_view first, std::u16string_view second, const std::uint8_t* mask, std::size_t mask_length)
{
    // Equal texts need neither the costs nor a place in the cache.
    if (first == second)
        return 1.0;
    // A masked score depends on the mask, which is not part of the cache key, so it is neither
    // looked up nor stored.
    const bool cached = mask == nullptr;
    const std::uint64_t key = cached ? Score_cache::pair_key(first, second) : 0;
    if (cached) {
        if (const auto score = cache_.find(key, first, second))
            return *score;
    }
    double score = 0.0;
    std::int64_t first_integer = 0;
    std::int64_t second_integer = 0;
    // Both texts must start with an integer, else they are compared as text. What follows the
    // digits does not count: "12A" and "012" score 1.0, "12" and "13" score 0.0.
    if (integer_mode_ && leading_integer(first, first_integer) && leading_integer(second, second_integer)) {
        score = first_integer == second_integer ? 1.0 : 0.0;
    } else {
        // The rebuild waits until a comparison needs the costs, so a series of setter calls pays
        // for it once.
        if (costs_stale_)
            rebuild_costs();
        // The budget is refilled here and not in rewrite_similarity, which calls itself and must
        // count down a single total.
        rewrites_left_ = max_rewrites;
        score = rewrite_similarity(first, second, 0, mask, mask_length, 0, 0);
    }
    // Reached only after the lookup above missed, so the pair is not yet in the cache.
    if (cached)
        cache_.store(key, first, second, score);
    return score;
}

} // namespace Vexa_runtimecore::Geocoding
