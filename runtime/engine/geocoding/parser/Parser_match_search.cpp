/*
 * Turns the rows of one named search into scored candidates. match_search draws field combinations
 * from the search context, reads the records of each, ties every record to the shared candidate
 * row and has score_candidate rate it against the parse tree. One tree walk, visit_scored_nodes,
 * serves both scoring and the weighing of dictionary hits beforehand; the two differ in the leaf
 * callback they pass. The request's side of each comparison is worked out once per node and kept
 * in comparisons_, while stop_ and best_score_ carry over from call to call.
 */
#include "geocoding/parser/Parser.h"

#include "geocoding/common/Candidate.h"
#include "geocoding/common/Charset.h"
#include "geocoding/common/Data_field.h"
#include "geocoding/common/Database_record.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/configuration/Orbique_configuration.h"
#include "geocoding/configuration/Symbol.h"
#include "geocoding/configuration/Text_variants.h"
#include "geocoding/data/Record_cursor.h"
#include "geocoding/data/Virtual_row_impl.h"
#include "geocoding/parser/Dictionary_symbol_match.h"
#include "geocoding/parser/Score_levels.h"
#include "geocoding/parser/Terminal_symbol_match.h"
#include "geocoding/parser/component_weights.h"
#include "geocoding/parser/search_extent.h"
#include "geocoding/search/Delayed_search_context.h"
#include "geocoding/search/Field_value_table.h"
#include "geometry/model/Envelope.h"

#include <algorithm>

