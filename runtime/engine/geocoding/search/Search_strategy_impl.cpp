/*
 * Turns a default table, a scoring table and a level into lookup tables, then answers from them
 * what a dictionary search may do at a query position and what an edit costs. A change of level
 * builds a fresh set in a fixed order: classes from rules or phonetic rows, sorting, costs, then
 * the dictionary of multi-character left sides. The query methods only read the current set.
 * Membership tests are binary searches, so the strings they read are sorted while the set is
 * built.
 */
#include "geocoding/search/Search_strategy_impl.h"

#include "geocoding/common/text_fold.h"
#include "geocoding/search/Dictionary.h"
#include "geocoding/search/Exact_search_strategy.h"
#include "geocoding/search/Match_browser_vector.h"
#include "geocoding/search/Substitutions_strategy.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

namespace {

// The phonetic letter classes used without a "default" table: each row adds
// its class to every key character.
struct Phonetic_row
{
    const char16_t* keys;
    const char16_t* characters;
};
// Classes are one-way: a query U accepts A, but a query A does not accept U. The strings need no
// order here, since set_level sorts the finished classes.
constexpr Phonetic_row phonetic_rows[] = {
    { u"AOao", u"AOaoÀÁÄÅÓÔÕÖØàáâãäåðòóôõöøĀāăĄąŐő" },
    { u"EIei", u"EIeiÈÉÍèéêëìíîïĒēĖėęěĪīĮįİıЁё" },
    { u"Uu", u"AIUaiuÀÁÄÅÍÚÜàáâãäåìíîïùúûüĀāăĄąĪīĮįİıŪūůűų" },
    { u"Yy", u"IYiyÍìíîïýÿĪīĮįİı" },
    { u"BFPVbfpv", u"BFPVbfpvß" },
    { u"Cc", u"CGKScgksÇçĆćČčğĢģĶķŚśŞşŠš" },
    { u"Gg", u"CGJcgjÇçĆćČčğĢģ" },
    { u"Hh", u"Hhћ" },
    { u"Jj", u"GJgjğĢģ" },
    { u"Kk", u"CKckÇçĆćČčĶķ" },
    { u"Qq", u"Qq" },
    { u"Ss", u"CScsÇçĆćČčŚśŞşŠš" },
    { u"Xx", u"Xx" },
    { u"Zz", u"ZzŹźŻżŽž" },
    { u"DTdt", u"DTdtĎďĐđŢţŤť" },
    { u"Ll", u"1LlĻļĽľŁł" },
    { u"MNmn", u"MNmnÑñńŅņŇň" },
    { u"Rr", u"RrŕŘř" },
    { u"Ww", u"Ww" },
};
constexpr char16_t phonetic_skippable[] = u" AOEIUYaoeiuy";

// Raising the level drops entries: a threshold of 0.5 applies at level 0.5 but not at 0.6.
bool applies(double level, double threshold)
{
    return level <= threshold;
}

bool contains(const std::u16string& sorted, char16_t c)
{
    return std::binary_search(sorted.begin(), sorted.end(), c);
}

// The characters of the list's entries that apply at the level.
std::u16string gather(const std::vector<Character_table::Group>& list, double level)
{
    std::u16string characters;
    for (const auto& group : list) {
        if (!applies(level, group.threshold))
            continue;
        characters += group.matched_characters();
    }
    sort_unique(characters);
    return characters;
}

// The space added to the text flushes the last token, and runs of separators give no empty ones:
// `ST, SAINT` gives ST and SAINT.
std::vector<std::u16string> split_tokens(const std::u16string& text)
{
    std::vector<std::u16string> tokens;
    std::u16string token;
    for (char16_t c : text + u' ') {
        if (c == u' ' || c == u',') {
            if (!token.empty())
                tokens.push_back(std::move(token));
            token.clear();
        } else {
            token += c;
        }
    }
    return tokens;
}

// Keeps one entry per left side. With ST to STREET already there, a later ST to SAINT extends that
// entry, whose rights become SAINT, STREET.
void add_substitutions(std::vector<Search_strategy_impl::Substitution>& substitutions,
    const std::vector<std::u16string>& lefts, const std::vector<std::u16string>& rights)
{
    for (const auto& left : lefts) {
        auto entry = std::find_if(substitutions.begin(), substitutions.end(),
            [&](const Search_strategy_impl::Substitution& s) { return s.left == left; });
        if (entry == substitutions.end()) {
            substitutions.push_back({ left, rights });
            continue;
        }
        entry->rights.insert(entry->rights.end(), rights.begin(), rights.end());
        std::sort(entry->rights.begin(), entry->rights.end());
        entry->rights.erase(std::unique(entry->rights.begin(), entry->rights.end()), entry->rights.end());
    }
}

// Appends without restoring order in the class, so the classes must be sorted once all rules are
// in. Removing repeats from `from` keeps `t` from being appended twice to one class.
void add_class_rule(Character_classes& classes, const std::u16string& from, const std::u16string& to)
{
    std::u16string f = from;
    std::u16string t = to;
    sort_unique(f);
    sort_unique(t);
    for (char16_t c : f)
        classes[c].characters += t;
}

} // namespace

