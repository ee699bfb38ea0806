#pragma once

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Polygon;

// The polygons of a union, parted into what the topology has to see and what
// it would hand back untouched.
struct Ring_split
{
    // One per operand, in order: the operand itself, a polygon of its rings
    // near other operands, or null when none is.
    std::vector<std::shared_ptr<Geometry>> near;
    // The rings no other operand comes within `margin` of, operand by
    // operand; null when there are none.
    std::shared_ptr<Polygon> apart;
};

// Whether the polygon's rings are straight, under the alternate rule,
// without attributes to merge and at finite positions.
bool has_plain_rings(const Geometry& polygon);

// Whether the union may hand back rings of the polygon as they are: rings
// known not to cross each other (or one ring plainly so at the tolerance),
// oriented as the topology orients them, straight and without attributes to
// merge.
bool union_keeps_rings_of(const Geometry& polygon, double tolerance);
// Whether union_keeps_rings_of could answer yes: false, without the proof,
// for rings not known simple that it would not try to prove so (several
// rings, or a ring of a few vertices). Callers with work to do before they
// need the whole answer ask this first.
bool union_may_keep_rings_of(const Geometry& polygon);

// Whether, by their envelopes alone, every polygon is one straight ring
// whose box grown by `margin` meets another polygon's: then no ring is
// apart, whatever `simple` would say, and split_isolated_rings would
// return false. For a few polygons: the boxes are compared pair by pair.
bool every_ring_meets_another(const std::vector<std::shared_ptr<Geometry>>& polygons, double margin);

// Parts the rings of non-empty polygons by their envelopes grown by
// `margin`; `simple` flags the polygons the union may keep rings of. A ring
// whose box meets no box of another operand's rings cannot cross, touch or
// cover anything of theirs, and when its operand is simple nothing of its
// own crosses it either, so the union keeps it as it is: a hole stays a
// hole inside whatever covers its exterior, a part stays a part. Polygons
// of one short plain ring that `simple` leaves out are proven simple here,
// at the margin (which must be no less than the union's tolerance), when
// every ring of every operand is apart. Returns false, leaving `split`
// alone, when no ring is apart.
bool split_isolated_rings(const std::vector<std::shared_ptr<Geometry>>& polygons, const std::vector<char>& simple,
    double margin, Ring_split& split);

} // namespace Vexa_runtimecore::Geometry
