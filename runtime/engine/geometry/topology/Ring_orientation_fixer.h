#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/index/Treap.h"
#include "geometry/topology/Scratch_array.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Edit_shape;

// Decides for every ring of a polygon whose rings no longer cross (cracked,
// clustered, coincident vertices resolved) whether it is an exterior ring or
// a hole, by a sweep upward that counts the rings enclosing it; turns
// exterior rings clockwise and holes counter-clockwise, flags the exterior
// rings (Edit_shape::ring_path) and puts every exterior ring's holes right
// after it. The sweep stops as soon as every ring is classified.
class Ring_orientation_fixer
{
public:
    class Ring_orientation_test_comparator;

    // sorted_vertices holds every vertex of the geometry, ascending y then
    // x, and outlives the fixer; it is read only when the geometry has more
    // than one ring or rings are to be split. With split_self_tangent_rings
    // a ring passing twice through one position is first cut there into two
    // rings (which moves no vertex, so the order stays right).
    Ring_orientation_fixer(
        Edit_shape& shape, int geometry, const std::vector<int>& sorted_vertices, bool split_self_tangent_rings);
    ~Ring_orientation_fixer();
    Ring_orientation_fixer(const Ring_orientation_fixer&) = delete;
    Ring_orientation_fixer& operator=(const Ring_orientation_fixer&) = delete;

    // The rings run along the faces of a topology graph, every edge with
    // the polygon on its right and not on its left. Crossing any edge then
    // goes between inside and outside, so no point lies in two rings: when
    // every ring is clockwise, none is nested in another and all are
    // exterior rings as they stand, which the sweep would find too.
    void set_face_rings(bool face_rings) { face_rings_ = face_rings; }

    // True when a ring was reversed or split.
    bool fix_ring_orientation();

    // For face rings (see set_face_rings) that are not to be split: when
    // every ring is clockwise, flags them all exterior and returns true, as
    // the fixer would, with no sorted vertices needed; false changes nothing.
    static bool flag_clockwise_face_rings(Edit_shape& shape, int geometry);

private:
    friend class Ring_orientation_test_comparator;

    // A ring's classification, in its path user index.
    static constexpr int unclassified = 0;
    static constexpr int hole = 2;
    static constexpr int exterior = 3;

    bool split_self_tangent_rings();
    // The sweep classifies a ring where it first meets it, at its lowest
    // vertex, by the segment just left of that vertex: a hole when that
    // segment rises, and the hole goes into the chain after that segment's
    // ring. Where every such neighbour stands clear of every other and no
    // ring would be turned round, one pass over the segments finds them
    // instead, each segment testing the few lowest vertices at its heights,
    // at a fraction of the sweep's cost, and the classification and hole
    // chains are written as the sweep would write them. False, with nothing
    // written, leaves the rings to the sweep.
    bool classify_by_lowest_vertices();
    static bool every_ring_clockwise(Edit_shape& shape, int geometry);
    bool reverse_ring(int path);
    // The sweep's own copy of the vertices, by their place in sorted_.
    void load_sweep_vertices();
    // Whether the ring rises or falls through the vertex at the place, read
    // through its neighbours' places.
    bool passes_through_by_links(std::size_t place) const;
    void sweep();
    // The vertices of one sweep line that the sweep stops at: events_
    // [begin, end).
    void process_step(std::size_t begin, std::size_t end);
    bool insert_rising_segments(int place, int taken_node);
    // A segment from the place `first` to its path neighbour `next`, the
    // first piece of its chain; `end` is where the chain ends.
    int new_segment(int first, int next, int& end);
    // The piece of its chain that the segment is on the sweep line (the
    // chain's pieces are taken up as the comparator reaches them).
    struct Sweep_segment;
    const Sweep_segment& at_sweep_line(int segment);
    void set_piece(int segment, int lower);
    // A vertex's neighbours by place, read through its ring's links as they
    // are now (the ring may have been reversed since the sweep began).
    int next_place(int place) const;
    int prev_place(int place) const;
    // The segment's ring reads along it from its lower to its upper end.
    bool rises_along_path(int segment) const;
    int ring_of(int segment) const;
    // The nodes arriving at a chain end, in the order the sweep took them:
    // by the step that made the last piece of each chain, then by where in
    // that step (carried through a vertex before started), then by place.
    bool made_last_piece_before(int segment_a, int segment_b) const;
    void classify();
    void order_paths();

    Edit_shape& shape_;
    int geometry_;
    const std::vector<int>& sorted_;
    bool split_;
    bool face_rings_ = false;
    // What the sweep reads of a vertex, by its place in sorted_: the
    // position, the places of its two neighbours as the links stood when
    // the sweep began, its ring, and the nodes of the segments arriving at
    // it from below. Read through the shape's records and user indices this
    // was a chain of dependent loads on every step, most of the sweep's
    // cost, while a step is usually a vertex whose one arriving segment
    // carries on.
    // Plain fields: the position's default values cost a constructor call
    // per vertex.
    struct Sweep_vertex
    {
        double x;
        double y;
        int next;
        int prev;
        int path;
        // The ring's path index, the key of reversed_.
        int ring;
        int first_node;
        int second_node;

        Point_2D xy() const { return { x, y }; }
    };
    // Every entry is written by the walk of the rings before it is read, so
    // the table is scratch rather than a vector that fills it first.
    Scratch_array<Sweep_vertex> vertex_table_;
    Sweep_vertex* vertices_ = nullptr;
    // Most vertices have one neighbour below them and one above: the
    // segment arriving from below carries on through them in the same
    // node, which changes nothing the sweep compares until the comparator
    // reads the node. The sweep stops only at the other vertices (events_,
    // by place) and takes up the chain's pieces as they are read.
    std::vector<char> passes_through_;
    std::vector<int> events_;
    // By path index: the ring was reversed during the sweep, which swaps
    // what its vertices' next and prev places stand for.
    std::vector<char> reversed_;
    // Sweep segments by number, each a chain of pieces running upward
    // through vertices that pass it on.
    struct Sweep_segment
    {
        // The piece last taken up: the places of the vertex it starts at in
        // path order and of that vertex's next vertex, its lower end, and
        // its positions, which the fixer never moves.
        int first;
        int next;
        int lower;
        Point_2D start;
        Point_2D end;
        // The chain: the lower end of its last piece, and whether it runs
        // along the next links as they stood when the sweep began.
        int last_lower;
        bool forward;
    };
    std::vector<Sweep_segment> segments_;
    // classify_by_lowest_vertices' copy of the rings' positions, plain
    // fields as in Sweep_vertex.
    struct Plain_xy
    {
        double x;
        double y;

        Point_2D xy() const { return { x, y }; }
    };
    Scratch_array<Plain_xy> point_table_;
    std::vector<int> free_segments_;
    std::shared_ptr<Ring_orientation_test_comparator> comparator_;
    Treap sweep_;
    double sweep_y_;
    int unclassified_ = 0;
    std::vector<int> to_classify_;
    // process_step's marks, by place, of the vertices that had a node.
    std::vector<char> handled_;
    int classification_ = -1;
    int hole_chain_ = -1;
    bool done_ = false;
    bool result_ = false;
};

} // namespace Vexa_runtimecore::Geometry