Search_strategy_impl::Search_strategy_impl(
    const Character_table* default_table, const Character_table* scoring_table, double level)
    : tables_(std::make_unique<Tables>())
{
    if (default_table) {
        default_table_ = *default_table;
        has_default_ = true;
    }
    if (scoring_table) {
        scoring_table_ = *scoring_table;
        has_scoring_ = true;
    }
    set_level(level, nullptr);
}

// Defined here because deleting the tables needs the complete Substitutions_strategy, which the
// header only declares.
Search_strategy_impl::~Search_strategy_impl() = default;

void Search_strategy_impl::set_level(double level, bool* changed)
{
    if (changed)
        *changed = level != level_;
    // `level_` starts at -1.0, so the constructor's default level of 0.0 counts as a change and
    // builds the first tables.
    if (level == level_)
        return;
    auto tables = std::make_unique<Tables>();
    if (has_default_) {
        build_default(*tables, level);
    } else {
        for (const auto& row : phonetic_rows)
            for (const char16_t* key = row.keys; *key; ++key)
                tables->classes[*key].characters += row.characters;
        // The space has no phonetic row, so this creates its entry with no characters; class_with
        // later adds the character's own forms. Allowances stay empty on this path, so no errors
        // are allowed at any position.
        for (const char16_t* c = phonetic_skippable; *c; ++c)
            tables->classes[*c].skippable = true;
    }
    // Must follow the last rule and precede any query: insert_sorted finds its place by binary
    // search and would misplace characters in an unsorted class.
    for (auto& entry : tables->classes)
        sort_unique(entry.second.characters);
    if (has_scoring_)
        build_costs(*tables, level);
    build_substitution_dictionary(*tables);
    // Only a pointer move and an assignment remain, and neither throws, so tables and level change
    // together.
    tables_ = std::move(tables);
    level_ = level;
}

