/*
 * Keeps a stack of weighted averages that a tree walk fills from the leaves up: leaves add to the
 * top level, and closing a level pops it and folds its average into its parent, so opens and
 * closes must pair.
 */
#include "geocoding/parser/Score_levels.h"

namespace Vexa_runtimecore::Geocoding {

void Score_levels::clear()
{
    // Room for the usual depth of a parse tree at once: every candidate is
    // scored with a fresh walk.
    levels_.reserve(4);
    levels_.assign(1, Level {});
}

void Score_levels::open_level(bool active)
{
    levels_.push_back({ 0.0, 0.0, active });
}

double Score_levels::close_level(double element_weight)
{
    if (levels_.size() < 2)
        return root_score();
    const Level closed = levels_.back();
    levels_.pop_back();
    const double score = closed.weight_total == 0.0 ? 1.0 : closed.weighted_sum / closed.weight_total;
    Level& parent = levels_.back();
    parent.weight_total += element_weight;
    parent.weighted_sum += element_weight * score;
    return score;
}

void Score_levels::add_leaf(double score, double weight)
{
    Level& level = levels_.back();
    // Two leaves of weight 1 scoring 1.0 and 0.5 add 1.0 and -0.5, so their level averages 0.25;
    // an average can be negative.
    level.weighted_sum += (3.0 * score - 2.0) * weight;
    level.weight_total += weight;
}

double Score_levels::root_score() const
{
    const Level& root = levels_.front();
    return root.weight_total == 0.0 ? 0.0 : root.weighted_sum / root.weight_total;
}

} // namespace Vexa_runtimecore::Geocoding
