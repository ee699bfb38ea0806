#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/base/Point_2D.h"
#include "geometry/segments/Line.h"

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
// geometry are most of the cost of an ordinary clip. Where the boundary
// repair would change more than the order of the rings, the rings are
// handed to an Edit_shape in the state that clip would have reached, and
// the repair runs there.
class Flat_ring_clipper
{
public:
    // The rectangle normalised, as the Envelope_clipper holds it.
    explicit Flat_ring_clipper(const Envelope_2D& envelope);

    // Whether the polygon can be clipped here: x and y alone, no curves, no
    // segment quad tree (whose strip load the flat store does not follow)
    // and, when it is small enough to be loaded whole, every path closed.
    static bool takes(const Multi_path_impl& polygon);

    // Loads the polygon and cuts it at every side that meets its bounds;
    // false when a side leaves nothing inside, the result then being empty.
    bool clip_sides(const Multi_path_impl& polygon, const Envelope_2D& bounds);
    // True when the boundary repair would change nothing but the order of
    // the rings: no two vertices on one side line share a position, no edge
    // along a side line spans another's end, every ring keeps more than two
    // vertices. The rings are then put in the repair's order: those starting
    // off the side lines first, then those starting on one.
    bool settle_boundary();

    // The rings as a polygon with the description, as
    // Edit_shape::get_geometry makes it.
    std::unique_ptr<Geometry> get_polygon(const Vertex_description* description) const;
    // The rings as closed paths of a new polygon in the shape; returns its
    // handle.
    int load_into(Edit_shape& shape, const Vertex_description* description) const;

private:
    void load(const Multi_path_impl& polygon);
    // Appends the ring's surviving vertices after one side to next_points_;
    // true when some piece lies inside.
    bool clip_ring(int begin, int end, int side, double w);
    // The outcode of a point against the rectangle; a NaN or infinite
    // coordinate is refused as the Edit_shape refuses it.
    int outcode(const Point_2D& p) const;
    bool on_any_line(const Point_2D& p) const;

    Envelope_2D envelope_;
    // The polygon's positions, copied out of its stream at once.
    std::vector<Point_2D> source_;
    // Ring r is points_[ring_ends_[r - 1], ring_ends_[r]).
    std::vector<Point_2D> points_;
    std::vector<int> ring_ends_;
    // The next side's rings, swapped in once the side is done.
    std::vector<Point_2D> next_points_;
    std::vector<int> next_ends_;
    // One ring split at the side: the start of each piece and its class.
    std::vector<Point_2D> work_;
    std::vector<std::int8_t> classes_;
    // Along one side line: positions of its vertices and its edges.
    std::vector<double> positions_;
    std::vector<std::pair<double, double>> edges_;
    Line line_;
};

} // namespace Vexa_runtimecore::Geometry
