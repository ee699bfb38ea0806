/*
 * Builds a first tour by following the cheapest finite links of the cost matrix. build tries
 * place_end_stops first, which pins stops with one usable entry, grows chains from the dead ends
 * towards the middle and fills the rest with nearest_neighbour_with_sides; without dead ends, a
 * plain or a side-choosing search covers all stops. During a search, entry choices exist as side
 * bits relative to the entry a stop currently uses. flip_sides writes them into the shared
 * context's stops after the tour is complete, so the stops must not change between the setting of
 * the bits and that call.
 */
#include "network_analyst/sequencing/Tsp_start_tour.h"

#include "network_analyst/sequencing/no_path.h"

#include <algorithm>
#include <limits>

namespace Vexa_runtimecore::Network_analyst {

namespace {

// The strictly cheapest finite link met so far.
struct Candidate
{
    // Starting at no_path makes the strict comparison in offer reject cells without a path, so
    // stop stays -1 when nothing can be linked; the callers test for that.
    double cost = no_path;
    std::int32_t stop = -1;
    bool flipped = false;
    // The link leaves (or enters) the chain's end in its other entry.
    bool other_side = false;

    void offer(double c, std::int32_t s, bool f, bool other)
    {
        // On equal costs the earlier offer stays. The callers go through the stops in ascending
        // order and try the unflipped entry first, which makes ties repeatable.
        if (c < cost)
            *this = { c, s, f, other };
    }
};

// Compares stops and ignores side bits: {4, 2} and {2, 4} match whichever entries they use. A
// chain of one stop matches itself.
bool reversed(const Tsp_start_tour::Chain& a, const Tsp_start_tour::Chain& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.rbegin(), [](const auto& x, const auto& y) { return x.stop == y.stop; });
}

} // namespace

// The context, the range and the generator are held by address and must outlive this object. The
// range is read when build runs, and a draw there advances the caller's generator.
Tsp_start_tour::Tsp_start_tour(Tsp_cost_context& context, bool preserve_first, bool preserve_last, bool static_mode,
    const std::array<std::int32_t, 2>& range, std::mt19937& random)
    : context_(&context)
    , preserve_first_(preserve_first)
    , preserve_last_(preserve_last)
    , static_mode_(static_mode)
    , range_(&range)
    , random_(&random)
{ }

std::vector<std::int32_t> Tsp_start_tour::build()
{
    // Static mode skips this step because it would rearrange stops. An empty result means there
    // are no dead ends; stops with a cut-off entry have been fixed by then, and the searches below
    // work on those changed stops.
    if (!static_mode_) {
        std::vector<std::int32_t> tour = place_end_stops();
        if (!tour.empty())
            return tour;
    }
    std::int32_t start = 0;
    // Both bounds are inclusive, and the distribution requires the lower one not to exceed the
    // upper, hence the test. The draw is used directly as a stop index, so the range has to lie
    // within 0 to n - 1.
    if (!preserve_first_ && !static_mode_ && (*range_)[0] <= (*range_)[1])
        start = std::uniform_int_distribution<std::int32_t>((*range_)[0], (*range_)[1])(*random_);
    const std::int32_t n = context_->stop_count();
    // As many columns as stops means that each stop has a single entry, which leaves no sides to
    // choose.
    if (context_->matrix->columns() == n) {
        std::vector<std::int32_t> tour = nearest_neighbour(start);
        if (tour.empty())
            context_->fail_unreachable();
        return tour;
    }
    std::vector<bool> sides(static_cast<std::size_t>(n), false);
    std::vector<std::int32_t> tour
        = nearest_neighbour_with_sides(start, std::vector<bool>(static_cast<std::size_t>(n), false), sides);
    if (tour.empty())
        context_->fail_unreachable();
    flip_sides(sides);
    return tour;
}

