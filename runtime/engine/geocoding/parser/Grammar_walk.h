#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Charset;
class Dictionary;
class Parse_text;
class Search_context;
class Search_context_array;
class Search_strategy;
struct Grammar_alternative;
struct Grammar_element;
struct Symbol;

// One matched element of a parse: its place in the text and the rule it
// belongs to. A nonterminal's node comes before the nodes of its rule, so
// a complete parse reads as the tree in depth-first order.
struct Parse_node
{
    const Grammar_element* element = nullptr;
    const Symbol* symbol = nullptr;
    // The alternative a nonterminal's node took; null for other nodes.
    const Grammar_alternative* rule = nullptr;
    const Parse_text* text = nullptr;
    std::size_t start = 0;
    std::size_t end = 0;
    // Index of the enclosing rule's node, -1 at the root.
    std::int32_t parent = -1;
};

// What a walk reads from its parser and reports back.
struct Grammar_walk_setup
{
    std::function<Dictionary&(std::uint32_t id)> dictionary;
    // std::out_of_range past the input fields.
    std::function<Parse_text&(std::size_t field)> field_text;
    // Called with each complete parse; true ends the walk.
    std::function<bool(const std::vector<Parse_node>& parse)> complete;
    // The best candidate score so far, against which thresholds are read.
    std::function<double()> best_score;
    Search_strategy* strategy = nullptr;
    Search_context_array* named_searches = nullptr;
    bool exact_mode = false;
    bool has_extent = false;
    bool rank_ascending = false;
    double minimum_match_score = 0.0;
};

// The depth-first walk of the grammar over a request's text, backtracking
// through every alternative, dictionary hit and terminal phrase. Named
// searches are opened while the walk is inside the element naming them,
// and each accepted dictionary hit goes to the innermost open one (the
// table itself while none is, which reaches them all).
class Grammar_walk
{
public:
    // Grammar steps (elements tried, hits and phrases taken) of one request:
    // a real address needs a few thousand at most; an input built to be
    // ambiguous stops here with the candidates found so far.
    static constexpr std::size_t step_budget = 200000;
    // Nesting of rules: far deeper than any real grammar's.
    static constexpr std::size_t depth_budget = 256;

    explicit Grammar_walk(Grammar_walk_setup setup);

    // Walks `rule` from the start of `text`, its first element's symbol
    // being `root_symbol`. std::runtime_error "Invalid grammar symbol type"
    // for a symbol of an unknown kind.
    void run(const Grammar_alternative& rule, Symbol* root_symbol, Parse_text& text);

    std::size_t steps() const { return steps_; }
    // Whether the walk stopped at the step budget.
    bool exhausted() const { return exhausted_; }

private:
    struct Place
    {
        Parse_text* text;
        std::size_t offset;
        std::uint8_t remembered;
        const Charset* separators;
    };
    // Goes on after a matched element; true ends the walk.
    using Continuation = std::function<bool(const Place&)>;

    bool match_rule(const Grammar_alternative& rule, std::size_t index, const Place& place, std::int32_t parent,
        const Continuation& next);
    bool match_element(const Grammar_alternative& rule, std::size_t index, const Place& place, std::int32_t parent,
        const Continuation& next);
    bool match_nonterminal(const Grammar_element& element, const Symbol& symbol, const Place& place,
        std::int32_t parent, const Continuation& next);
    bool match_dictionary(const Grammar_element& element, const Symbol& symbol, const Place& place, std::int32_t parent,
        const Continuation& next);
    bool match_terminal(const Grammar_element& element, const Symbol& symbol, const Place& place, std::int32_t parent,
        const Continuation& next);
    // Records the node and goes on from its end; the node goes again after.
    bool accept(const Grammar_element& element, const Symbol& symbol, const Place& from, std::size_t start,
        const Place& to, std::int32_t parent, const Continuation& next);
    bool spend_step();

    Grammar_walk_setup setup_;
    const Grammar_alternative* root_rule_ = nullptr;
    Symbol* root_symbol_ = nullptr;
    std::vector<Parse_node> nodes_;
    std::vector<Search_context*> open_searches_;
    std::size_t steps_ = 0;
    std::size_t depth_ = 0;
    bool exhausted_ = false;
};

} // namespace Vexa_runtimecore::Geocoding
