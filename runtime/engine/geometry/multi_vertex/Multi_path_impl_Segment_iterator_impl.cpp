/*
 * Steps a cursor over the segments of a Multi_path_impl, loading each visited segment into one
 * buffer held by the iterator. A path has to be entered first, by next_path, previous_path or a
 * reset to a vertex; the segment calls then move next_ inside it, while next_path_ remembers where
 * the path calls go on. The limited iterator builds on the same state but crosses paths by itself,
 * guided either by a quad tree's hits or by testing rectangles. The query functions at the end
 * hand out these iterators, which refer to the multipath without owning it, so it must outlive
 * them.
 */
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/index/Quad_tree_impl.h"
#include "geometry/index/Quad_tree_sorted_iterator_impl.h"
#include "geometry/multi_vertex/Geometry_accelerators.h"

#include <algorithm>

namespace Vexa_runtimecore::Geometry {

Multi_path_impl::Segment_iterator_impl::Segment_iterator_impl(const Multi_path_impl& parent)
    : parent_(parent)
{ }

Multi_path_impl::Segment_iterator_impl::Segment_iterator_impl(const Multi_path_impl& parent, int v)
    : parent_(parent)
{
    reset_to_vertex(v);
}

void Multi_path_impl::Segment_iterator_impl::enter_path(int p)
{
    path_ = p;
    current_ = -1;
    next_ = 0;
    // Entering the path count is how next_path marks the end of the walk: with segment_count_ at
    // -1, the base class's segment calls return null.
    if (p >= parent_.get_path_count()) {
        path_start_ = -1;
        segment_count_ = -1;
        closed_ = false;
        return;
    }
    path_start_ = parent_.get_path_start(p);
    // An empty open path counts -1 segments there; it has none to walk.
    segment_count_ = std::max(0, parent_.get_path_segment_count(p));
    closed_ = parent_.has_closed_flag(p);
}

std::shared_ptr<Multi_path_impl::Segment_iterator_impl> Multi_path_impl::Segment_iterator_impl::clone() const
{
    auto copy = std::make_shared<Segment_iterator_impl>(parent_);
    copy->copy_state(*this);
    return copy;
}

void Multi_path_impl::Segment_iterator_impl::copy_state(const Segment_iterator_impl& other)
{
    if (&other.parent_ != &parent_)
        throw_invalid_call();
    path_ = other.path_;
    next_path_ = other.next_path_;
    path_start_ = other.path_start_;
    current_ = -1;
    next_ = other.next_;
    segment_count_ = other.segment_count_;
    closed_ = other.closed_;
    circular_ = other.circular_;
}

bool Multi_path_impl::Segment_iterator_impl::next_path()
{
    if (next_path_ >= parent_.get_path_count()) {
        enter_path(parent_.get_path_count());
        return false;
    }
    enter_path(next_path_);
    next_path_ = path_ + 1;
    return true;
}

// next_path_ drops to the path being entered, so a next_path straight afterwards enters the same
// path again, at its start. Likewise, once next_path has entered path 2, next_path_ is 3 and a
// call here enters path 2 once more, at its end.
bool Multi_path_impl::Segment_iterator_impl::previous_path()
{
    if (next_path_ <= 0)
        return false;
    --next_path_;
    enter_path(next_path_);
    next_ = segment_count_;
    return true;
}

void Multi_path_impl::Segment_iterator_impl::leave_paths(int p)
{
    path_ = -1;
    next_path_ = p;
    path_start_ = -1;
    current_ = -1;
    next_ = -1;
    segment_count_ = -1;
    closed_ = false;
}

void Multi_path_impl::Segment_iterator_impl::reset_to_first_path()
{
    leave_paths(0);
}

void Multi_path_impl::Segment_iterator_impl::reset_to_path(int p)
{
    if (p < 0 || p > parent_.get_path_count())
        throw_out_of_range();
    leave_paths(p);
}

void Multi_path_impl::Segment_iterator_impl::reset_to_last_path()
{
    leave_paths(parent_.get_path_count());
}

// For an open path of vertices 10 to 13, v = 12 gives next_ = 2, the last segment. v = 13 gives 3,
// equal to segment_count_, so without the circular flag next_segment returns null, while
// previous_segment loads segment 2.
void Multi_path_impl::Segment_iterator_impl::reset_to_vertex(int v)
{
    if (v < 0 || v >= parent_.get_point_count())
        throw_out_of_range();
    enter_path(parent_.find_path_index(v));
    next_path_ = path_ + 1;
    next_ = v - path_start_;
}

// The pointer returned refers to buffer_, so a segment must be used or copied before the next step
// loads another one.
Segment* Multi_path_impl::Segment_iterator_impl::load(int index)
{
    current_ = index;
    parent_.get_segment_with_attributes(path_start_ + index, buffer_);
    return buffer_.get();
}

// The cursor ends up behind the loaded segment, so a previous_segment right after this loads the
// same segment again.
Segment* Multi_path_impl::Segment_iterator_impl::next_segment()
{
    if (segment_count_ <= 0)
        return nullptr;
    if (next_ >= segment_count_) {
        if (!circular_)
            return nullptr;
        next_ = 0;
    }
    return load(next_++);
}

Segment* Multi_path_impl::Segment_iterator_impl::previous_segment()
{
    if (segment_count_ <= 0)
        return nullptr;
    if (next_ <= 0) {
        if (!circular_)
            return nullptr;
        // The wrap puts the cursor behind the last segment and the decrement below picks it: with
        // 4 segments, 4 becomes 3.
        next_ = segment_count_;
    }
    return load(--next_);
}

// The circular flag plays no part here; the search stops at the path's end instead of wrapping.
Segment* Multi_path_impl::Segment_iterator_impl::next_curve()
{
    if (next_ < 0 || segment_count_ < 0)
        return nullptr;
    // Without curves no segment needs a look: the cursor goes straight to
    // the end, where the search below ends too.
    if (parent_.get_curve_count() > 0)
        for (; next_ < segment_count_; ++next_)
            if (parent_.is_curve_segment(path_start_ + next_))
                return load(next_++);
    next_ = segment_count_;
    current_ = -1;
    return nullptr;
}

// In a closed path of 4 segments starting at vertex 5, segment 1 ends at vertex 7 and segment 3
// back at vertex 5.
int Multi_path_impl::Segment_iterator_impl::get_end_point_index() const
{
    if (closed_ && current_ == segment_count_ - 1)
        return path_start_;
    return path_start_ + current_ + 1;
}

Multi_path_impl::Limited_segment_iterator_impl::Limited_segment_iterator_impl(
    const Multi_path_impl& parent, const Envelope_2D& rect)
    : Segment_iterator_impl(parent)
    , rect_(rect)
{ }

Multi_path_impl::Limited_segment_iterator_impl::~Limited_segment_iterator_impl() = default;

Segment* Multi_path_impl::Limited_segment_iterator_impl::next_segment()
{
    // The tree is looked up once, at the first step; one cached on the multipath during the walk
    // goes unused.
    if (needs_initialisation_) {
        needs_initialisation_ = false;
        if (const auto accelerators = parent_.get_accelerators(); accelerators && accelerators->get_quad_tree()) {
            quad_tree_ = accelerators->get_quad_tree();
            hits_ = quad_tree_->get_sorted_iterator(rect_, 0.0);
        }
    }
    if (hits_)
        return next_hit();
    for (;;) {
        // This also passes over paths without segments, and leads in from the state before the
        // first path, where next_ is -1.
        while (next_ < 0 || next_ >= segment_count_)
            if (!next_path())
                return nullptr;
        Segment* segment = load(next_++);
        Envelope_2D box;
        segment->query_envelope_2D(box);
        if (box.xmin <= rect_.xmax && rect_.xmin <= box.xmax && box.ymin <= rect_.ymax && rect_.ymin <= box.ymax)
            return segment;
    }
}

// last_hit_ starts at -100, so no vertex index can pass for its successor and the first hit is
// searched for. In a closed path of vertices 0 to 3, hit 2 follows hit 1 without a search; after
// hit 3 the cursor is 4, the segment count, so hit 4 is looked up in the next path.
Segment* Multi_path_impl::Limited_segment_iterator_impl::next_hit()
{
    const int entry = hits_->next();
    if (entry == -1)
        return nullptr;
    const int hit = quad_tree_->get_element(entry);
    // The hits ascend: the segment after the one loaded last needs no search
    // unless a path ends between them.
    if (!(hit == last_hit_ + 1 && path_ != -1 && next_ < segment_count_))
        reset_to_vertex(hit);
    last_hit_ = hit;
    return load(next_++);
}

// ---------------------------------------------------------------------------

std::shared_ptr<Multi_path_impl::Segment_iterator_impl> Multi_path_impl::query_segment_iterator() const
{
    return std::make_shared<Segment_iterator_impl>(*this);
}

std::shared_ptr<Multi_path_impl::Segment_iterator_impl> Multi_path_impl::query_segment_iterator_at_vertex(int v) const
{
    return std::make_shared<Segment_iterator_impl>(*this, v);
}

std::shared_ptr<Multi_path_impl::Limited_segment_iterator_impl> Multi_path_impl::query_limited_segment_iterator(
    const Envelope_2D& rect) const
{
    return std::make_shared<Limited_segment_iterator_impl>(*this, rect);
}

} // namespace Vexa_runtimecore::Geometry