void Search_strategy_impl::build_default(Tables& tables, double level) const
{
    tables.neighbour_chars = gather(default_table_.list_b, level);
    tables.end_chars = gather(default_table_.list_c, level);

    // The lowest threshold that still applies wins, the earlier on a tie. At level 0.3, thresholds
    // 0.2, 0.5 and 0.8 give the 0.5 entry.
    const Character_table::Allowance* chosen = nullptr;
    for (const auto& allowance : default_table_.allowances)
        if (applies(level, allowance.threshold) && (!chosen || allowance.threshold < chosen->threshold))
            chosen = &allowance;
    if (chosen)
        tables.allowances = chosen->errors;
    else if (!default_table_.allowances.empty())
        tables.allowances.assign(std::begin(built_in_allowances), std::end(built_in_allowances));
    // Counts the leading positions that allow no error; the built-in list, starting 0, 1, gives 1.
    // Those positions match by case forms only.
    while (tables.exact_prefix < tables.allowances.size() && tables.allowances[tables.exact_prefix] == 0)
        ++tables.exact_prefix;

    for (char16_t c : gather(default_table_.list_a, level))
        tables.classes[c].skippable = true;

    for (const auto& rule : default_table_.rules) {
        if (!applies(level, rule.threshold))
            continue;
        const bool one_to_one = rule.from.size() == 1 && rule.to.size() == 1;
        if (rule.kind == 2 || (rule.kind == 1 && one_to_one)) {
            add_class_rule(tables.classes, rule.from, rule.to);
            if (rule.bidirectional)
                add_class_rule(tables.classes, rule.to, rule.from);
        } else if (rule.kind == 1) {
            const auto lefts = split_tokens(rule.from);
            const auto rights = split_tokens(rule.to);
            add_substitutions(tables.substitutions, lefts, rights);
            if (rule.bidirectional)
                add_substitutions(tables.substitutions, rights, lefts);
        } else {
            throw std::invalid_argument("Unsupported transition type");
        }
    }
}

void Search_strategy_impl::build_costs(Tables& tables, double level) const
{
    for (const auto& rule : scoring_table_.rules)
        for (char16_t a : rule.from)
            for (char16_t b : rule.to) {
                // Equal characters are skipped because substitution_cost answers them before its
                // lookup. A rule from AE to EI thus stores A-E, A-I and E-I; a later rule for the
                // same pair overwrites the cost.
                if (a == b)
                    continue;
                tables.substitution_costs[{ a, b }] = rule.weight;
                if (rule.bidirectional)
                    tables.substitution_costs[{ b, a }] = rule.weight;
            }
    const auto costs_of
        = [level](const std::vector<Character_table::Group>& list, std::unordered_map<char16_t, double>& costs) {
              for (const auto& group : list) {
                  if (!applies(level, group.threshold))
                      continue;
                  for (char16_t c : gather({ group }, level))
                      costs[c] = group.weight;
              }
          };
    costs_of(scoring_table_.list_a, tables.indel_costs);
    costs_of(scoring_table_.list_b, tables.doubled_costs);
}

void Search_strategy_impl::build_substitution_dictionary(Tables& tables)
{
    if (tables.substitutions.empty())
        return;
    // `order` maps a place in the sorted left sides back to its substitution. For ST, AVE it is 1,
    // 0, so dictionary id 0 (AVE) leads to substitution 1. The dictionary must be built from the
    // same order, or matches would yield another entry's rights.
    std::vector<std::uint32_t> order(tables.substitutions.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
        [&](std::uint32_t a, std::uint32_t b) { return tables.substitutions[a].left < tables.substitutions[b].left; });
    std::vector<std::u16string> lefts;
    for (auto index : order) {
        // Left sides are words of a rule, never empty.
        const std::u16string& left = tables.substitutions[index].left;
        tables.substitution_first_units += left.front();
        lefts.push_back(left);
    }
    sort_unique(tables.substitution_first_units);
    tables.substitution_ids = std::move(order);
    tables.substitution_dictionary = build_dictionary(lefts);
    tables.substitutions_strategy = std::make_unique<Substitutions_strategy>(tables.classes, tables.end_chars);
}

