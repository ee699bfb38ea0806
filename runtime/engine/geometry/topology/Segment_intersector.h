#pragma once

#include "geometry/base/Point_2D.h"

#include <array>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Line;
class Point;
class Segment;

// Intersects two straight segments with a tolerance, or a segment with a
// point, and cuts the inputs at the intersection points into pieces. Where
// the inputs do not meet at exactly one point, the point is chosen between
// them by rank and weight, so that both end up passing through it; the
// edit shape then replaces its segments by the pieces.
class Segment_intersector
{
public:
    // The end positions of a piece, as its segment holds them.
    struct Piece_ends
    {
        Point_2D start;
        Point_2D end;
    };

    struct Intersection_part
    {
        std::shared_ptr<Segment> segment;
        double start_weight = 1.0;
        double end_weight = 1.0;
        int start_rank = 0;
        int end_rank = 0;
        int interior_rank = 0;
    };

    // Adds an input; returns its index (0, then 1). Its part's ranks and
    // weights may be set through get_input before intersecting.
    int push_segment(std::shared_ptr<Segment> segment);
    Intersection_part& get_input(int index) { return inputs_[std::size_t(index)]; }

    // Of exactly two line inputs: fills both result lists (empty when they
    // do not meet); true when the chosen point lies beyond 1 % of the
    // tolerance from either input. Internal_error for another input count,
    // for a curve, or when the lines the quick test passed do not meet.
    bool intersect(double tolerance, bool skip_quick_test);
    // As intersect with the quick test, of two lines at the default ranks
    // and weights, with no inputs pushed: the caller holds them until
    // clear. For a sweep that intersects lines of its own at every
    // crossing, where pushing them cost two shared owners a pair.
    bool intersect_lines(const Line& a, const Line& b, double tolerance);
    // Of exactly one line input and a point of the given weight: fills the
    // first result list (empty when the point is not within the tolerance);
    // the point chosen is then get_point.
    void intersect_point(const Point& point, bool skip_quick_test, double tolerance, double point_weight);

    const std::vector<Intersection_part>& get_result(int input) const { return results_[std::size_t(input)]; }
    // The pieces' end positions, kept for every result whether or not its
    // segments are made: a caller that needs no more than positions reads
    // them without a call per piece.
    int get_piece_count(int input) const { return piece_counts_[std::size_t(input)]; }
    const Piece_ends& get_piece_ends(int input, int piece) const
    {
        return piece_ends_[std::size_t(input)][std::size_t(piece)];
    }
    // With false, the results hold their pieces as end positions alone and
    // get_result stays empty, except for an input whose pieces have a NaN
    // end: those are made as segments, for the caller to refuse. For a
    // caller whose inputs and shape carry x and y alone, which the segments
    // would tell nothing more. True by default.
    void set_keep_segments(bool keep) { keep_segments_ = keep; }
    // Whether the pieces of an input differ from it: an intersection at
    // shared end points leaves a segment as it was, and is no crack.
    bool changes_input(int input) const;
    const Point_2D& get_point() const { return point_; }
    // Forgets the inputs and results, for the next pair.
    void clear();

private:
    struct Rank_and_weight
    {
        int rank;
        double weight;
    };
    static Rank_and_weight rank_and_weight_at(const Intersection_part& part, double t);
    // The intersection of two lines with the ranks and weights of the two
    // parts given.
    bool intersect_pair(const Line& a, const Line& b, const Intersection_part& part_a, const Intersection_part& part_b,
        double tolerance, bool skip_quick_test);
    // Cuts an input at ascending parameters whose points are given; the
    // pieces go to the result list.
    void cut(int input, const double* parameters, const Point_2D* points, int count);
    // The result list's segments of the pieces cut, between the parameters
    // given: apart from the cut, which most callers need no more of.
    [[gnu::noinline]] void make_segments(int input, const double* bounds);
    // The piece of a line from t0 to t1, in a line of an earlier result
    // that nobody else holds, else in a new one.
    std::shared_ptr<Line> line_piece(const Line& line, double t0, double t1);
    // Keeps the pieces of the results (all lines) for reuse, and empties
    // them.
    void recycle_results();

    std::vector<Intersection_part> inputs_;
    // The lines being cut, pushed or held by the caller; null but while
    // an intersection's inputs are known to be lines.
    const Line* lines_[2] {};
    std::vector<Intersection_part> results_[2];
    // A line is cut at two points at most.
    static constexpr std::size_t most_pieces = 3;
    std::array<Piece_ends, most_pieces> piece_ends_[2] {};
    int piece_counts_[2] {};
    bool keep_segments_ = true;
    // The sweeps cut pieces at every crossing; reusing them spares an
    // allocation and a release per piece.
    std::vector<std::shared_ptr<Line>> spare_lines_;
    Point_2D point_ { 0.0, 0.0 };
    double tolerance_ = 0.0;
};

} // namespace Vexa_runtimecore::Geometry
