/*
 * Builds quad trees over the segments, paths or points of a geometry, with vertex or path indices
 * as elements. Each public function gives build_with_retry a starting extent and a fill function
 * that reports whether every insertion fitted. Since a failed fill is run again from the first
 * element, a fill function must be repeatable and carry nothing over, which is why the hints start
 * afresh inside it.
 */
#include "geometry/accelerators/quad_tree_builders.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/index/Quad_tree_impl.h"
#include "geometry/multi_vertex/Multi_path_impl.h"
#include "geometry/multi_vertex/Multi_path_impl_Segment_iterator_impl.h"
#include "geometry/segments/Segment.h"

namespace Vexa_runtimecore::Geometry {

namespace {

// Runs fill (which answers false when an insertion did not fit) over the
// extent, then once more over the vertices' exact envelope.
template <typename Fill>
std::unique_ptr<Quad_tree_impl> build_with_retry(
    const Multi_vertex_geometry_impl& geometry, const Envelope_2D& extent, Fill fill)
{
    auto tree = std::make_unique<Quad_tree_impl>(extent, Quad_tree_impl::height);
    if (fill(*tree))
        return tree;
    // The second fill repeats every insertion, so it relies on the reset to drop those of the
    // first. The qualified call bypasses any override in a derived class.
    tree->reset(geometry.Multi_vertex_geometry_impl::query_xy_extent(true), Quad_tree_impl::height);
    // A second failure throws, so a partly filled tree is never returned.
    if (!fill(*tree))
        throw_internal_error();
    return tree;
}

// The segments whose envelopes meet the filter (all with an empty filter).
bool insert_segments(const Multi_path_impl& multipath, const Envelope_2D* filter, Quad_tree_impl& tree)
{
    Multi_path_impl::Segment_iterator_impl segments(multipath);
    // Each insertion's result is the hint for the next one; -1 stands for no hint at the start and
    // for a failed insertion afterwards.
    int hint = -1;
    while (segments.next_path()) {
        while (const Segment* segment = segments.next_segment()) {
            Envelope_2D box;
            segment->query_envelope_2D(box);
            // A null filter lets every segment through; a skipped segment leaves the hint
            // unchanged.
            if (filter && !box.intersects(*filter))
                continue;
            hint = tree.insert(segments.get_path_first_vertex() + segments.get_segment_index(), box, hint);
            if (hint == -1)
                return false;
        }
    }
    return true;
}

Envelope_2D loose_envelope(const Multi_path_impl& multipath)
{
    Envelope_2D extent;
    multipath.query_loose_envelope_2D(extent);
    return extent;
}

} // namespace

std::unique_ptr<Quad_tree_impl> build_segment_quad_tree(const Multi_path_impl& multipath)
{
    return build_with_retry(multipath, loose_envelope(multipath),
        [&](Quad_tree_impl& tree) { return insert_segments(multipath, nullptr, tree); });
}

std::unique_ptr<Quad_tree_impl> build_segment_quad_tree_in_envelope(
    const Multi_path_impl& multipath, const Envelope_2D& envelope)
{
    // The tree spans the whole multipath rather than the filter envelope, because a segment that
    // meets the filter may reach beyond it.
    return build_with_retry(multipath, loose_envelope(multipath),
        [&](Quad_tree_impl& tree) { return insert_segments(multipath, &envelope, tree); });
}

std::unique_ptr<Quad_tree_impl> build_path_quad_tree(const Multi_path_impl& multipath)
{
    return build_with_retry(multipath, loose_envelope(multipath), [&](Quad_tree_impl& tree) {
        int hint = -1;
        for (int p = 0, count = multipath.get_path_count(); p < count; ++p) {
            Envelope_2D box;
            multipath.query_path_envelope_2D(p, box);
            hint = tree.insert(p, box, hint);
            if (hint == -1)
                return false;
        }
        return true;
    });
}

std::unique_ptr<Quad_tree_impl> build_point_quad_tree_in_envelope(
    const Multi_vertex_geometry_impl& geometry, const Envelope_2D& envelope)
{
    // Here the filter itself can be the extent, as an accepted point lies within it.
    return build_with_retry(geometry, envelope, [&](Quad_tree_impl& tree) {
        for (int i = 0, count = geometry.get_point_count(); i < count; ++i) {
            const Point_2D& p = geometry.get_xy_unchecked(i);
            // Points on the bounds are kept; a NaN coordinate fails the comparisons and is
            // skipped.
            if (!(envelope.xmin <= p.x && p.x <= envelope.xmax && envelope.ymin <= p.y && p.y <= envelope.ymax))
                continue;
            // A point goes in as a box of zero size, and the result serves only to detect failure,
            // not as a hint.
            if (tree.insert(i, Envelope_2D(p.x, p.y, p.x, p.y)) == -1)
                return false;
        }
        return true;
    });
}

} // namespace Vexa_runtimecore::Geometry
