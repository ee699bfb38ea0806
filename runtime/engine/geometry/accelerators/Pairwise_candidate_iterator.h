#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/multi_vertex/Multi_path_impl.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Envelope_pair_intersector;
class Quad_tree_impl;
class Quad_tree_iterator_impl;

// Lists, one per call of next, the pairs of paths (path mode) or segments of
// two multipaths, a red and b blue, whose envelopes meet within the
// tolerance. With a quad tree of the mode on a (else on b) the other
// geometry's paths or segments query it one at a time, so a geometry tested
// against many others touches few parts; a segment query also drops the
// entries its line misses. Without a tree an envelope pair intersector over
// both finds the pairs. Nothing is listed ahead: each pair is found when
// asked for. Both geometries (and their trees) must outlive the iterator and
// stay unchanged while it runs.
class Pairwise_candidate_iterator
{
public:
    Pairwise_candidate_iterator(const Multi_path_impl& a, const Multi_path_impl& b, bool path_mode, double tolerance);
    Pairwise_candidate_iterator(const Pairwise_candidate_iterator&) = delete;
    Pairwise_candidate_iterator& operator=(const Pairwise_candidate_iterator&) = delete;
    ~Pairwise_candidate_iterator();

    // True when a new pair is current, false at the end.
    bool next();

    // The current pair's elements: path indices in path mode, the start
    // vertices of the segments otherwise.
    int get_red_element() const;
    int get_blue_element() const;
    // The envelopes of the current pair's paths; path mode only, else
    // Invalid_call.
    const Envelope_2D& get_red_envelope() const;
    const Envelope_2D& get_blue_envelope() const;

    bool is_accelerated() const { return accelerated_; }

private:
    using Step = bool (Pairwise_candidate_iterator::*)();

    // The steps of the tree walk: each answers true to run the next step,
    // false to stop (at a pair, or at the end when done).
    bool next_path_query();
    bool next_segment_query();
    bool next_segment();
    bool next_entry();

    // Uses the geometry's tree of the mode when it has one.
    bool take_tree(const Multi_path_impl& owner, const Multi_path_impl& queried);
    int get_query_element() const;
    int get_tree_element() const;
    const Envelope_2D& get_tree_envelope() const;
    void check_path_mode() const;

    const Multi_path_impl& red_;
    const Multi_path_impl& blue_;
    bool path_mode_;
    bool accelerated_ = false;
    bool done_ = false;
    bool red_is_tree_ = false;
    double tolerance_;
    int path_counter_ = -1;
    int current_entry_ = -1;
    Envelope_2D query_envelope_;
    // Held so the tree outlives the walk even when the geometry's
    // accelerators are released meanwhile.
    std::shared_ptr<Quad_tree_impl> quad_tree_;
    std::shared_ptr<Quad_tree_iterator_impl> tree_iterator_;
    std::shared_ptr<Multi_path_impl::Segment_iterator_impl> segment_iterator_;
    std::unique_ptr<Envelope_pair_intersector> envelope_intersector_;
    Step step_ = nullptr;
};

} // namespace Vexa_runtimecore::Geometry
