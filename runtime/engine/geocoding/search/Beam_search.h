#pragma once

#include "geocoding/search/Search_state.h"

#include <vector>

namespace Vexa_runtimecore::Geocoding {

class Dictionary_tree;
class Search_strategy;
struct Transition_set;

// The states of a dictionary search after each query character: the tree
// positions reachable with the edits that a strategy allows.
class Beam_search
{
public:
    // The beam keeps at most this many states, the cheapest.
    static constexpr std::size_t max_states = 16384;
    // Above this many states, states at one position (pending none) are
    // merged into the one with the fewest errors.
    static constexpr std::size_t merge_threshold = 100;

    explicit Beam_search(const Dictionary_tree& tree);

    // Starts at the root; with `leading_zeros` also below each '0' arc
    // taken from there.
    void start(bool leading_zeros);
    // Consumes query character c under the position's transitions, allowing
    // `allowed` errors.
    void advance(const Transition_set& t, Search_strategy& s, char16_t c, std::uint32_t allowed);

    const std::vector<Search_state>& states() const { return current_; }
    bool empty() const { return current_.empty(); }

private:
    void apply_substitutions(const Transition_set& t, Search_strategy& s);
    void merge_equal_positions();
    // The states reached from x by taking an allowed character.
    void follow_allowed(
        const Search_state& x, const Transition_set& t, char16_t c, std::uint32_t a, Search_strategy& s);
    void add(const Search_state& state) { next_.push_back(state); }

    const Dictionary_tree& tree_;
    std::vector<Search_state> current_;
    std::vector<Search_state> next_;
};

} // namespace Vexa_runtimecore::Geocoding
