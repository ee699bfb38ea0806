#pragma once

#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/segments/Segment_buffer.h"

#include <memory>

namespace Vexa_runtimecore::Geometry {

class Quad_tree_impl;
class Quad_tree_sorted_iterator_impl;

// Walks a multipath's segments path by path without allocating: each segment
// is loaded into the iterator's own buffer with the multipath's attributes at
// both ends, the closing segment of a closed path ending at the path's first
// vertex. The cursor lies between segments:
// next_segment returns the one after it, previous_segment the one before.
class Multi_path_impl::Segment_iterator_impl
{
public:
    // Before the first path.
    explicit Segment_iterator_impl(const Multi_path_impl& parent);
    // At the segment starting at vertex v.
    Segment_iterator_impl(const Multi_path_impl& parent, int v);
    Segment_iterator_impl(const Segment_iterator_impl&) = delete;
    Segment_iterator_impl& operator=(const Segment_iterator_impl&) = delete;
    virtual ~Segment_iterator_impl() = default;

    // A new iterator over the same multipath in this one's position; it
    // loads its own segment at its first step.
    std::shared_ptr<Segment_iterator_impl> clone() const;
    // Takes over the other iterator's position (paths, cursor, circular
    // flag) but not its loaded segment. An iterator over another multipath
    // throws Invalid_call.
    void copy_state(const Segment_iterator_impl& other);

    // Enters the next path at its start; false after the last path.
    bool next_path();
    // Enters the path before the one entered last (the last path after
    // reset_to_last_path) at its end; false when none is left before it.
    bool previous_path();
    // Null when the path has no further segment (circular walks wrap).
    virtual Segment* next_segment();
    Segment* previous_segment();
    // The next curve of the path, skipping lines. When none is left the
    // cursor stands at the path's end, whether or not the multipath has
    // curves at all, and null is returned.
    Segment* next_curve();
    void reset_to_first_path();
    // 0 <= p <= path count, else Out_of_range: the next next_path enters p.
    void reset_to_path(int p);
    // The next previous_path enters the last path.
    void reset_to_last_path();
    void reset_to_vertex(int v);
    void set_circular(bool circular) { circular_ = circular; }
    // Where the current segment ends.
    int get_end_point_index() const;

    int get_path_index() const { return path_; }
    int get_segment_index() const { return current_; }
    int get_path_first_vertex() const { return path_start_; }
    bool is_path_closed() const { return closed_; }
    int get_cursor() const { return next_; }
    int get_segment_count() const { return segment_count_; }
    bool has_next_segment() const { return circular_ ? segment_count_ > 0 : next_ < segment_count_; }
    bool has_previous_segment() const { return circular_ ? segment_count_ > 0 : next_ > 0; }

protected:
    Segment* load(int index);
    void enter_path(int p);
    // Between paths: next_path enters path p, previous_path path p - 1.
    void leave_paths(int p);

    const Multi_path_impl& parent_;
    Segment_buffer buffer_;
    int path_ = -1;
    // The path next_path enters; during a backward walk, the path walked.
    int next_path_ = 0;
    int path_start_ = -1;
    int current_ = -1;
    int next_ = -1;
    int segment_count_ = -1;
    bool closed_ = false;
    bool circular_ = false;
};

// A segment walk that returns only the segments whose rectangle meets the
// given one (a segment the rectangle only touches is returned), in path and
// vertex order. With a segment quad tree cached on the multipath it visits
// only the tree's hits, stepping on without a search while they follow one
// another; otherwise it tests every segment's loose rectangle.
class Multi_path_impl::Limited_segment_iterator_impl final : public Multi_path_impl::Segment_iterator_impl
{
public:
    Limited_segment_iterator_impl(const Multi_path_impl& parent, const Envelope_2D& rect);
    ~Limited_segment_iterator_impl() override;

    // Continues into the following paths; null when none is left.
    Segment* next_segment() override;

private:
    Segment* next_hit();

    Envelope_2D rect_;
    bool needs_initialisation_ = true;
    // The start vertex of the segment loaded last from the tree's hits.
    int last_hit_ = -100;
    // Held so the tree outlives the walk.
    std::shared_ptr<Quad_tree_impl> quad_tree_;
    std::shared_ptr<Quad_tree_sorted_iterator_impl> hits_;
};

} // namespace Vexa_runtimecore::Geometry