std::vector<std::int32_t> Tsp_start_tour::nearest_neighbour(std::int32_t start) const
{
    const std::int32_t n = context_->stop_count();
    std::vector<std::int32_t> tour(static_cast<std::size_t>(n), -1);
    std::vector<bool> placed(static_cast<std::size_t>(n), false);
    tour[0] = start;
    placed[static_cast<std::size_t>(start)] = true;
    // When the start is itself the last stop, reserving it would put it into the tour twice.
    const bool reserve_last = preserve_last_ && start != n - 1;
    if (reserve_last) {
        tour.back() = n - 1;
        placed.back() = true;
    }
    // With 5 stops and a reserved last one, k runs from 1 to 3, as place 4 is already filled.
    const std::int32_t end = reserve_last ? n - 1 : n;
    for (std::int32_t k = 1; k < end; ++k) {
        Candidate best;
        const std::int32_t previous = tour[static_cast<std::size_t>(k - 1)];
        for (std::int32_t s = 0; s < n; ++s)
            if (!placed[static_cast<std::size_t>(s)])
                best.offer(context_->cost(previous, s), s, false, false);
        if (best.stop < 0)
            return {};
        tour[static_cast<std::size_t>(k)] = best.stop;
        placed[static_cast<std::size_t>(best.stop)] = true;
    }
    return tour;
}

std::vector<std::int32_t> Tsp_start_tour::nearest_neighbour_with_sides(
    std::int32_t start, const std::vector<bool>& preset, std::vector<bool>& sides) const
{
    const std::int32_t n = context_->stop_count();
    std::vector<bool> placed = preset;
    std::int32_t count = n;
    // The start counts even when it is preset, because a start chain hands over its final stop as
    // the start. With 6 stops, preset {0, 1, 5} and start 1, the count is 6 - 2 = 4: stop 1 and
    // the three free ones.
    for (std::int32_t s = 0; s < n; ++s)
        count -= preset[static_cast<std::size_t>(s)] && s != start;
    placed[static_cast<std::size_t>(start)] = true;
    // A preserved last stop keeps the final place, unless it is preset (an
    // end chain that ends the tour anyway).
    const bool reserve_last = preserve_last_ && !preset.back() && start != n - 1;
    if (reserve_last)
        placed.back() = true;
    std::vector<std::int32_t> tour { start };
    for (std::int32_t k = 1; k < count; ++k) {
        const std::int32_t p = tour.back();
        const bool p_side = sides[static_cast<std::size_t>(p)];
        Candidate best;
        const auto consider = [&](std::int32_t s) {
            for (const bool other : { false, true }) {
                // From the second step on, p was reached through the entry its side bit names, and
                // leaving by the other one would invalidate the link already chosen. The switch is
                // therefore offered for the first link alone.
                if (other && k != 1)
                    break;
                const std::int32_t from = entry(p, p_side != other);
                for (const bool flipped : { false, true })
                    best.offer(context_->matrix->get(from, entry(s, flipped)), s, flipped, other);
            }
        };
        // The reserved stop is marked as placed, so the loop below would pass over it; it is
        // offered here for the final place, and still needs a finite link.
        if (reserve_last && k == count - 1) {
            consider(n - 1);
        } else {
            for (std::int32_t s = 0; s < n; ++s)
                if (!placed[static_cast<std::size_t>(s)])
                    consider(s);
        }
        if (best.stop < 0)
            return {};
        if (best.other_side)
            sides[static_cast<std::size_t>(p)] = !p_side;
        sides[static_cast<std::size_t>(best.stop)] = best.flipped;
        placed[static_cast<std::size_t>(best.stop)] = true;
        tour.push_back(best.stop);
    }
    return tour;
}

bool Tsp_start_tour::finite(std::int32_t from_entry, std::int32_t to_entry) const
{
    return context_->matrix->get(from_entry, to_entry) < no_path;
}

// Looks at both entries of the other stops, since their sides are still open. The stop itself is
// skipped: a link between its own two entries leads nowhere else.
bool Tsp_start_tour::leaves(std::int32_t s, std::int32_t e) const
{
    for (std::int32_t t = 0; t < context_->stop_count(); ++t)
        if (t != s && (finite(e, context_->stop(t).first_entry) || finite(e, context_->stop(t).second_entry)))
            return true;
    return false;
}

