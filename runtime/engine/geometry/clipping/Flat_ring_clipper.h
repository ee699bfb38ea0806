#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "geometry/clipping/Linked_rings.h"
#include "geometry/segments/Line.h"
#include "geometry/topology/clipped_segment_runs.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Edit_shape;
class Geometry;
class Multi_path_impl;
class Vertex_description;

// The side-by-side polygon clip of Envelope_clipper on rings held back to
// back in one array of points, for the polygons that have nothing but x and
// y on straight edges. It loads, cuts, nudges and removes exactly as the
// Edit_shape clip does, vertex for vertex and bit for bit, but walks arrays
// instead of linked records: the records, their store and the rebuilt
// geometry are most of the cost of an ordinary clip. The boundary repair
// runs on the same rings linked in plain arrays, or, for a densified clip,
// in an Edit_shape given the rings in the state the shape clip reaches.
class Flat_ring_clipper
{
public:
    // Up to this many vertices a polygon is loaded whole; beyond it a run of
    // vertices all beyond one side is loaded as its ends (as the
    // Envelope_clipper loads its shape).
    static constexpr int whole_load_vertex_limit = 64;

    // The rectangle normalised, as the Envelope_clipper holds it.
    explicit Flat_ring_clipper(const Envelope_2D& envelope);

    // Whether the polygon can be clipped here: x and y alone, no curves,
    // and, when it may be loaded whole or by the runs its segment quad tree
    // finds, every path closed.
    static bool takes(const Multi_path_impl& polygon);

    // Loads the polygon and cuts it at every side that meets its bounds;
    // false when a side leaves nothing inside, the result then being empty.
    bool clip_sides(const Geometry& polygon, const Envelope_2D& bounds);
    // True when the boundary repair would change nothing but the order of
    // the rings: no two vertices on one side line share a position, no edge
    // along a side line spans another's end, every ring keeps more than two
    // vertices. The rings are then put in the repair's order: those starting
    // off the side lines first, then those starting on one.
    bool settle_boundary();
    // The boundary repair on the rings linked in plain arrays, the repaired
    // rings then taken back.
    void repair_boundary();

    // The rings as a polygon with the description, as
    // Edit_shape::get_geometry makes it.
    std::unique_ptr<Geometry> get_polygon(const Vertex_description* description) const;
    // The rings as closed paths of a new polygon in the shape; returns its
    // handle.
    int load_into(Edit_shape& shape, const Vertex_description* description) const;

private:
    void load(const Geometry& polygon);
    // Appends the ring's surviving vertices after one side to next_points_;
    // true when some piece lies inside.
    bool clip_ring(int begin, int end, int side, double w);
    // Bit l set when the point lies on line l of x = xmin, x = xmax,
    // y = ymin, y = ymax.
    int line_mask(const Point_2D& p) const;

    Envelope_2D envelope_;
    // The blocks of the polygon's position stream, and the sides of the
    // rectangle each position lies beyond (bits 1 x < xmin, 2 y < ymin,
    // 4 x > xmax, 8 y > ymax).
    std::vector<const Point_2D*> blocks_;
    std::vector<std::uint8_t> codes_;
    // The runs of segments a segment quad tree finds near the rectangle.
    std::vector<Segment_run> runs_;
    // Ring r is points_[ring_ends_[r - 1], ring_ends_[r]).
    std::vector<Point_2D> points_;
    std::vector<int> ring_ends_;
    // The next side's rings, swapped in once the side is done.
    std::vector<Point_2D> next_points_;
    std::vector<int> next_ends_;
    // One ring split at the side: the start of each piece and its class.
    std::vector<Point_2D> work_;
    std::vector<std::int8_t> classes_;
    Linked_rings links_;
    // A vertex on a side line and the bounds of its ring.
    struct Line_vertex
    {
        int index;
        int begin;
        int end;
    };
    std::vector<Line_vertex> on_lines_;
    // Along one side line: positions of its vertices and its edges.
    std::vector<double> positions_;
    std::vector<std::pair<double, double>> edges_;
    Line line_;
};

} // namespace Vexa_runtimecore::Geometry
