/*
 * Walks candidate pairs lazily, either through a quad tree that one geometry already carries or
 * through an envelope pair intersector over both. The constructor settles the way once, trying a's
 * tree before b's. In the tree walk step_ links small state methods: take a path or segment of the
 * other geometry, query the tree with it, hand out the hits one by one, then go back for another.
 * The getters read the state the last step left, so they need a next that returned true.
 */
#include "geometry/accelerators/Pairwise_candidate_iterator.h"

#include "geometry/accelerators/Envelope_pair_intersector.h"
#include "geometry/accelerators/pair_intersector_builders.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/index/Quad_tree_impl.h"
#include "geometry/index/Quad_tree_iterator_impl.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/segments/Segment.h"

namespace Vexa_runtimecore::Geometry {

namespace {

// Only a geometry known simple has exterior rings that hold every other
// ring's pairs; otherwise every path takes part.
bool is_marked_simple(const Multi_path_impl& geometry)
{
    double tolerance = 0.0;
    const int state = geometry.get_is_known_simple(0.0, tolerance);
    return state == 1 || state == 2;
}

} // namespace

Pairwise_candidate_iterator::Pairwise_candidate_iterator(
    const Multi_path_impl& a, const Multi_path_impl& b, bool path_mode, double tolerance)
    : red_(a)
    , blue_(b)
    , path_mode_(path_mode)
    , tolerance_(tolerance)
{
    if (take_tree(a, b)) {
        // Stays false when the tree is b's; the getters use it to turn the tree and query sides
        // back into red and blue.
        red_is_tree_ = true;
        return;
    }
    if (take_tree(b, a))
        return;
    envelope_intersector_ = path_mode
        ? create_path_pair_intersector(a, b, is_marked_simple(a), is_marked_simple(b), tolerance)
        : create_segment_pair_intersector(a, tolerance, b);
}

Pairwise_candidate_iterator::~Pairwise_candidate_iterator() = default;

// Answers false when owner has no tree of the mode. On success it also picks the step from which
// the first call of next starts.
bool Pairwise_candidate_iterator::take_tree(const Multi_path_impl& owner, const Multi_path_impl& queried)
{
    const std::shared_ptr<Geometry_accelerators> accelerators = owner.get_accelerators();
    if (!accelerators)
        return false;
    quad_tree_ = path_mode_ ? accelerators->get_path_quad_tree() : accelerators->get_quad_tree();
    if (!quad_tree_)
        return false;
    accelerated_ = true;
    tree_iterator_ = quad_tree_->get_iterator();
    if (path_mode_) {
        // Paths are counted down: with 3 paths the queries run 2, 1, 0, and a counter at zero ends
        // the walk.
        path_counter_ = queried.get_path_count();
        step_ = &Pairwise_candidate_iterator::next_path_query;
    } else {
        segment_iterator_ = queried.query_segment_iterator();
        step_ = &Pairwise_candidate_iterator::next_segment_query;
    }
    return true;
}

bool Pairwise_candidate_iterator::next()
{
    if (!accelerated_)
        return envelope_intersector_ && envelope_intersector_->next();
    if (done_)
        return false;
    // A step that answers false has either found an entry or set done_. After an entry step_ still
    // points at next_entry, so the next call goes on with the same query.
    while ((this->*step_)()) { }
    return !done_;
}

bool Pairwise_candidate_iterator::next_path_query()
{
    if (path_counter_ == 0) {
        done_ = true;
        return false;
    }
    --path_counter_;
    (red_is_tree_ ? blue_ : red_).query_path_envelope_2D(path_counter_, query_envelope_);
    tree_iterator_->reset_iterator(query_envelope_, tolerance_);
    step_ = &Pairwise_candidate_iterator::next_entry;
    return true;
}

bool Pairwise_candidate_iterator::next_segment_query()
{
    if (!segment_iterator_->next_path()) {
        done_ = true;
        return false;
    }
    step_ = &Pairwise_candidate_iterator::next_segment;
    return true;
}

bool Pairwise_candidate_iterator::next_segment()
{
    if (!segment_iterator_->has_next_segment()) {
        step_ = &Pairwise_candidate_iterator::next_segment_query;
        return true;
    }
    tree_iterator_->reset_iterator(*segment_iterator_->next_segment(), tolerance_);
    step_ = &Pairwise_candidate_iterator::next_entry;
    return true;
}

bool Pairwise_candidate_iterator::next_entry()
{
    // -1 means the current query has no more entries; the walk then returns to the source of
    // queries, the next path or the next segment of the same path.
    current_entry_ = tree_iterator_->next();
    if (current_entry_ != -1)
        return false;
    step_ = path_mode_ ? &Pairwise_candidate_iterator::next_path_query : &Pairwise_candidate_iterator::next_segment;
    return true;
}

int Pairwise_candidate_iterator::get_query_element() const
{
    // next_path_query has already lowered the counter, so it is the index of the path being
    // queried.
    if (path_mode_)
        return path_counter_;
    // A path that begins at vertex 10 with segment index 3 gives 13.
    return segment_iterator_->get_path_first_vertex() + segment_iterator_->get_segment_index();
}

int Pairwise_candidate_iterator::get_tree_element() const
{
    return quad_tree_->get_element(current_entry_);
}

const Envelope_2D& Pairwise_candidate_iterator::get_tree_envelope() const
{
    return quad_tree_->get_element_extent(current_entry_);
}

int Pairwise_candidate_iterator::get_red_element() const
{
    if (!accelerated_)
        return envelope_intersector_->get_red_element();
    return red_is_tree_ ? get_tree_element() : get_query_element();
}

int Pairwise_candidate_iterator::get_blue_element() const
{
    if (!accelerated_)
        return envelope_intersector_->get_blue_element();
    return red_is_tree_ ? get_query_element() : get_tree_element();
}

void Pairwise_candidate_iterator::check_path_mode() const
{
    // The segment walk never fills query_envelope_, so the envelope getters refuse before they
    // look at either source.
    if (!path_mode_)
        throw_invalid_call();
}

const Envelope_2D& Pairwise_candidate_iterator::get_red_envelope() const
{
    check_path_mode();
    if (!accelerated_)
        return envelope_intersector_->get_red_envelope();
    // query_envelope_ is overwritten when next turns to another path, so a caller that needs it
    // longer must copy it.
    return red_is_tree_ ? get_tree_envelope() : query_envelope_;
}

const Envelope_2D& Pairwise_candidate_iterator::get_blue_envelope() const
{
    check_path_mode();
    if (!accelerated_)
        return envelope_intersector_->get_blue_envelope();
    return red_is_tree_ ? query_envelope_ : get_tree_envelope();
}

} // namespace Vexa_runtimecore::Geometry
