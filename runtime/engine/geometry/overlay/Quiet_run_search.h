#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/overlay/Quiet_chains.h"
#include "geometry/overlay/Segment_grid.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Geometry;

// The search for the quiet runs of an overlay's rings: every segment of the
// operands by the cells of a grid, the chords taken so far (later runs keep
// clear of them too), and the work spent proving runs along their chords.
class Quiet_run_search
{
public:
    // A run: its first vertex, and its number of segments.
    using Run = std::pair<int, int>;
    // The fewest segments of a run worth a chord; a ring needs three more
    // (the run's two neighbours and one segment left alone) to hold one.
    static constexpr int shortest_run = 4;

    // Over all segments of the operands; none when a vertex is not finite,
    // there are no segments, or too many of them span too many cells to be
    // worth a search.
    static std::optional<Quiet_run_search> over(
        const std::vector<std::shared_ptr<Geometry>>& operands, double margin, Quiet_chains::Run_test test);

    // The quiet runs of ring `path` of operand `operand`, in the ring's
    // order; their chords count from now on as what later runs must keep
    // clear of.
    std::vector<Run> quiet_runs(const std::vector<Point_2D>& ring, int operand, int path);

private:
    // A ring being searched, and where it stands among the operands.
    struct Ring_at
    {
        const std::vector<Point_2D>& points;
        int operand;
        int path;
    };

    Quiet_run_search(
        std::vector<Ring_segment> segments, const Envelope_2D& extent, double margin, Quiet_chains::Run_test test);

    bool quiet(const Ring_at& ring, int s, int m);
    // The box of run s .. s + m along the axes meets nothing but the run
    // and its neighbours, which keep clear of the chord.
    bool quiet_in_box(const Ring_at& ring, int s, int m) const;
    // Nothing but the run's own segments and its neighbours comes within
    // the margin of the run or of its chord, or lies between them.
    bool quiet_along_chord(const Ring_at& ring, int s, int m);
    // Whether a segment of the chord's frame comes within the margin of the
    // run's segments first .. last (or of the chord too), or lies inside the
    // area between the run and the chord.
    bool near_run(const Point_2D& a, const Point_2D& b, int first, int last, bool chord);
    // Whether the segment is one of the run's own or one of its two
    // neighbours.
    static bool of_run(const Ring_segment& segment, const Ring_at& ring, int s, int m);
    void take_chord(const Point_2D& from, const Point_2D& to);

    std::vector<Ring_segment> segments_;
    Segment_grid grid_;
    Segment_grid chords_;
    std::vector<std::pair<Point_2D, Point_2D>> chord_ends_;
    double margin_;
    double margin2_;
    Quiet_chains::Run_test test_;
    // Segments tested against runs along their chords, at most some for
    // each segment: where few runs qualify, the search would cost more than
    // the chords save.
    std::size_t work_ = 0;
    std::size_t work_limit_;
    // The run being tried along its chord, in the chord's frame.
    std::vector<Point_2D> run_;
};

} // namespace Vexa_runtimecore::Geometry
