/*
 * Finds the pairs of a red and a blue envelope that lie within a tolerance of each other, one pair
 * per call of next(). Each side is filled by its start, add and end calls; next() then runs a
 * state machine in which step_ names the step to run or resume. Small inputs are compared pair by
 * pair. Larger ones are swept from the highest y down, each side keeping the x intervals of its
 * open envelopes in a tree that the other side's tops query.
 */
#include "geometry/accelerators/Envelope_pair_intersector.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/index/Interval_tree_impl.h"
#include "geometry/index/Interval_tree_iterator_impl.h"

#include <algorithm>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// With fewer envelopes than this on either side, trees and sorting are skipped: 9 red against 1000
// blue take 9000 plain tests.
constexpr int brute_force_limit = 10;

// An end point code is twice the envelope's index, plus one for the top: 6 is the bottom of
// envelope 3 and 7 its top.
bool is_top(int code)
{
    return (code & 1) != 0;
}

} // namespace

Envelope_pair_intersector::Envelope_pair_intersector() = default;

Envelope_pair_intersector::~Envelope_pair_intersector() = default;

// Drops this side's envelopes and ends any run in progress, while the other side keeps its own.
// Clearing pending_ takes both sides' lists with it, so both list handles must go back to -1.
void Envelope_pair_intersector::start_construction(Side& side, Side& other)
{
    side.adding = true;
    other.adding = false;
    done_ = true;
    red_.cursor = blue_.cursor = -1;
    current_red_ = current_blue_ = -1;
    pending_.clear();
    red_.pending_list = blue_.pending_list = -1;
    side.envelopes.clear();
    side.elements.clear();
}

void Envelope_pair_intersector::start_red_construction()
{
    start_construction(red_, blue_);
}

void Envelope_pair_intersector::start_blue_construction()
{
    start_construction(blue_, red_);
}

void Envelope_pair_intersector::add_red_envelope(int element, const Envelope_2D& envelope)
{
    if (!red_.adding)
        throw_invalid_call();
    red_.elements.push_back(element);
    red_.envelopes.push_back(envelope);
}

void Envelope_pair_intersector::add_blue_envelope(int element, const Envelope_2D& envelope)
{
    if (!blue_.adding)
        throw_invalid_call();
    blue_.elements.push_back(element);
    blue_.envelopes.push_back(envelope);
}

void Envelope_pair_intersector::end_red_construction()
{
    if (!red_.adding)
        throw_invalid_call();
    red_.adding = false;
    end_construction(Step::red_initialisation, Step::blue_initialisation);
}

void Envelope_pair_intersector::end_blue_construction()
{
    if (!blue_.adding)
        throw_invalid_call();
    blue_.adding = false;
    end_construction(Step::blue_initialisation, Step::red_initialisation);
}

// Red rebuilt and then blue, with no next() between, finds the red step still waiting and widens
// it to a full one. While a side is empty, done_ stays true and next() answers false.
void Envelope_pair_intersector::end_construction(Step own, Step others)
{
    if (red_.envelopes.empty() || blue_.envelopes.empty())
        return;
    done_ = false;
    // A side rebuilt alone keeps the other's tree and sorted end points.
    if (step_ == Step::none || step_ == others)
        step_ = Step::full_initialisation;
    else if (step_ != Step::full_initialisation)
        step_ = own;
}

bool Envelope_pair_intersector::next()
{
    if (step_ == Step::none || done_)
        return false;
    // A step returns true to go on with whatever step_ now names, and false to stop, at a pair or
    // at the end.
    while (run(step_)) { }
    return !done_;
}

