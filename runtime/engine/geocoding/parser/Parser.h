#pragma once

#include "geocoding/common/Parse_state.h"
#include "geocoding/parser/Grammar_walk.h"
#include "geocoding/parser/Node_comparison.h"
#include "geocoding/parser/Parse_text.h"
#include "geocoding/parser/Parser_results_array.h"
#include "geocoding/parser/Parser_search_properties.h"
#include "geocoding/parser/Search_context_array.h"

#include <cfloat>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
class Spatial_reference;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Geocoding {

class Charset;
class Data_manager;
class Dictionary;
class Orbique_configuration;
class Score_levels;
class Search_context;
class Variant;
class Search_strategy_impl;
class Virtual_row_impl;
struct Grammar_action;
struct Grammar_alternative;
struct Symbol;

// The values of one request by input field name (names exact).
using Parser_input = std::unordered_map<std::string, std::u16string>;

// The address parser of one locator, set up over its configuration and
// data: its search properties, strategy, enabled alternatives, candidate
// rows and bound dictionaries, and the request's texts.
class Parser : public Parse_state
{
public:
    // Conversion errors of stored properties propagate;
    // Internal_error_exception when a dictionary cannot give its key.
    Parser(std::shared_ptr<Orbique_configuration> configuration, std::shared_ptr<Data_manager> data);
    ~Parser();
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // Loads the request's texts and sets the root element's symbol: the
    // single-line root when the configuration names a single-line field and
    // the input holds it, else the multi-field root with every required
    // field (and every optional one given). Required_field_missing_exception
    // without a multi-field root or for a required field the input lacks.
    // The root alternative is the first of the configuration's root list
    // that is enabled and, without a request extent, needs none. A text of
    // more than max_text_length code units is refused with
    // Invalid_locator_properties_exception: the walk and the scoring grow
    // with the text, and no address is that long.
    static constexpr std::size_t max_text_length = 1024;
    void prepare_input(const Parser_input& input, bool has_extent);

    // Walks the grammar over the request and gives its candidates, best
    // first, at most "MaxCandidates" of them; in best-only mode only those
    // of the best score. Exact mode searches the text as typed, without
    // synonym variants. A walk that spends its step budget answers with
    // the candidates found until then.
    void geocode(const Parser_input& input, bool best_only, bool exact, std::shared_ptr<Geometry::Geometry> extent,
        std::vector<std::shared_ptr<Candidate>>& out);
    // Grammar steps the last request took, and whether it hit the budget.
    std::size_t last_steps() const { return last_steps_; }
    bool last_exhausted() const { return last_exhausted_; }

    bool named_search_candidates(
        const std::string& name, bool second_mode, std::vector<std::shared_ptr<Candidate>>& candidates) override;
    bool element_part_value(std::int32_t element_position, std::int32_t part, Variant& value) override;

    const Parser_search_properties& search_properties() const { return properties_; }
    Search_strategy_impl& strategy() { return *strategy_; }
    bool rank_ascending() const { return rank_ascending_; }
    double best_score() const { return best_score_; }
    // Whether a request must hold the input field; a field whose dictionary
    // holds only the empty key is optional.
    bool field_required(std::size_t field) const { return field_required_.at(field); }
    // The bound dictionary of that id; Internal_error_exception when none is.
    Dictionary& dictionary(std::uint32_t id) const;
    std::size_t dictionary_count() const { return dictionaries_.size(); }
    const std::shared_ptr<Virtual_row_impl>& candidate_row() const { return candidate_row_; }
    const std::shared_ptr<Virtual_row_impl>& reverse_row() const { return reverse_row_; }
    const std::shared_ptr<Geometry::Spatial_reference>& spatial_reference() const { return spatial_reference_; }

    // The text the walk reads first: the single-line text or the first field's.
    Parse_text& current_text() { return *current_text_; }
    // std::out_of_range "invalid vector<T> subscript" past the input fields.
    Parse_text& field_text(std::size_t field);
    Symbol* root_symbol() const { return root_symbol_; }
    // Null when no root alternative qualifies: nothing can match.
    const Grammar_alternative* root_alternative() const { return root_alternative_; }

private:
    // Turns a complete parse into candidates; true once enough were found.
    bool complete_parse(const std::vector<Parse_node>& parse);
    bool node_value(std::size_t node, Variant& value);
    bool evaluate_node(std::size_t node, Variant& value);
    void attach_candidate_details(const Grammar_action& action, Candidate& candidate);
    void match_search(Search_context_array::Search_record& search, bool second_mode);
    // Best-only matching: the components' weights from the parse.
    void weigh_components(Search_context& context, const std::string& search_name);
    double score_candidate(const std::string& search_name);
    // Walks the nodes the search scores, folding each compared node's
    // leaf score into its level.
    void visit_scored_nodes(std::size_t node, const std::string& search_name, Score_levels& levels,
        const std::function<double(std::size_t node, double weight)>& leaf_score);
    // The node's text against the bound candidate's reference value: by
    // tag through a terminal matcher, else by the field's score over the
    // text or (outside exact mode) the best of its synonym variants.
    double compare_component(std::size_t node);
    Node_comparison& prepared_comparison(std::size_t node);
    bool field_read(std::size_t field) const { return field < field_read_.size() && field_read_[field]; }
    std::u16string node_text(std::size_t node) const;
    std::u16string component_text(std::size_t node, const Charset* separators) const;
    void bind_reference_fields();
    void bind_dictionaries();
    void release_empty_key_fields();

    std::shared_ptr<Orbique_configuration> configuration_;
    std::shared_ptr<Data_manager> data_;
    Parser_search_properties properties_;
    std::unique_ptr<Search_strategy_impl> strategy_;
    bool rank_ascending_ = false;
    double best_score_ = DBL_MIN;
    std::shared_ptr<Virtual_row_impl> candidate_row_;
    std::shared_ptr<Virtual_row_impl> reverse_row_;
    std::unordered_map<std::uint32_t, std::shared_ptr<Dictionary>> dictionaries_;
    std::vector<bool> field_required_;
    Parse_text single_line_text_;
    std::vector<Parse_text> field_texts_;
    Parse_text* current_text_ = &single_line_text_;
    Symbol* root_symbol_ = nullptr;
    const Grammar_alternative* root_alternative_ = nullptr;
    std::shared_ptr<Geometry::Spatial_reference> spatial_reference_;
    bool geographic_ = false;

    // The request being answered.
    bool best_only_ = false;
    bool exact_ = false;
    std::shared_ptr<Geometry::Geometry> extent_;
    bool stop_ = false;
    Parser_results_array results_;
    std::shared_ptr<Search_context_array> named_searches_;
    const std::vector<Parse_node>* parse_ = nullptr;
    std::vector<std::unique_ptr<Variant>> node_values_;
    std::vector<bool> node_evaluated_;
    std::vector<Node_comparison> comparisons_;
    // Which input fields the request gave (multi-field requests).
    std::vector<bool> field_read_;
    std::size_t last_steps_ = 0;
    bool last_exhausted_ = false;
};

} // namespace Vexa_runtimecore::Geocoding
