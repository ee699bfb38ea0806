#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/index/Bucket_sort.h"
#include "geometry/index/Index_list_set.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Interval_tree_impl;
class Interval_tree_iterator_impl;

// Finds, one per call of next, every pair of a red and a blue envelope that
// lie within the tolerance of each other on both axes. Below 10 envelopes on
// either side by brute force (red from last to first, for each red blue from
// last to first); otherwise by a sweep downwards in y with one interval tree
// of active x-ranges per colour, each pair reported by whichever of its two
// envelopes enters the sweep later. An envelope entering while the other
// colour has nothing active waits in a pending list instead of its tree.
class Envelope_pair_intersector
{
public:
    Envelope_pair_intersector();
    Envelope_pair_intersector(const Envelope_pair_intersector&) = delete;
    Envelope_pair_intersector& operator=(const Envelope_pair_intersector&) = delete;
    ~Envelope_pair_intersector();

    // A construction phase per colour; adding or ending outside it throws
    // Invalid_call. Callers add only non-empty envelopes.
    void start_red_construction();
    void add_red_envelope(int element, const Envelope_2D& envelope);
    void end_red_construction();
    void start_blue_construction();
    void add_blue_envelope(int element, const Envelope_2D& envelope);
    void end_blue_construction();

    void set_tolerance(double tolerance) { tolerance_ = tolerance; }
    double get_tolerance() const { return tolerance_; }

    // True when a new pair is current; false at the end, and before both
    // sets are complete and non-empty.
    bool next();

    int get_red_element() const { return red_.elements[std::size_t(current_red_)]; }
    int get_blue_element() const { return blue_.elements[std::size_t(current_blue_)]; }
    const Envelope_2D& get_red_envelope() const { return red_.envelopes[std::size_t(current_red_)]; }
    const Envelope_2D& get_blue_envelope() const { return blue_.envelopes[std::size_t(current_blue_)]; }

private:
    // The envelopes of one colour and their sweep state.
    struct Side
    {
        std::vector<Envelope_2D> envelopes;
        std::vector<int> elements;
        // Bottom (2i) and top (2i + 1) codes in sweep order; the sweep
        // consumes them from the back.
        std::vector<int> end_points;
        std::unique_ptr<Interval_tree_impl> tree;
        std::shared_ptr<Interval_tree_iterator_impl> tree_iterator;
        int pending_list = -1;
        std::vector<int> pending_nodes;
        int cursor = -1;
        bool adding = false;
    };

    enum class Step {
        none,
        full_initialisation,
        red_initialisation,
        blue_initialisation,
        brute_force_outer,
        brute_force_inner,
        sweep,
        red_event,
        red_hit,
        blue_event,
        blue_hit
    };

    void start_construction(Side& side, Side& other);
    void end_construction(Step own, Step others);
    // Each step answers true to go on, false to stop in next.
    bool run(Step step);
    bool initialise(bool red, bool blue);
    void initialise_side(Side& side);
    bool brute_force_outer();
    bool brute_force_inner();
    bool sweep();
    bool event(Side& side, Side& other, int& current, Step hit_step);
    bool hit(Side& side, Side& other, int& current, int& other_current);
    double end_point_y(const Side& side, int code) const;
    bool end_point_before(const Side& side, int a, int b) const;

    double tolerance_ = 0.0;
    Side red_;
    Side blue_;
    int current_red_ = -1;
    int current_blue_ = -1;
    Index_list_set pending_;
    Bucket_sort sorter_;
    Step step_ = Step::none;
    bool done_ = true;
};

} // namespace Vexa_runtimecore::Geometry