bool Envelope_pair_intersector::run(Step step)
{
    switch (step) {
    case Step::full_initialisation:
        return initialise(true, true);
    case Step::red_initialisation:
        return initialise(true, false);
    case Step::blue_initialisation:
        return initialise(false, true);
    case Step::brute_force_outer:
        return brute_force_outer();
    case Step::brute_force_inner:
        return brute_force_inner();
    case Step::sweep:
        return sweep();
    case Step::red_event:
        return event(red_, blue_, current_red_, Step::red_hit);
    case Step::red_hit:
        return hit(red_, blue_, current_red_, current_blue_);
    case Step::blue_event:
        return event(blue_, red_, current_blue_, Step::blue_hit);
    case Step::blue_hit:
        return hit(blue_, red_, current_blue_, current_red_);
    case Step::none:
        break;
    }
    return false;
}

bool Envelope_pair_intersector::initialise(bool red, bool blue)
{
    current_red_ = current_blue_ = -1;
    if (red_.envelopes.size() < std::size_t(brute_force_limit)
        || blue_.envelopes.size() < std::size_t(brute_force_limit)) {
        red_.cursor = int(red_.envelopes.size());
        step_ = Step::brute_force_outer;
        return true;
    }
    // A side kept from a brute-force run has no sorted end points yet.
    const auto ready = [](const Side& side) { return side.end_points.size() == 2 * side.envelopes.size(); };
    for (auto [side, rebuild] : { std::pair(&red_, red), std::pair(&blue_, blue) }) {
        if (rebuild || !side->tree || !ready(*side)) {
            initialise_side(*side);
            continue;
        }
        side->cursor = int(side->end_points.size());
        if (side->tree->size() > 0)
            side->tree->reset(false);
        side->pending_list = -1;
        // Node numbers left by an interrupted run would make a bottom event delete from a list
        // that is gone instead of removing from the tree.
        std::fill(side->pending_nodes.begin(), side->pending_nodes.end(), -1);
    }
    pending_.clear();
    red_.pending_list = blue_.pending_list = -1;
    step_ = Step::sweep;
    return true;
}

void Envelope_pair_intersector::initialise_side(Side& side)
{
    if (!side.tree)
        side.tree = std::make_unique<Interval_tree_impl>();
    side.tree->reset(true);
    // Intervals go in by envelope index, so the numbers passed to insert and remove and returned
    // by the iterator index envelopes.
    for (const Envelope_2D& e : side.envelopes)
        side.tree->add_interval(std::min(e.xmin, e.xmax), std::max(e.xmin, e.xmax));
    side.tree->build();
    if (!side.tree_iterator)
        side.tree_iterator = side.tree->get_iterator();
    const int count = int(side.envelopes.size());
    side.end_points.resize(std::size_t(2 * count));
    for (int c = 0; c < 2 * count; ++c)
        side.end_points[std::size_t(c)] = c;
    sorter_.sort(
        side.end_points.data(), 2 * count, [&](int code) { return end_point_y(side, code); },
        [&](int a, int b) { return end_point_before(side, a, b); });
    side.cursor = 2 * count;
    side.pending_list = -1;
    side.pending_nodes.assign(std::size_t(count), -1);
}

// Half the tolerance goes to each end point, so two envelopes share all of it. With tolerance 0.5,
// a bottom at 5.25 and a top at 4.75 both become 5.0, and the pair still meets because tops are
// handled first on a tie.
double Envelope_pair_intersector::end_point_y(const Side& side, int code) const
{
    const Envelope_2D& e = side.envelopes[std::size_t(code >> 1)];
    return is_top(code) ? e.ymax + tolerance_ * 0.5 : e.ymin - tolerance_ * 0.5;
}

// Bottoms sort below tops at equal y; the cursor runs from the end, so an envelope without height
// opens before it closes.
bool Envelope_pair_intersector::end_point_before(const Side& side, int a, int b) const
{
    const double ya = end_point_y(side, a);
    const double yb = end_point_y(side, b);
    return ya < yb || (ya == yb && !is_top(a) && is_top(b));
}

