#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/containers/Block_array.h"
#include "geometry/containers/Inline_array.h"
#include "geometry/model/Geometry_cursor.h"
#include "geometry/model/Shared_callback_ref.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Multi_path_impl;

// Generalizes each geometry of its input by Douglas-Peucker, worked with an
// explicit stack so that no path is too long for it. Points come back as
// they are, envelopes as polygons and lone segments as polylines; curves are
// replaced by chords within 5% of the maximum deviation first, and the
// thinning then keeps to the remaining 95% for that geometry.
class OperatorGeneralizeCursor final : public Geometry_cursor
{
public:
    // The tracker is borrowed and may be null; it is called every 1024
    // vertices examined, counted over all geometries of the cursor.
    OperatorGeneralizeCursor(std::shared_ptr<Geometry_cursor> input, double max_deviation, bool remove_degenerate_parts,
        Progress_tracker* progress_tracker);

    // An exception of the tracker's callback leaves with the geometry
    // unfinished; the next call goes on with the next input.
    std::shared_ptr<Geometry> next() override;
    int get_geometry_id() override;

    // The generalization of one geometry, as next() gives it, but for a
    // multipath without curves of which it would keep every vertex: that
    // comes back itself rather than as a copy. For a caller that only reads
    // the result, such as a buffer's preparation.
    std::shared_ptr<Geometry> generalize_unless_kept(const std::shared_ptr<Geometry>& geometry);

private:
    // Vertex indices of one path: the stack that replaces recursion and the
    // vertices kept.
    using Index_array = Inline_array<int, 10>;

    std::shared_ptr<Geometry> generalize(const std::shared_ptr<Geometry>& geometry, bool keep_unchanged);
    std::shared_ptr<Geometry> generalize_multi_path(const std::shared_ptr<Geometry>& multi_path, bool keep_unchanged);
    // The vertices of path p of src kept within deviation d, in order;
    // none for a path of fewer than two.
    void thin_path(const Multi_path_impl& src, int p, double d, Index_array& kept);
    // Whether what path p yields from its kept vertices is the path itself.
    bool keeps_whole(const Multi_path_impl& src, int p, const Index_array& kept) const;
    // Appends to result what path p of src yields from its kept vertices.
    void append_thinned(
        const Multi_path_impl& src, int p, const Index_array& kept, double d, Multi_path_impl& result) const;
    // The same for a path kept whole, given the count of its kept vertices.
    void append_whole(const Multi_path_impl& src, int p, int count, double d, Multi_path_impl& result) const;
    // The first of the vertices j + 1 .. last lying farthest from the
    // segment from vertex j to vertex k, when more than d away from it;
    // else -1.
    int find_farthest(const Block_array<double>& xy, int j, int k, int last, double d);
    // The same for a stretch too long to scan in one go, through the boxes.
    int find_farthest_by_boxes(const Block_array<double>& xy, int j, int k, int last, double d);
    // The boxes of the path's vertices s .. e in groups, and of the groups
    // in blocks, for find_farthest to pass over; none for short paths.
    void box_groups(const Block_array<double>& xy, int s, int e);
    // Counts vertices examined, polling the tracker every 1024.
    void count_examined(int vertices);

    Progress_tracker* progress_tracker_;
    std::shared_ptr<Geometry_cursor> input_;
    double max_deviation_;
    bool remove_degenerate_parts_;
    int examined_vertices_ = 0;
    int group_start_ = 0;
    std::vector<Envelope_2D> group_boxes_;
    // The boxes of the groups in blocks, for stretches of many blocks; none
    // for paths of few.
    std::vector<Envelope_2D> block_boxes_;
    // The bounds of the blocks a stretch meets, worked out once a stretch.
    std::vector<double> block_bounds_;
};

} // namespace Vexa_runtimecore::Geometry
