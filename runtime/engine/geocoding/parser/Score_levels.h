#pragma once

#include <vector>

namespace Vexa_runtimecore::Geocoding {

// The running score of a candidate while its parse tree is walked: one
// {weighted sum, weight total} pair per open tree level. A compared leaf
// adds (3 s - 2) w, so a leaf scoring 0 costs twice its weight and a
// mismatch weighs more than a match; a closed level adds its own score,
// weighted by its element's weight, to the level above.
class Score_levels
{
public:
    Score_levels() { clear(); }

    // One open level: the root's.
    void clear();
    // Entering a node with children.
    void open_level(bool active = true);
    // Leaving it: its score (1 when nothing in it carried weight), folded
    // into the level above with the element's weight. The root level stays.
    double close_level(double element_weight);
    // A compared leaf of the current level.
    void add_leaf(double score, double weight);

    bool active() const { return levels_.back().active; }
    void set_active(bool active) { levels_.back().active = active; }
    std::size_t depth() const { return levels_.size(); }
    // The root level's weighted sum over its weight total; 0 when nothing
    // carried weight, since then nothing of the candidate was compared.
    double root_score() const;

private:
    struct Level
    {
        double weighted_sum = 0.0;
        double weight_total = 0.0;
        bool active = true;
    };

    std::vector<Level> levels_;
};

} // namespace Vexa_runtimecore::Geocoding