bool Tsp_start_tour::arrives(std::int32_t s, std::int32_t e) const
{
    for (std::int32_t t = 0; t < context_->stop_count(); ++t)
        if (t != s && (finite(context_->stop(t).first_entry, e) || finite(context_->stop(t).second_entry, e)))
            return true;
    return false;
}

// Classifies the stops by their finite links, then assembles the tour as start chain,
// nearest-neighbour middle and end chain. The context's stops are changed at two moments: cut-off
// entries are removed during classification, and chosen sides are flipped at the end.
std::vector<std::int32_t> Tsp_start_tour::place_end_stops()
{
    const std::int32_t n = context_->stop_count();
    std::vector<std::int32_t> dead_ends;
    for (std::int32_t s = 0; s < n; ++s) {
        Tsp_stop& stop = (*context_->stops)[static_cast<std::size_t>(s)];
        const std::int32_t a = stop.first_entry;
        const std::int32_t b = stop.second_entry;
        const bool a_out = leaves(s, a);
        const bool a_in = arrives(s, a);
        const bool b_out = leaves(s, b);
        const bool b_in = arrives(s, b);
        const bool a_cut = !a_out && !a_in;
        const bool b_cut = !b_out && !b_in;
        // A one-entry stop has a equal to b, so it is cut off in both or in neither; the two
        // branches below concern two-entry stops.
        if (a_cut && b_cut)
            context_->fail_unreachable();
        // Both entry fields now name the surviving entry, so a later flip no longer changes the
        // matrix row in use.
        if (a_cut)
            stop = { false, 2, b, b, b };
        else if (b_cut)
            stop = { true, 1, a, a, a };
        // A stop inside the tour is entered and left through the same entry, so one entry must
        // offer both. A stop reached only by a and left only by b counts as a dead end.
        const bool a_open = !a_cut && a_out && a_in;
        const bool b_open = !b_cut && b_out && b_in;
        if (!(a_open || b_open))
            dead_ends.push_back(s);
    }
    if (dead_ends.empty())
        return {};
    // An open path has two ends, so a third dead end cannot be placed.
    if (dead_ends.size() > 2)
        context_->fail_unreachable();

    std::vector<Chain> starts;
    std::vector<Chain> ends;
    // A dead end is tried in both roles, except where a preserved first or last stop already holds
    // that end of the tour.
    for (const std::int32_t x : dead_ends) {
        if (!preserve_first_ || x == 0)
            starts.push_back(grow_chain(x, true));
        if (!preserve_last_ || x == n - 1)
            ends.push_back(grow_chain(x, false));
    }
    if (dead_ends.size() == 2 ? starts.empty() || ends.empty() : starts.empty() && ends.empty())
        context_->fail_unreachable();
    const Chain* start = starts.empty() ? nullptr : &starts[0];
    const Chain* end = ends.empty() ? nullptr : &ends[0];
    // Both chains may have grown from the same dead end. With dead ends 0 and 4 and a preserved
    // first stop, starts holds the chain of 0 and ends those of 0 and 4; if the two chains of 0
    // mirror each other, the end becomes the chain of 4.
    if (start != nullptr && end != nullptr && reversed(*start, *end)) {
        // A lone dead-end stop is its own reverse: it starts the tour when
        // it can be left and ends it otherwise.
        if (starts.size() == 1 && ends.size() == 1) {
            const std::int32_t x = start->back().stop;
            if (start->size() == 1 && !leaves(x, context_->stop(x).first_entry)
                && !leaves(x, context_->stop(x).second_entry))
                start = nullptr;
            else
                end = nullptr;
        } else if (starts.size() == 2 && ends.size() == 1)
            start = &starts[1];
        else if (ends.size() > 1)
            end = &ends[1];
    }
    std::vector<bool> preset(static_cast<std::size_t>(n), false);
    std::vector<bool> sides(static_cast<std::size_t>(n), false);
    // Chains that share a stop cannot both be kept: the start chain wins.
    if (start != nullptr && end != nullptr)
        for (const Chained& c : *start)
            if (std::any_of(end->begin(), end->end(), [&](const Chained& e) { return e.stop == c.stop; }))
                end = nullptr;
    for (const Chain* chain : { start, end })
        if (chain != nullptr)
            for (const Chained& c : *chain) {
                preset[static_cast<std::size_t>(c.stop)] = true;
                sides[static_cast<std::size_t>(c.stop)] = c.flipped;
            }
    std::vector<std::int32_t> tour;
    std::int32_t first = 0;
    // The chain's last stop is left out here because the search below returns it as the first stop
    // of its own result.
    if (start != nullptr) {
        for (std::size_t k = 0; k + 1 < start->size(); ++k)
            tour.push_back((*start)[k].stop);
        first = start->back().stop;
    } else {
        while (first < n && preset[static_cast<std::size_t>(first)])
            ++first;
    }
    // An end chain may already hold every stop.
    if (first < n) {
        const std::vector<std::int32_t> rest = nearest_neighbour_with_sides(first, preset, sides);
        if (rest.empty())
            context_->fail_unreachable();
        tour.insert(tour.end(), rest.begin(), rest.end());
    }
    if (end != nullptr)
        for (const Chained& c : *end)
            tour.push_back(c.stop);
    // The bits were set relative to the entries in use until now, so this comes after the last
    // search that reads them.
    flip_sides(sides);
    return tour;
}

