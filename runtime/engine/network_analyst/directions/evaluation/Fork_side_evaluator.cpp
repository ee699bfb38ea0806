/*
 * Classifies each leg element by the side of the fork the route takes into it, working lazily and
 * keeping one cached code per element. prime must run first for each leg, as it sizes the cache;
 * integer_value then fills a slot through compute, which gathers turn angles and passes them to
 * fork_side_code.
 */
#include "network_analyst/directions/evaluation/Fork_side_evaluator.h"

#include "network_analyst/traversal/Traversal_result.h"

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr std::int32_t left_side = 1;
constexpr std::int32_t right_side = 2;
constexpr std::int32_t centre = 3;
constexpr std::int32_t no_fork = 4;

// Into [-180, 180).
double signed_angle(double degrees)
{
    while (degrees < -180.0)
        degrees += 360.0;
    while (degrees >= 180.0)
        degrees -= 360.0;
    return degrees;
}

} // namespace

// With a route turn of -10 and turns {-10, 25}, f is 0 and 35: the zero counts on neither side,
// the 35 counts as right, and the result is 1. Fewer than two turns give 4.
std::int32_t fork_side_code(double route_turn, const std::vector<double>& continuation_turns)
{
    const double t = signed_angle(route_turn);
    int left = 0;
    int right = 0;
    if (continuation_turns.size() > 1) {
        for (const double turn : continuation_turns) {
            const double f = signed_angle(turn) - t;
            if (f >= -45.0 && f < 0.0)
                ++left;
            else if (f > 0.0 && f <= 45.0)
                ++right;
        }
    }
    // Branches to the right put the route on the left of the fork.
    if (left == 0)
        return right == 0 ? no_fork : left_side;
    return right == 0 ? right_side : centre;
}

Fork_side_evaluator::Fork_side_evaluator(
    Recognition_data::Evaluator_base& turn_angle, Adjacencies_evaluator& adjacencies)
    : Evaluator_observer("FORK_SIDE", 0)
    , turn_angle_(&turn_angle)
    , adjacencies_(&adjacencies)
{ }

void Fork_side_evaluator::prime(const Evaluation_context& context)
{
    // An empty slot means not computed yet. Filling the front slot here also keeps compute from
    // being called with i = 0, where it would read element -1.
    sides_.assign(context.traversal ? context.traversal->elements.size() : 0, std::nullopt);
    // The first element of a leg is never the branch of a fork.
    if (!sides_.empty())
        sides_.front() = no_fork;
}

void Fork_side_evaluator::integer_value(std::int32_t i, std::int32_t& out)
{
    check_index(i, sides_.size());
    std::optional<std::int32_t>& side = sides_[static_cast<std::size_t>(i)];
    if (!side)
        side = compute(i);
    out = *side;
}

std::int32_t Fork_side_evaluator::compute(std::int32_t i)
{
    double route_turn = 0.0;
    turn_angle_->double_value(i, route_turn);
    // The fork lies at the end of element i - 1, which is where element i starts.
    const Adjacencies_evaluator::Lists& lists = adjacencies_->lists(i - 1);
    if (lists.entries_open.size() != 1)
        return no_fork;
    // Copied: the turn angles may read the adjacencies of other elements.
    const Integers continuations = lists.continuations_open;
    std::vector<double> turns;
    for (const std::int32_t c : continuations) {
        double turn = 0.0;
        turn_angle_->adjacent_double_value(i - 1, c, turn);
        turns.push_back(turn);
    }
    return fork_side_code(route_turn, turns);
}

} // namespace Vexa_runtimecore::Network_analyst
