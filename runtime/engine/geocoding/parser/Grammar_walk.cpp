/*
 * Matches text against grammar rules by backtracking, with the rest of the parse passed along as a
 * continuation. A matching method tries its possibilities in turn and, for each that fits, calls
 * next with the place reached; true stops the entire walk, false asks for another possibility. The
 * nodes and the open searches are stacks that describe the current path: what a method pushes it
 * pops again, so both are as before when it returns. Once the root rule is matched, the setup's
 * complete callback sees the nodes and decides whether to stop.
 */
#include "geocoding/parser/Grammar_walk.h"

#include "geocoding/configuration/Symbol.h"
#include "geocoding/parser/Dictionary_symbol_match.h"
#include "geocoding/parser/Parse_text.h"
#include "geocoding/parser/Search_context_array.h"
#include "geocoding/parser/Terminal_symbol_match.h"
#include "geocoding/parser/alternative_choice.h"
#include "geocoding/parser/boundary_rules.h"
#include "geocoding/search/Delayed_search_context.h"

#include <stdexcept>

namespace Vexa_runtimecore::Geocoding {

Grammar_walk::Grammar_walk(Grammar_walk_setup setup)
    : setup_(std::move(setup))
{ }

void Grammar_walk::run(const Grammar_alternative& rule, Symbol* root_symbol, Parse_text& text)
{
    root_rule_ = &rule;
    root_symbol_ = root_symbol;
    nodes_.clear();
    // The base search stays at the bottom of the stack, so back() is valid and hits outside named
    // searches go there.
    open_searches_.assign(1, setup_.named_searches);
    steps_ = 0;
    depth_ = 0;
    exhausted_ = false;
    const Place start { &text, 0, boundary_remembered, nullptr };
    match_rule(rule, 0, start, -1, [this](const Place&) { return setup_.complete(nodes_); });
}

bool Grammar_walk::spend_step()
{
    if (++steps_ <= step_budget)
        return true;
    // A spent budget unwinds through the same true that a finished parse gives; exhausted_ tells
    // them apart.
    exhausted_ = true;
    return false;
}

bool Grammar_walk::match_rule(const Grammar_alternative& rule, std::size_t index, const Place& place,
    std::int32_t parent, const Continuation& next)
{
    if (index == rule.elements.size())
        return next(place);
    // The lambda holds rule and next by reference, which works because it is called only before
    // match_element returns.
    return match_element(rule, index, place, parent,
        [&, index, parent](const Place& after) { return match_rule(rule, index + 1, after, parent, next); });
}

bool Grammar_walk::accept(const Grammar_element& element, const Symbol& symbol, const Place& from, std::size_t start,
    const Place& to, std::int32_t parent, const Continuation& next)
{
    nodes_.push_back(Parse_node { &element, &symbol, nullptr, from.text, start, to.offset, parent });
    const bool stop = next(to);
    nodes_.pop_back();
    return stop;
}

bool Grammar_walk::match_element(const Grammar_alternative& rule, std::size_t index, const Place& place,
    std::int32_t parent, const Continuation& next)
{
    if (!spend_step())
        return true;
    const Grammar_element& element = rule.elements[index];
    // The first element of the root rule takes the symbol given to run; the rule is recognised by
    // its address.
    Symbol* symbol = &rule == root_rule_ && index == 0 ? root_symbol_ : element.symbol;
    if (!symbol)
        return false;
    switch (symbol->kind) {
    case Symbol::literal: {
        const char16_t* position = place.text->begin() + place.offset;
        std::uint8_t remembered = place.remembered;
        if (!match_literal(*symbol, position, element.left_mode, element.right_mode, remembered, place.separators))
            return false;
        const std::size_t start = place.offset;
        const Place after { place.text, place.text->offset_of(position), remembered, place.separators };
        return accept(element, *symbol, place, start, after, parent, next);
    }
    case Symbol::nonterminal: {
        if (symbol->dictionary)
            return match_dictionary(element, *symbol, place, parent, next);
        if (symbol->terminal)
            return match_terminal(element, *symbol, place, parent, next);
        return match_nonterminal(element, *symbol, place, parent, next);
    }
    case Symbol::input_field: {
        // The current text may hold nothing more than separators up to its closing 0. The walk
        // then continues at the start of the field that the element's weight selects.
        const char16_t* position = skip_separators(place.text->begin() + place.offset, place.separators);
        if (*position != 0)
            return false;
        Parse_text& field = setup_.field_text(static_cast<std::size_t>(element.weight));
        const Place after { &field, 0, boundary_skip, place.separators };
        return accept(element, *symbol, place, place.offset, after, parent, next);
    }
    }
    throw std::runtime_error("Invalid grammar symbol type");
}

bool Grammar_walk::match_nonterminal(const Grammar_element& element, const Symbol& symbol, const Place& place,
    std::int32_t parent, const Continuation& next)
{
    // Unlike the step budget, this gives up only the current branch. The depth falls again only
    // after the continuation has returned, so finished nonterminals earlier on the path count too,
    // and a rule that begins with itself still comes to an end.
    if (depth_ >= depth_budget)
        return false;
    Place inside = place;
    if (element.separator_class)
        inside.separators = element.separator_class.get();
    if (element.left_mode != boundary_remembered)
        inside.remembered = element.left_mode;
    Search_context_array::Search_record* search = nullptr;
    if (!element.search_name.empty()) {
        search = &setup_.named_searches->open(element.search_name, setup_.rank_ascending);
        open_searches_.push_back(search->context.get());
    }
    // An index is kept, not a reference, because nodes_ may reallocate as inner nodes are pushed.
    const auto node = static_cast<std::int32_t>(nodes_.size());
    nodes_.push_back(Parse_node { &element, &symbol, nullptr, place.text, place.offset, place.offset, parent });
    ++depth_;
    bool stop = false;
    const auto& alternatives = symbol.alternatives;
    for (std::size_t i = 0; !stop; ++i) {
        // The answer is the index to try, or the size when none is left. The best score is read
        // anew each time, so results from earlier alternatives can count.
        i = choose_alternative(alternatives, i, setup_.has_extent, setup_.best_score(), setup_.minimum_match_score);
        if (i == alternatives.size())
            break;
        nodes_[std::size_t(node)].rule = alternatives[i].get();
        stop = match_rule(*alternatives[i], 0, inside, node, [&, node](const Place& end) {
            // Leaving the rule: its node ends here, its search closes and
            // the enclosing separators come back.
            nodes_[std::size_t(node)].end = end.offset;
            Place after = end;
            after.separators = place.separators;
            // The right mode applies only if the rule took more than leading separators. With a
            // separator at 2 and other text from 3, an end at 2 or 3 leaves the remembered mode
            // alone and an end at 7 replaces it; a change to another text counts as well.
            const bool consumed = end.text != place.text
                || skip_separators(place.text->begin() + place.offset, place.separators)
                    < place.text->begin() + end.offset;
            if (element.right_mode != boundary_remembered && consumed)
                after.remembered = element.right_mode;
            // What follows the rule must add its hits to the enclosing search, so this one is off
            // the stack while next runs and back on before the rule is retried.
            if (search)
                open_searches_.pop_back();
            const bool ended = next(after);
            if (search)
                open_searches_.push_back(search->context.get());
            return ended;
        });
    }
    --depth_;
    nodes_.pop_back();
    if (search) {
        open_searches_.pop_back();
        setup_.named_searches->close(element.search_name);
    }
    return stop;
}

bool Grammar_walk::match_dictionary(const Grammar_element& element, const Symbol& symbol, const Place& place,
    std::int32_t parent, const Continuation& next)
{
    const char16_t* position = place.text->begin() + place.offset;
    if (!check_left_boundary(position, element.left_mode, place.remembered, place.separators))
        return false;
    Dictionary& dictionary = setup_.dictionary(static_cast<std::uint32_t>(symbol.id));
    const std::size_t start = place.text->offset_of(position);
    // This object must live through each accept below: it keeps a variant written into the text
    // while its hits are in use, and puts the typed text back when destroyed.
    Dictionary_symbol_match match(
        *place.text, start, dictionary, *setup_.strategy, symbol.variants_source, place.separators, setup_.exact_mode);
    std::size_t end = 0;
    std::shared_ptr<Search_browser> hits;
    while (match.next(element.right_mode, end, hits)) {
        // Each match costs a step too. The check comes before add_hits, so leaving here owes no
        // undo.
        if (!spend_step())
            return true;
        Search_context& search = *open_searches_.back();
        search.add_hits(hits, static_cast<std::uint32_t>(symbol.id));
        bool stop = false;
        // When the added hits leave the search without results, the rest of the parse is skipped,
        // but undo_add still runs to pair with add_hits.
        if (search.has_results()) {
            Place after { place.text, end, place.remembered, place.separators };
            if (element.right_mode != boundary_remembered)
                after.remembered = element.right_mode;
            Place from = place;
            from.offset = start;
            stop = accept(element, symbol, from, start, after, parent, next);
        }
        search.undo_add();
        if (stop)
            return true;
    }
    return false;
}

bool Grammar_walk::match_terminal(const Grammar_element& element, const Symbol& symbol, const Place& place,
    std::int32_t parent, const Continuation& next)
{
    if (!symbol.terminal_dictionary)
        return false;
    const char16_t* position = place.text->begin() + place.offset;
    if (!check_left_boundary(position, element.left_mode, place.remembered, place.separators))
        return false;
    const std::size_t start = place.text->offset_of(position);
    Terminal_symbol_match match(*symbol.terminal_dictionary, position);
    const char16_t* end = nullptr;
    // No search context is touched here, so a rejected match has nothing to undo beyond the node
    // that accept removes.
    while (match.next(element.right_mode, place.separators, end)) {
        if (!spend_step())
            return true;
        Place after { place.text, place.text->offset_of(end), place.remembered, place.separators };
        if (element.right_mode != boundary_remembered)
            after.remembered = element.right_mode;
        Place from = place;
        from.offset = start;
        if (accept(element, symbol, from, start, after, parent, next))
            return true;
    }
    return false;
}

} // namespace Vexa_runtimecore::Geocoding
