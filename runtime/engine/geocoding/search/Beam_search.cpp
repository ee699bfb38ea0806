/*
 * Advances a set of partial matches through a dictionary tree one query character at a time,
 * tracking the errors and cost of each. start() seeds current_; each advance() clears next_, fills
 * it with the successors of current_, trims it and swaps the two. Substitutions go in first, and a
 * state they add may carry a pending count, which later calls count down while the query
 * characters it already covers go by. The strategy prices the edits and the error limit bounds
 * them.
 */
#include "geocoding/search/Beam_search.h"

#include "geocoding/common/text_fold.h"
#include "geocoding/search/Dictionary_tree.h"
#include "geocoding/search/Search_strategy.h"

#include <algorithm>
#include <string>
#include <tuple>

namespace Vexa_runtimecore::Geocoding {

Beam_search::Beam_search(const Dictionary_tree& tree)
    : tree_(tree)
{ }

void Beam_search::start(bool leading_zeros)
{
    current_.clear();
    next_.clear();
    current_.reserve(max_states);
    next_.reserve(max_states);
    Search_state root;
    root.cursor = tree_.root_cursor();
    current_.push_back(root);
    if (!leading_zeros)
        return;
    Tree_cursor cursor = root.cursor;
    // The cursor is both input and output, so each pass goes one zero deeper: a tree that holds
    // "00" gives three starting states, the root included.
    while (tree_.find_arc(cursor, u'0', cursor) && current_.size() < max_states) {
        Search_state zero;
        zero.cursor = cursor;
        current_.push_back(zero);
    }
}

void Beam_search::advance(const Transition_set& t, Search_strategy& s, char16_t c, std::uint32_t a)
{
    next_.clear();
    apply_substitutions(t, s);
    const char16_t lo = to_lower_unit(c);
    const char16_t up = to_upper_unit(c);
    const auto is_query = [&](char16_t v) { return v == up || v == lo; };
    // A character without case, such as '5', gets a single form, since listing it twice would add
    // its successors twice.
    const std::u16string forms = up == lo ? std::u16string(1, up) : std::u16string { lo, up };
    if (current_.size() > merge_threshold)
        merge_equal_positions();
    for (const Search_state& x : current_) {
        // A pending state keeps its place in the tree until the query catches up, and is not
        // tested against the error limit meanwhile.
        if (x.pending > 0) {
            Search_state waiting = x;
            --waiting.pending;
            add(waiting);
            continue;
        }
        // The limit is given anew with each call, so a state kept under a higher one can exceed it
        // now.
        if (x.errors > a)
            continue;
        if (x.errors == a) {
            // No error left: no skip, no insertion, no replacement; only the
            // query character itself moves on, whichever branch below would
            // take it.
            for (char16_t j : forms) {
                Tree_cursor z;
                if (t.allows(j) && tree_.find_arc(x.cursor, j, z))
                    add({ z, x.depth + 1, 0, x.errors, x.cost });
            }
            continue;
        }
        if (t.may_skip && x.errors + 1 <= a)
            add({ x.cursor, x.depth, 0, x.errors + 1, x.cost + s.indel_cost(c) });
        if (t.may_insert) {
            // Each arc v is tried in two ways: as the character standing for c, then as an extra
            // tree character with j behind it standing for c. For the query "ac" and a tree
            // holding "abc", with a limit of 1, the state after a meets c: v = b uses the one
            // error, and j = c reaches the end of "abc" at depth + 2.
            tree_.for_each_arc(x.cursor, [&](char16_t v, const Tree_cursor& y) {
                std::uint32_t e = x.errors;
                double w = x.cost;
                if (!is_query(v)) {
                    ++e;
                    w += s.substitution_cost(c, v);
                }
                if (e <= a && t.allows(v))
                    add({ y, x.depth + 1, 0, e, w });
                if (v == 0)
                    return;
                // With one error left only the query character itself may
                // follow the inserted one.
                const std::u16string_view candidates = x.errors + 2 > a ? std::u16string_view(forms) : t.characters;
                for (char16_t j : candidates) {
                    if (!t.allows(j))
                        continue;
                    std::uint32_t ej = x.errors + 1;
                    double wj = x.cost + s.indel_cost(v);
                    if (!is_query(j)) {
                        ++ej;
                        wj += s.substitution_cost(v, j);
                    }
                    Tree_cursor z;
                    if (ej <= a && tree_.find_arc(y, j, z))
                        add({ z, x.depth + 2, 0, ej, wj });
                }
            });
        } else {
            follow_allowed(x, t, c, a, s);
        }
    }
    if (next_.size() > max_states) {
        // Hostile queries can multiply states; the cheapest survive.
        std::nth_element(
            next_.begin(), next_.begin() + max_states, next_.end(), [](const Search_state& p, const Search_state& q) {
                // At equal cost the state with fewer errors ranks first, as it has more edits
                // left.
                return p.cost != q.cost ? p.cost < q.cost : p.errors < q.errors;
            });
        // nth_element puts the cheapest states in front but does not sort them, so after a trim
        // their order means nothing.
        next_.resize(max_states);
    }
    current_.swap(next_);
}

void Beam_search::follow_allowed(
    const Search_state& x, const Transition_set& t, char16_t c, std::uint32_t a, Search_strategy& s)
{
    const char16_t lo = to_lower_unit(c);
    const char16_t up = to_upper_unit(c);
    const auto step = [&](char16_t j, const Tree_cursor& z) {
        std::uint32_t e = x.errors;
        double w = x.cost;
        if (j != up && j != lo) {
            ++e;
            w += s.substitution_cost(c, j);
        }
        if (e <= a)
            add({ z, x.depth + 1, 0, e, w });
    };
    // Walk whichever side is shorter: the node's arcs (merged with the
    // ascending characters) or the allowed characters (each searched among
    // the arcs); both ascend, so the states come in the same order.
    if (tree_.arc_count(x.cursor) < t.characters.size()) {
        auto allowed = t.characters.begin();
        const auto end = t.characters.end();
        tree_.for_each_arc(x.cursor, [&](char16_t label, const Tree_cursor& z) {
            // The iterator is not reset between arcs, which works only because both sides ascend;
            // characters out of order would lose matches.
            while (allowed != end && *allowed < label)
                ++allowed;
            if (label != 0 && allowed != end && *allowed == label)
                step(label, z);
        });
        return;
    }
    for (char16_t j : t.characters) {
        Tree_cursor z;
        if (tree_.find_arc(x.cursor, j, z))
            step(j, z);
    }
}

void Beam_search::apply_substitutions(const Transition_set& t, Search_strategy& s)
{
    std::vector<Transition_set> steps;
    std::vector<Tree_cursor> reached;
    std::vector<Tree_cursor> walked;
    for (const Substitution_step& step : t.substitutions) {
        steps.resize(step.text.size());
        // The transitions depend on the step's text and not on the state, so they are built once
        // for all states.
        for (std::uint32_t i = 0; i < step.text.size(); ++i)
            s.transitions(step.text, i, steps[i]);
        for (const Search_state& x : current_) {
            if (x.pending != 0)
                continue;
            // Holds all tree positions the text has led to so far, as one place in it may allow
            // several characters. Once no arc fits, the list stays empty and the step adds nothing
            // for this state.
            reached.assign(1, x.cursor);
            for (const Transition_set& at : steps) {
                walked.clear();
                for (const Tree_cursor& cursor : reached)
                    for (char16_t j : at.characters) {
                        Tree_cursor z;
                        if (tree_.find_arc(cursor, j, z))
                            walked.push_back(z);
                    }
                reached.swap(walked);
            }
            // The current call already consumes one query character, so a step that replaces 3
            // waits for 2 more. A length of 0 is tested for because 0 - 1 would wrap round in the
            // unsigned count.
            const std::uint32_t wait = step.query_length > 0 ? step.query_length - 1 : 0;
            for (const Tree_cursor& cursor : reached)
                if (next_.size() < max_states * 2)
                    add({ cursor, x.depth + static_cast<std::uint32_t>(step.text.size()), wait, 0, 0.0 });
        }
    }
}

void Beam_search::merge_equal_positions()
{
    std::vector<std::uint32_t> lows(current_.size());
    // Looked up once per state, since the sort asks for the same key many times.
    for (std::size_t i = 0; i < current_.size(); ++i)
        lows[i] = tree_.lo(current_[i].cursor.node);
    std::vector<std::size_t> order(current_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto key = [&](std::size_t i) {
        const Search_state& x = current_[i];
        // States at one position end up side by side, those with nothing pending first and the
        // fewest errors leading, so the first of a run is the one to keep. Cost is not in the key;
        // between equal keys the stable sort lets the earlier state win.
        return std::make_tuple(lows[i], x.cursor.node, x.cursor.tail_position, x.depth, x.pending, x.errors);
    };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t p, std::size_t q) { return key(p) < key(q); });
    std::vector<Search_state> merged;
    merged.reserve(max_states);
    // The list's size is no valid index, so it marks that no state has been kept yet.
    std::size_t kept = order.size();
    for (std::size_t i : order) {
        if (kept != order.size()) {
            const Search_state& k = current_[kept];
            const Search_state& x = current_[i];
            // The cursor is compared too: states below leading zeros share
            // depth 0 with the root.
            if (k.cursor.node == x.cursor.node && k.cursor.tail_position == x.cursor.tail_position && k.depth == x.depth
                && k.pending == 0 && x.pending == 0)
                continue;
        }
        merged.push_back(current_[i]);
        kept = i;
    }
    current_.swap(merged);
}

} // namespace Vexa_runtimecore::Geocoding