namespace Vexa_runtimecore::Geocoding {

namespace {

// A search name as an element or a property names it: leading dots dropped.
std::string_view search_key(std::string_view name)
{
    while (!name.empty() && name.front() == '.')
        name.remove_prefix(1);
    return name;
}

// Only leading blanks go, so "  Main" gives "Main". A value of nothing but blanks gives an empty
// text, which compare_component scores 0 where the component has a matcher.
std::u16string reference_text(Data_field& field)
{
    std::u16string text;
    field.get_text(text);
    std::size_t blanks = 0;
    while (blanks < text.size() && is_space_unit(text[blanks]))
        ++blanks;
    return text.substr(blanks);
}

// The field's score expression over the text, or without one whether the
// two texts are the same but for case.
double field_score(Data_field& field, const std::u16string& text, const Variant& flags)
{
    double score = 0.0;
    if (field.get_number(&text, flags, score))
        return score;
    return equal_ignoring_case(reference_text(field), text) ? 1.0 : 0.0;
}

} // namespace

void Parser::match_search(Search_context_array::Search_record& search, bool second_mode)
{
    Search_context& context = *search.context;
    if (!context.prepare())
        return;
    // Second mode overrides best-only: no component weights are set, and candidates inside the
    // extent are appended whatever their score and without setting stop_.
    const bool best_mode = best_only_ && !second_mode;
    if (best_mode)
        weigh_components(context, search.name);
    const auto& value_table = configuration_->mapping_schema().value_table;
    Geometry::Envelope_2D extent;
    std::shared_ptr<Geometry::Geometry> filter;
    if (extent_) {
        extent_->query_envelope_2D(extent);
        // The filter narrows what the cursors yield, but does not settle the matter: each
        // candidate's kept shape is tested against the extent again after scoring.
        filter = std::make_shared<Geometry::Envelope>(search_filter_envelope(extent, geographic_));
    }
    Parser_results_array& list = *search.results;
    const auto max = std::size_t(properties_.max_candidates);
    // stop_ is a member that is not reset here, so once set it ends both loops and also keeps a
    // later call from fetching until it is cleared elsewhere.
    while (!stop_ && context.fetch_next()) {
        const std::shared_ptr<Record_cursor> cursor = context.results(filter);
        if (!cursor)
            continue;
        cursor->reset();
        std::shared_ptr<Database_record> record;
        while (!stop_ && cursor->next(record)) {
            auto candidate = std::make_shared<Candidate>();
            candidate->set_record(record);
            candidate->set_field_provider(candidate_row_);
            candidate->set_preparer(candidate_row_.get());
            // The row has to be bound before scoring: score_candidate is given no candidate, and
            // compare_component reads the reference values through candidate_row_.
            candidate->bind_preparer();
            const double score = score_candidate(search.name);
            candidate->unbind_preparer();
            candidate->set_score(score);
            best_score_ = std::max(best_score_, score);
            if (value_table)
                value_table->apply(record, *candidate);
            if (extent_ && !inside_search_extent(candidate->kept_shape(), extent, geographic_))
                continue;
            if (second_mode) {
                list.append(std::move(candidate));
                continue;
            }
            // Capacity is measured before the candidate goes in. With a maximum of 200, the 201st
            // is the first that can be refused for scoring below the best. A refused candidate
            // skips the stop test.
            if (!list.add(candidate, best_mode, list.size() >= max))
                continue;
            stop_ = list.has_enough(best_mode, score, properties_.max_perfect_candidates, max);
        }
    }
}

void Parser::weigh_components(Search_context& context, const std::string& search_name)
{
    std::vector<std::uint32_t> dictionaries;
    std::vector<double> hit_scores;
    std::uint32_t dictionary_id = 0;
    double hit_score = 0.0;
    // The number of hits gathered so far is also the index of the next one, so both vectors stay
    // in step and a position in them names the dictionary in the weights.
    while (context.component_hit(dictionaries.size(), dictionary_id, hit_score)) {
        dictionaries.push_back(dictionary_id);
        hit_scores.push_back(hit_score);
    }
    std::vector<Scored_node_weight> nodes;
    Score_levels levels;
    visit_scored_nodes(0, search_name, levels, [&](std::size_t node, double weight) {
        // A leaf whose symbol has no dictionary hit keeps index -1 and the full score 1.0. The id
        // >= 0 test matters because the cast would turn -1 into 4294967295, which could then equal
        // a real dictionary id.
        const std::int32_t id = (*parse_)[node].symbol->id;
        Scored_node_weight scored { -1, 1.0, weight };
        for (std::size_t i = 0; i < dictionaries.size(); ++i) {
            if (id >= 0 && dictionaries[i] == std::uint32_t(id)) {
                scored = { std::int32_t(i), hit_scores[i], weight };
                break;
            }
        }
        nodes.push_back(scored);
        // The score is returned because the walk expects one; the levels are not read afterwards,
        // as the list of nodes is what this walk is for.
        return scored.score;
    });
    // No minimum hit score is set from the best candidate score: hit scores
    // do not bound candidate scores (a key found through the words of a
    // multi-word dictionary scores 0 and still makes a perfect candidate),
    // so skipping combinations below it lost the right record.
    const Component_weights weights = component_weights(nodes, dictionaries.size());
    context.set_weights(weights.weights.data(), weights.weights.size());
}

double Parser::score_candidate(const std::string& search_name)
{
    Score_levels levels;
    visit_scored_nodes(0, search_name, levels, [this](std::size_t node, double) { return compare_component(node); });
    return levels.root_score();
}

// Walks the tree depth first from the given node and hands each scored leaf to the callback. Order
// matters, because an input field switches scoring on or off for what is visited after it.
void Parser::visit_scored_nodes(std::size_t node, const std::string& search_name, Score_levels& levels,
    const std::function<double(std::size_t node, double weight)>& leaf_score)
{
    const Parse_node& parsed = (*parse_)[node];
    const Symbol& symbol = *parsed.symbol;
    const Grammar_element& element = *parsed.element;
    // Entering an input field: what follows counts only when the request
    // gave that field.
    if (symbol.kind == Symbol::input_field) {
        // For an input field the element's weight is read as the number of the field, not as a
        // weight.
        levels.set_active(field_read(std::size_t(element.weight)));
        return;
    }
    // Tested after the input field case, so that a later input field can still switch scoring on
    // again. Returning here skips the node's whole subtree.
    if (!levels.active())
        return;
    // An element without a search name takes part in every search. One with a name counts, with
    // its subtree, in that search alone; ".Street" and "street" are the same name.
    if (!element.search_name.empty()
        && !equal_ignoring_ascii_case(search_key(element.search_name), search_key(search_name)))
        return;
    // The root counts in full whatever weight its element carries.
    const double weight = node == 0 ? 1.0 : element.weight;
    // No reference field means an inner node, which scores through its children; without a rule it
    // adds nothing. A node with a reference field is a leaf, and its children are not visited.
    if (symbol.reference_field_index < 0) {
        if (!parsed.rule)
            return;
        levels.open_level();
        // Children are found by their parent index in a forward scan, which relies on parse_
        // storing every child after its parent.
        for (std::size_t i = node + 1; i < parse_->size(); ++i)
            if ((*parse_)[i].parent == std::int32_t(node))
                visit_scored_nodes(i, search_name, levels, leaf_score);
        levels.close_level(weight);
        return;
    }
    levels.add_leaf(leaf_score(node, weight), weight);
}

double Parser::compare_component(std::size_t node)
{
    Node_comparison& comparison = prepared_comparison(node);
    Data_field& field = *candidate_row_->get_field(std::uint32_t((*parse_)[node].symbol->reference_field_index));
    if (comparison.matcher) {
        // Two texts of one tag are the same component ("N" and "NORTH").
        const std::u16string reference = reference_text(field);
        if (reference.empty())
            return 0.0;
        const auto tags = Terminal_symbol_match::phrase_tags(*comparison.matcher, reference);
        // Once both texts have tags, the tags alone decide: one shared tag gives 1, none gives 0,
        // even if the texts look alike. Tags are compared as pointers, which works because both
        // lists come from the same matcher. If either side has no tag, the texts are compared
        // instead.
        if (!tags.empty() && !comparison.matched.empty()) {
            for (const Symbol* tag : tags)
                if (std::find(comparison.matched.begin(), comparison.matched.end(), tag) != comparison.matched.end())
                    return 1.0;
            return 0.0;
        }
        return equal_ignoring_case(reference, comparison.text) ? 1.0 : 0.0;
    }
    if (comparison.variants.empty() || exact_)
        return field_score(field, comparison.text, Variant());
    double best = 0.0;
    for (std::size_t i = 0; i < comparison.variants.size(); ++i) {
        const double score = field_score(field, comparison.variants[i], comparison.variant_flags[i]);
        // The first score is taken as it is, so -0.5 and -0.2 give -0.2 rather than the initial 0.
        if (i == 0 || score > best)
            best = score;
        if (score == 1.0) {
            // The next candidate most likely matches the same variant.
            std::swap(comparison.variants[i], comparison.variants[0]);
            // Flags must move with their variant, since the two vectors are matched by index.
            std::swap(comparison.variant_flags[i], comparison.variant_flags[0]);
            break;
        }
    }
    return best;
}

// Built on first use and then returned for every later candidate, so the contents hold only for
// the current parse. compare_component may reorder the variants in it.
Node_comparison& Parser::prepared_comparison(std::size_t node)
{
    Node_comparison& comparison = comparisons_[node];
    if (comparison.prepared)
        return comparison;
    comparison.prepared = true;
    // The separator class of the innermost element that names one.
    const Charset* separators = nullptr;
    // The climb starts at the node itself and goes through its parents until a class is found or
    // the root has been passed.
    for (auto at = std::int32_t(node); at >= 0 && !separators; at = (*parse_)[std::size_t(at)].parent)
        if (const Grammar_element* element = (*parse_)[std::size_t(at)].element)
            separators = element->separator_class.get();
    comparison.text = component_text(node, separators);
    const Symbol& symbol = *(*parse_)[node].symbol;
    if (symbol.terminal_dictionary)
        comparison.matcher = symbol.terminal_dictionary.get();
    else if (symbol.linked_symbol && symbol.linked_symbol->terminal_dictionary)
        comparison.matcher = symbol.linked_symbol->terminal_dictionary.get();
    // A component with a matcher is compared by tags or plain text and never gets variants.
    if (comparison.matcher) {
        comparison.matched = Terminal_symbol_match::phrase_tags(*comparison.matcher, comparison.text);
        return comparison;
    }
    if (!symbol.variants_source)
        return comparison;
    Parse_text text;
    text.assign(comparison.text);
    Text_variants variants(text.buffer(), 1, *symbol.variants_source, separators, 0);
    std::size_t length = 0;
    // The budget is tested first, so no variant is generated beyond it. If none comes out, the
    // list stays empty and the plain text is compared.
    while (comparison.variants.size() < Dictionary_symbol_match::variant_budget && variants.next(length)) {
        const Text_buffer& buffer = text.buffer();
        // The variant starts at unit 1 of the buffer, the position given to Text_variants: a
        // length of 3 means units 1 to 3. It is copied because the buffer is read anew after each
        // next call.
        comparison.variants.push_back(buffer.text.substr(1, length));
        std::vector<Variant> flags;
        for (std::size_t i = 0; i < length; ++i)
            flags.push_back(Variant::make_bool(buffer.exact[1 + i]));
        comparison.variant_flags.push_back(Variant::make_array(std::move(flags)));
    }
    return comparison;
}

// The node's text as its reference value is compared with: separators of
// the class and runs of blanks each one blank, none at the end.
std::u16string Parser::component_text(std::size_t node, const Charset* separators) const
{
    std::u16string text;
    // With '-' in the class, "12 - Main St " becomes "12 Main St": the first blank is kept, the
    // dash and second blank fold into it, and the last one is popped. Leading blanks are never
    // added.
    for (char16_t unit : node_text(node)) {
        const bool blank = is_space_unit(unit) || (separators && separators->contains(unit));
        if (!blank)
            text.push_back(unit);
        else if (!text.empty() && text.back() != u' ')
            text.push_back(u' ');
    }
    if (!text.empty() && text.back() == u' ')
        text.pop_back();
    return text;
}

} // namespace Vexa_runtimecore::Geocoding
