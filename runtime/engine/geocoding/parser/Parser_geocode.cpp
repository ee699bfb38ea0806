/*
 * Answers one request: geocode loads the texts and walks the grammar, and the walk hands each
 * complete parse to complete_parse. That evaluates the root node, where a rule's action can call
 * back through element_part_value and named_search_candidates. Candidates gather in results_
 * across parses and are ranked and cut once the walk ends. Node values hold for a single parse,
 * the named searches for a single request.
 */
#include "geocoding/parser/Parser.h"

#include "common/errors/Common_exceptions.h"
#include "geocoding/common/Candidate.h"
#include "geocoding/common/Candidate_formatter.h"
#include "geocoding/common/Database_record.h"
#include "geocoding/common/Parser_property_set.h"
#include "geocoding/common/Property_set_impl.h"
#include "geocoding/common/Variant.h"
#include "geocoding/common/text_fold.h"
#include "geocoding/configuration/Orbique_configuration.h"
#include "geocoding/configuration/Symbol.h"
#include "geocoding/data/Data_manager.h"
#include "geocoding/data/Virtual_row_impl.h"
#include "geocoding/search/Dictionary.h"
#include "geocoding/search/Search_strategy_impl.h"

#include <algorithm>

namespace Vexa_runtimecore::Geocoding {

void Parser::geocode(const Parser_input& input, bool best_only, bool exact, std::shared_ptr<Geometry::Geometry> extent,
    std::vector<std::shared_ptr<Candidate>>& out)
{
    out.clear();
    results_ = Parser_results_array(rank_ascending_);
    stop_ = false;
    last_steps_ = 0;
    last_exhausted_ = false;
    // The extent is tested before it is moved into extent_ below. If this call throws, out is
    // already empty and the step counts are zero.
    prepare_input(input, extent != nullptr);
    best_only_ = best_only;
    exact_ = exact;
    extent_ = std::move(extent);
    best_score_ = 0.0;
    if (!root_alternative_)
        return;
    bool level_changed = false;
    strategy_->set_level(properties_.spelling_sensitivity, &level_changed);
    // Dictionaries may have cached results under the previous level, so a change of level resets
    // them before the walk.
    if (level_changed)
        for (auto& [id, dictionary] : dictionaries_)
            dictionary->reset_caches();
    named_searches_ = std::make_shared<Search_context_array>(data_);

    Grammar_walk_setup setup;
    setup.dictionary = [this](std::uint32_t id) -> Dictionary& { return dictionary(id); };
    setup.field_text = [this](std::size_t field) -> Parse_text& { return field_text(field); };
    setup.complete = [this](const std::vector<Parse_node>& parse) { return complete_parse(parse); };
    setup.best_score = [this] { return results_.best_score(); };
    setup.strategy = strategy_.get();
    setup.named_searches = named_searches_.get();
    setup.exact_mode = exact_;
    setup.has_extent = extent_ != nullptr;
    setup.rank_ascending = rank_ascending_;
    setup.minimum_match_score = properties_.minimum_match_score;
    Grammar_walk walk(std::move(setup));
    walk.run(*root_alternative_, root_symbol_, *current_text_);
    last_steps_ = walk.steps();
    last_exhausted_ = walk.exhausted();

    out = results_.candidates();
    // Sorting comes before the cut, so that with a limit of 3 and 5 candidates the two ranked last
    // are dropped. Equal ones keep the order results_ gave them.
    std::stable_sort(out.begin(), out.end(),
        [this](const auto& a, const auto& b) { return candidate_precedes(*a, *b, rank_ascending_); });
    if (out.size() > std::size_t(properties_.max_candidates))
        out.resize(std::size_t(properties_.max_candidates));
    parse_ = nullptr;
    named_searches_.reset();
}

bool Parser::complete_parse(const std::vector<Parse_node>& parse)
{
    parse_ = &parse;
    // Cleared before resizing, because resize alone would keep an earlier parse's values at the
    // same indexes.
    node_values_.clear();
    node_values_.resize(parse.size());
    node_evaluated_.assign(parse.size(), false);
    comparisons_.clear();
    comparisons_.resize(parse.size());
    // Each parse matches its searches afresh: the hits they hold are this parse's.
    named_searches_->clear_results();
    const std::size_t before = results_.size();
    Variant value;
    if (!parse.empty() && node_value(0, value)) {
        const auto max = std::size_t(properties_.max_candidates);
        if (value.kind() == Variant_kind::Candidate) {
            // The size is read before the add: with a limit of 20 the last argument is false until
            // 21 candidates are held.
            results_.add(value.get_candidate(), best_only_, results_.size() > max);
        } else if (value.kind() == Variant_kind::Array) {
            for (std::uint32_t i = 0; i < value.get_item_count(); ++i) {
                const Variant& item = value.get_item(i);
                if (item.kind() == Variant_kind::Candidate)
                    results_.add(item.get_candidate(), best_only_, results_.size() > max);
            }
        }
    }
    if (results_.size() > before)
        results_.finish(!best_only_);
    parse_ = nullptr;
    return stop_;
}

bool Parser::node_value(std::size_t node, Variant& value)
{
    if (!parse_ || node >= parse_->size())
        return false;
    // Marked before evaluating, so a node asked for again during its own evaluation gives no value
    // rather than recursing without end. A failure is remembered too and is not retried within the
    // parse.
    if (!node_evaluated_[node]) {
        node_evaluated_[node] = true;
        Variant computed;
        if (evaluate_node(node, computed))
            node_values_[node] = std::make_unique<Variant>(std::move(computed));
    }
    if (!node_values_[node])
        return false;
    value = *node_values_[node];
    return true;
}

bool Parser::evaluate_node(std::size_t node, Variant& value)
{
    const Parse_node& parsed = (*parse_)[node];
    if (!parsed.rule)
        return false;
    const Grammar_action* action = parsed.rule->action.get();
    if (!action || !action->value) {
        // A rule of one element that spans it takes that element's value.
        std::size_t child = parse_->size();
        std::size_t children = 0;
        // Parents precede their children, so the scan starts after the node. Only direct children
        // count: a sole child with children of its own still passes its value up, while two direct
        // children give none.
        for (std::size_t i = node + 1; i < parse_->size(); ++i)
            if ((*parse_)[i].parent == std::int32_t(node) && (*parse_)[i].element && ++children == 1)
                child = i;
        return children == 1 && node_value(child, value);
    }
    Property_set_impl own;
    Parser_property_set context(&own);
    context.set_parse_state(this);
    context.set_element_position(std::int32_t(node));
    action->row->set_record(nullptr, &context);
    const bool made = action->value->get_value(value);
    // The row is unbound before returning, since context and own are locals that end with this
    // call.
    action->row->set_record(nullptr, nullptr);
    if (!made)
        return false;
    if (value.kind() == Variant_kind::Candidate) {
        attach_candidate_details(*action, *value.get_candidate());
    } else if (value.kind() == Variant_kind::Array) {
        for (std::uint32_t i = 0; i < value.get_item_count(); ++i)
            if (value.get_item(i).kind() == Variant_kind::Candidate)
                attach_candidate_details(*action, *value.get_item(i).get_candidate());
    }
    return true;
}

void Parser::attach_candidate_details(const Grammar_action& action, Candidate& candidate)
{
    candidate.set_field_provider(candidate_row_);
    candidate.set_preparer(candidate_row_.get());
    // An action without a name sets no Addr_type. The formatter runs last, when the provider,
    // preparer and type are in place.
    if (!action.name.empty())
        candidate.set_property("Addr_type", Variant(std::string_view(action.name)));
    if (action.formatter)
        action.formatter->format_match_address(candidate);
}

bool Parser::element_part_value(std::int32_t element_position, std::int32_t part, Variant& value)
{
    if (!parse_ || element_position < 0 || std::size_t(element_position) >= parse_->size() || part < 1)
        return false;
    std::int32_t seen = 0;
    for (std::size_t i = std::size_t(element_position) + 1; i < parse_->size(); ++i) {
        if ((*parse_)[i].parent != element_position)
            continue;
        // Parts count from 1 over direct children: if nodes 1 and 3 have parent 0 and node 2 has
        // parent 1, part 2 of element 0 is node 3.
        if (++seen < part)
            continue;
        if (node_value(i, value))
            return true;
        value = Variant(node_text(i));
        return true;
    }
    return false;
}

std::u16string Parser::node_text(std::size_t node) const
{
    const Parse_node& parsed = (*parse_)[node];
    const char16_t* begin = parsed.text->begin() + parsed.start;
    const char16_t* end = parsed.text->begin() + parsed.end;
    // Only leading blanks go; trailing ones stay. In "12 Main" a node from 2 to 7 covers " Main"
    // and gives "Main", and an all-blank node gives an empty string.
    while (begin < end && is_space_unit(*begin))
        ++begin;
    return std::u16string(begin, end);
}

bool Parser::named_search_candidates(
    const std::string& name, bool second_mode, std::vector<std::shared_ptr<Candidate>>& candidates)
{
    if (!named_searches_)
        return false;
    Search_context_array::Search_record* search = named_searches_->find(name);
    if (!search)
        return false;
    // Matching waits until a rule reads the search, as complete_parse clears the results for each
    // parse. While the results stay empty every read matches again, and second_mode counts only
    // when matching runs.
    if (search->results->empty())
        match_search(*search, second_mode);
    candidates = search->results->candidates();
    return true;
}

} // namespace Vexa_runtimecore::Geocoding
