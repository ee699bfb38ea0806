#include "labeling/placement/convex_pieces.h"

#include "labeling/placement/part_points.h"

#include <set>

namespace Vexa_runtimecore::Labeling {

using Geometry::Point_2D;

namespace convex_pieces_cpp {

// -1, 0 or 1: the turn from a through b to c, counter-clockwise positive.
int turn(const Point_2D& a, const Point_2D& b, const Point_2D& c)
{
    const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
    return (cross > 0) - (cross < 0);
}

bool properly_cross(const Point_2D& a, const Point_2D& b, const Point_2D& c, const Point_2D& d)
{
    const int abc = turn(a, b, c);
    const int abd = turn(a, b, d);
    const int cda = turn(c, d, a);
    const int cdb = turn(c, d, b);
    return abc * abd < 0 && cda * cdb < 0;
}

class Piece_builder
{
public:
    explicit Piece_builder(const std::vector<Point_2D>& ring)
        : ring_(ring)
    { }

    // The piece from vertex `start` as indices into the ring; `refused`
    // receives the vertices it turned down.
    std::vector<std::size_t> build(std::size_t start, std::vector<std::size_t>* refused) const
    {
        const std::size_t n = ring_.size();
        std::vector<std::size_t> piece { start };
        int direction = 0;
        for (std::size_t step = 1; step < n; ++step) {
            const std::size_t candidate = (start + step) % n;
            if (accepts(piece, candidate, direction))
                piece.push_back(candidate);
            else if (refused)
                refused->push_back(candidate);
        }
        return piece;
    }

private:
    bool neighbours(std::size_t i, std::size_t j) const
    {
        const std::size_t n = ring_.size();
        return (i + 1) % n == j || (j + 1) % n == i;
    }

    // No ring edge without an endpoint of the chord crosses it.
    bool chord_clear(std::size_t i, std::size_t j) const
    {
        const std::size_t n = ring_.size();
        for (std::size_t k = 0; k < n; ++k) {
            const std::size_t next = (k + 1) % n;
            if (k == i || k == j || next == i || next == j)
                continue;
            if (properly_cross(ring_[i], ring_[j], ring_[k], ring_[next]))
                return false;
        }
        return true;
    }

    // The chord's middle lies in the ring (a ring edge always does) and no
    // edge crosses it. Both chords of a candidate are tested: with the
    // closing one unchecked, a piece could close over a notch whose vertex
    // only touches its chords and take in area outside the ring.
    bool chord_inside(std::size_t i, std::size_t j) const
    {
        if (!neighbours(i, j)) {
            const Point_2D middle((ring_[i].x + ring_[j].x) / 2, (ring_[i].y + ring_[j].y) / 2);
            if (!contains(ring_, middle))
                return false;
        }
        return chord_clear(i, j);
    }

    bool accepts(const std::vector<std::size_t>& piece, std::size_t candidate, int& direction) const
    {
        const Point_2D& w = ring_[candidate];
        const std::size_t last = piece.back();
        int settled = direction;
        if (piece.size() >= 2) {
            const Point_2D& first = ring_[piece.front()];
            const int turns[] = { turn(ring_[piece[piece.size() - 2]], ring_[last], w), turn(ring_[last], w, first),
                turn(w, first, ring_[piece[1]]) };
            for (const int t : turns) {
                if (t == 0)
                    continue;
                if (settled == 0)
                    settled = t;
                else if (t != settled)
                    return false;
            }
        }
        if (!chord_inside(last, candidate) || (piece.size() >= 2 && !chord_inside(piece.front(), candidate)))
            return false;
        direction = settled;
        return true;
    }

    const std::vector<Point_2D>& ring_;
};

} // namespace convex_pieces_cpp

std::vector<std::vector<Point_2D>> convex_pieces(const std::vector<Point_2D>& ring)
{
    std::vector<std::vector<Point_2D>> pieces;
    if (ring.empty())
        return pieces;
    const convex_pieces_cpp::Piece_builder builder(ring);
    const auto as_points = [&ring](const std::vector<std::size_t>& indices) {
        std::vector<Point_2D> points;
        points.reserve(indices.size());
        for (const std::size_t i : indices)
            points.push_back(ring[i]);
        return points;
    };
    std::vector<std::size_t> refused;
    pieces.push_back(as_points(builder.build(0, &refused)));
    std::set<std::size_t> starts(refused.begin(), refused.end());
    while (!starts.empty()) {
        const std::vector<std::size_t> piece = builder.build(*starts.begin(), nullptr);
        for (const std::size_t i : piece)
            starts.erase(i);
        pieces.push_back(as_points(piece));
    }
    return pieces;
}

} // namespace Vexa_runtimecore::Labeling