// Follows the cheapest link from x, forward for a start chain and against the direction of travel
// for an end chain, and adds stops as long as they depend on the chain. The result is in travel
// order either way.
Tsp_start_tour::Chain Tsp_start_tour::grow_chain(std::int32_t x, bool forward) const
{
    const std::int32_t n = context_->stop_count();
    Chain chain { { x, false } };
    std::vector<bool> members(static_cast<std::size_t>(n), false);
    members[static_cast<std::size_t>(x)] = true;
    while (true) {
        // The reference is taken anew in each round because push_back below may move the elements.
        Chained& last = chain.back();
        const bool first_step = chain.size() == 1;
        Candidate best;
        for (std::int32_t s = 0; s < n; ++s) {
            if (members[static_cast<std::size_t>(s)])
                continue;
            for (const bool other : { false, true }) {
                if (other && !first_step)
                    break;
                const std::int32_t own = entry(last.stop, last.flipped != other);
                for (const bool flipped : { false, true }) {
                    const std::int32_t next = entry(s, flipped);
                    best.offer(forward ? context_->matrix->get(own, next) : context_->matrix->get(next, own), s,
                        flipped, other);
                }
            }
        }
        if (best.stop < 0) {
            if (static_cast<std::int32_t>(chain.size()) == n)
                last.flipped = false;
            break;
        }
        // Possible in the first round alone, while x has no neighbour yet. The switch stays even
        // if the new stop is then turned down.
        if (best.other_side)
            last.flipped = !last.flipped;
        // The chain grows while the new stop is linked with the chain's
        // stops alone.
        const std::int32_t chosen = entry(best.stop, best.flipped);
        // The test demands equality for the other stops: members must have a link with the chosen
        // entry, and outsiders must not. Going forward from chain {4} to stop 2, a finite link
        // from stop 1 to 2 ends the growth, since 2 can then also be visited after 1.
        bool only_members = true;
        for (std::int32_t t = 0; t < n && only_members; ++t) {
            if (t == best.stop)
                continue;
            const Tsp_stop& other = context_->stop(t);
            bool linked = false;
            for (const std::int32_t e : { other.first_entry, other.second_entry })
                linked = linked || (forward ? finite(e, chosen) : finite(chosen, e));
            only_members = linked == members[static_cast<std::size_t>(t)];
        }
        if (!only_members)
            break;
        chain.push_back({ best.stop, best.flipped });
        members[static_cast<std::size_t>(best.stop)] = true;
    }
    // An end chain grows backwards from its dead end: 5, then 3, is travelled as 3, 5.
    if (!forward)
        std::reverse(chain.begin(), chain.end());
    return chain;
}

void Tsp_start_tour::flip_sides(const std::vector<bool>& sides)
{
    for (std::size_t s = 0; s < sides.size(); ++s)
        if (sides[s])
            (*context_->stops)[s].flip();
}

} // namespace Vexa_runtimecore::Network_analyst