bool Envelope_pair_intersector::brute_force_outer()
{
    const int before = red_.cursor--;
    current_red_ = red_.cursor;
    if (before > 0) {
        blue_.cursor = int(blue_.envelopes.size());
        step_ = Step::brute_force_inner;
        return true;
    }
    current_blue_ = -1;
    done_ = true;
    return false;
}

bool Envelope_pair_intersector::brute_force_inner()
{
    if (blue_.cursor == 0) {
        step_ = Step::brute_force_outer;
        return true;
    }
    --blue_.cursor;
    const Envelope_2D grown = red_.envelopes[std::size_t(current_red_)].get_inflated(tolerance_, tolerance_);
    if (!grown.intersects(blue_.envelopes[std::size_t(blue_.cursor)]))
        return true;
    // step_ stays at the inner step, so the next call goes on with the blue envelope below this
    // one.
    current_blue_ = blue_.cursor;
    return false;
}

bool Envelope_pair_intersector::sweep()
{
    // The sweep ends with the last bottom of either colour, so both have
    // end points left here.
    const int red = red_.end_points[std::size_t(red_.cursor - 1)];
    const int blue = blue_.end_points[std::size_t(blue_.cursor - 1)];
    const double red_y = end_point_y(red_, red);
    const double blue_y = end_point_y(blue_, blue);
    const bool red_first = red_y > blue_y || (red_y == blue_y && (is_top(red) || !is_top(blue)));
    step_ = red_first ? Step::red_event : Step::blue_event;
    return true;
}

bool Envelope_pair_intersector::event(Side& side, Side& other, int& current, Step hit_step)
{
    const int code = side.end_points[std::size_t(--side.cursor)];
    const int i = code >> 1;
    if (!is_top(code)) {
        int& pending = side.pending_nodes[std::size_t(i)];
        // An envelope still waiting in the list is not in the tree, so it leaves the list alone.
        if (pending != -1) {
            pending_.delete_element(side.pending_list, pending);
            pending = -1;
        } else {
            side.tree->remove(i);
        }
        step_ = Step::sweep;
        // With one colour used up, no later top can find a partner, so what the other side has
        // left is skipped.
        if (side.cursor > 0)
            return true;
        current_red_ = current_blue_ = -1;
        done_ = true;
        return false;
    }
    // The other side's deferred envelopes must enter its tree before the query, or pairs with them
    // would be missed.
    if (other.pending_list != -1) {
        for (int e = pending_.get_first_element(other.pending_list); e != -1; e = pending_.get_next_element(e)) {
            const int waiting = pending_.get_element_value(e);
            other.tree->insert(waiting);
            other.pending_nodes[std::size_t(waiting)] = -1;
        }
        pending_.clear_list(other.pending_list);
    }
    // Nothing to meet yet: insertion is put off, and saved altogether if this envelope closes
    // before a top of the other colour comes.
    if (other.tree->size() < 1) {
        if (side.pending_list == -1)
            side.pending_list = pending_.create_list(0);
        side.pending_nodes[std::size_t(i)] = pending_.add_element(side.pending_list, i);
        step_ = Step::sweep;
        return true;
    }
    const Envelope_2D& e = side.envelopes[std::size_t(i)];
    // The tree holds x intervals without tolerance, so the query is widened by all of it at both
    // ends.
    other.tree_iterator->reset_iterator(std::min(e.xmin, e.xmax) - tolerance_, std::max(e.xmin, e.xmax) + tolerance_);
    current = i;
    step_ = hit_step;
    return true;
}

bool Envelope_pair_intersector::hit(Side& side, Side& other, int& current, int& other_current)
{
    const int found = other.tree_iterator->next();
    if (found != -1) {
        other_current = found;
        return false;
    }
    // Reached once the hits are used up. Later tops of the other colour find this envelope in the
    // tree, so a pair is reported once, at the lower of its two tops.
    side.tree->insert(current);
    step_ = Step::sweep;
    return true;
}

} // namespace Vexa_runtimecore::Geometry