void Search_strategy_impl::transitions(std::u16string_view key, std::uint32_t pos, Transition_set& out)
{
    if (pos >= key.size())
        throw std::out_of_range("Key position is out of range");
    out.clear();
    const Tables& tables = *tables_;
    const char16_t c = key[pos];
    const char16_t up = to_upper_unit(c);
    const std::u16string basic = case_forms(c);
    // Spelling classes, skips and inserts start after the exact prefix. An extra character is
    // never allowed before the first character of a word.
    if (pos >= tables.exact_prefix) {
        if (pos > 0 && key[pos - 1] != u' ')
            out.may_insert = true;
        out.characters = class_with(tables.classes, c, basic);
        const auto found = tables.classes.find(c);
        out.may_skip = found != tables.classes.end() && found->second.skippable;
    } else {
        out.characters = basic;
    }
    // Starts one position later than the classes, so that the previous character, too, lies
    // outside the exact prefix.
    if (pos > 0 && pos > tables.exact_prefix) {
        if (key[pos - 1] == u' ')
            out.may_skip = false;
        // The key's end is the end of the text: nothing past it is read.
        const char16_t next = pos + 1 < key.size() ? key[pos + 1] : 0;
        // At a word's end the end characters alone decide, replacing both the class's skip flag
        // and the ban on skipping a word's first character.
        if (next == u' ' || next == 0)
            out.may_skip = contains(tables.end_chars, c);
        const char16_t previous = key[pos - 1];
        // The set is sorted already: a large class is not sorted again.
        if (contains(tables.neighbour_chars, previous)) {
            insert_sorted(out.characters, std::u16string { to_lower_unit(previous), to_upper_unit(previous) });
            // Runs after the word-end rule, so the second L of HILL may be skipped even if L is no
            // end character, provided it is a neighbour character.
            if (to_upper_unit(previous) == up)
                out.may_skip = true;
        }
        if (next != 0 && contains(tables.neighbour_chars, next)) {
            insert_sorted(out.characters, std::u16string { to_lower_unit(next), to_upper_unit(next) });
        }
    }
    if (tables.substitution_dictionary
        && (contains(tables.substitution_first_units, to_lower_unit(c)) || contains(tables.substitution_first_units, up))) {
        std::shared_ptr<Match_browser_vector> found;
        // The searched text starts at `pos`, so a match's end position is also the number of query
        // characters replaced: ST to SAINT at the start of ST JOHN gives SAINT with length 2.
        if (tables.substitution_dictionary->find(
                key.substr(pos), nullptr, true, *tables.substitutions_strategy, false, found)) {
            for (const auto& match : found->items()) {
                match.results->reset();
                Search_result_item item;
                while (match.results->next(item))
                    for (const auto& right : tables.substitutions[tables.substitution_ids[item.id]].rights)
                        out.substitutions.push_back({ right, match.end_position });
            }
        }
    }
    // Comes last to override every rule above; classes, neighbour letters and substitutions remain
    // in force.
    if (!edits_enabled_) {
        out.may_skip = false;
        out.may_insert = false;
    }
}

std::uint32_t Search_strategy_impl::allowed_errors(std::uint32_t position) const
{
    const auto& allowances = tables_->allowances;
    if (allowances.empty())
        return 0;
    // Positions past the list keep its last value: with the built-in list, position 5 allows 2
    // errors and position 25 allows 5.
    return position < allowances.size() ? allowances[position] : allowances.back();
}

double Search_strategy_impl::substitution_cost(char16_t query, char16_t dictionary) const
{
    // Tested before equality, so without a scoring table even equal characters cost 1.0. With one,
    // the pair is directional: a one-way rule from A to E prices query A against dictionary E
    // only.
    if (!has_scoring_)
        return 1.0;
    if (query == dictionary)
        return 0.0;
    const auto found = tables_->substitution_costs.find({ query, dictionary });
    return found == tables_->substitution_costs.end() ? 1.0 : found->second;
}

double Search_strategy_impl::indel_cost(char16_t c) const
{
    if (!has_scoring_)
        return 1.0;
    const auto found = tables_->indel_costs.find(c);
    return found == tables_->indel_costs.end() ? 1.0 : found->second;
}

double Search_strategy_impl::doubled_letter_cost(char16_t c) const
{
    if (!has_scoring_)
        return 1.0;
    const auto found = tables_->doubled_costs.find(c);
    return found == tables_->doubled_costs.end() ? 1.0 : found->second;
}

} // namespace Vexa_runtimecore::Geocoding
