/*
 * Tells whether two geometries relate as a nine-character pattern asks, by filling a matrix with
 * the dimensions in which their interiors, boundaries and exteriors meet. Apart from the
 * point-point case, each relate function makes a local builder, presets the cells that the kinds
 * of operand fix, and tries cheap answers such as envelopes or rasters. If those fail and cells
 * are still open, pairs without a single point go into a topology graph, whose half-edges or
 * clusters are walked with the test stored in test_. The tests raise cells, and the walk ends
 * early once no open cell is left. The matches method then corrects for empty operands and
 * compares the cells with the pattern.
 */
#include "geometry/relations/Relate_matrix_builder.h"

#include "geometry/accelerators/quick_raster_relation.h"
#include "geometry/base/Geometry_type.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/model/Point.h"
#include "geometry/multi_vertex/Multi_path.h"
#include "geometry/multi_vertex/Multi_point.h"
#include "geometry/multi_vertex/Polygon.h"
#include "geometry/operators/point_in_polygon/point_in_polygon.h"
#include "geometry/relations/Relation.h"
#include "geometry/relations/Relational_operations.h"
#include "geometry/relations/envelope_relations.h"
#include "geometry/relations/general_position_matrix.h"
#include "geometry/relations/multipoint_relations.h"
#include "geometry/relations/polygon_relations.h"
#include "geometry/topology/Coincident_vertex_resolver.h"
#include "geometry/topology/Edit_shape.h"
#include "geometry/topology/Topo_graph.h"
#include "geometry/topology/crack_and_cluster.h"

namespace Vexa_runtimecore::Geometry {

namespace {

// The first letter stands for the part of a, the second for the part of b: interior, boundary,
// exterior. The order is that of the pattern's characters, so a value serves as index into cells_,
// open_ and pattern_ alike.
enum Cell { II, IB, IE, BI, BB, BE, EI, EB, EE };
// Marks parts that do not meet. The other cell values are dimensions: 0 for points, 1 for lines, 2
// for areas.
constexpr int F = -1;

// Closed lines have an empty boundary. The boundary is built for this answer, so callers ask only
// when the cell that needs it is open.
bool has_boundary(const Geometry& line)
{
    const auto boundary = line.get_boundary();
    return boundary && !boundary->is_empty();
}

// An empty point throws here, before its coordinates are read, so the point cases do not reach
// matches with an empty b.
const Point_2D& matrix_checked_xy(const Point& p)
{
    if (p.is_empty())
        throw_empty_geometry();
    return p.get_xy();
}

// A point where an odd number of path ends meet is on a line's boundary. Two paths joined end to
// end give 2 there, which makes the joint interior. The unset mark -1 would count as odd too, so
// callers first make sure that the cluster belongs to the line.
bool odd(int count)
{
    return (count & 1) != 0;
}

} // namespace

Relate_matrix_builder::Relate_matrix_builder(std::string_view pattern)
{
    reset_cells();
    set_pattern(pattern);
}

// The indices are given back while the graph still has its shape. A finished walk_half_edges has
// already reset visited_ to -1, so that one is left to delete only when an exception cut the walk
// short.
Relate_matrix_builder::~Relate_matrix_builder()
{
    if (!graph_)
        return;
    if (visited_ != -1)
        graph_->delete_half_edge_user_index(visited_);
    if (ends_a_ != -1)
        graph_->delete_cluster_user_index(ends_a_);
    if (ends_b_ != -1)
        graph_->delete_cluster_user_index(ends_b_);
    graph_->remove_shape();
}

void Relate_matrix_builder::reset_cells()
{
    for (int& cell : cells_)
        cell = unsettled;
}

// Needs at least nine characters. A '*' cell is closed from the start: "T*F**F***" leaves II, IE
// and BE open and sets the count to 3.
void Relate_matrix_builder::set_pattern(std::string_view pattern)
{
    pattern_.assign(pattern);
    open_count_ = 0;
    for (int i = 0; i < 9; ++i) {
        open_[i] = pattern_[std::size_t(i)] != '*';
        open_count_ += open_[i] ? 1 : 0;
    }
}

// Closes a cell once no later raise could change the answer. For 'T' or 'F' the first value
// decides, since only meeting or not meeting counts. For a digit the cell stays open below its
// ceiling: a BB of 0 may still become 1 when a shared edge turns up.
bool Relate_matrix_builder::try_settle(int cell, int ceiling)
{
    const int value = cells_[cell];
    if (value == unsettled)
        return false;
    const char wanted = pattern_[std::size_t(cell)];
    if (value == F || wanted == 'T' || wanted == 'F' || value >= ceiling) {
        open_[cell] = false;
        --open_count_;
        return true;
    }
    return false;
}

// Keeps the greatest dimension seen; ceiling is the greatest the cell can reach for this pair of
// kinds. This relies on unsettled comparing below 0. Closed cells are skipped, so open_count_
// drops only once for each cell.
void Relate_matrix_builder::raise(int cell, int value, int ceiling)
{
    if (!open_[cell])
        return;
    if (cells_[cell] < value)
        cells_[cell] = value;
    try_settle(cell, ceiling);
}

// Fixes a cell that the kinds of operand decide. Cells the pattern does not ask for are skipped
// and stay unsettled.
void Relate_matrix_builder::preset(int cell, int value)
{
    if (!open_[cell])
        return;
    cells_[cell] = value;
    open_[cell] = false;
    --open_count_;
}

void Relate_matrix_builder::note_empty(const Geometry& a, const Geometry& b)
{
    a_empty_ = a.is_empty();
    b_empty_ = b.is_empty();
}

// The correction must come last, since it overwrites what the shortcuts stored. For an empty
// polygon a and a polygon b, the shortcut's F F 2 F F 1 2 1 2 turns into F F F F F F 2 1 2.
bool Relate_matrix_builder::matches()
{
    // An empty operand's envelope is apart from everything, so it takes the
    // disjoint shortcut, whose cells assume both have an interior and a
    // boundary: an empty one meets nothing, the exterior of the other
    // included.
    if (a_empty_)
        cells_[II] = cells_[IB] = cells_[IE] = cells_[BI] = cells_[BB] = cells_[BE] = F;
    if (b_empty_)
        cells_[II] = cells_[BI] = cells_[EI] = cells_[IB] = cells_[BB] = cells_[EB] = F;
    return Relational_operations::match_pattern(cells_, pattern_);
}

// Puts both operands into one shape, so that they are cracked and clustered together, and builds
// the graph from it. The handles name the geometries in the shape; the bits, known only once the
// graph has taken the shape, are the masks for all parentage values.
void Relate_matrix_builder::build_graph(
    const Geometry& a, const Geometry& b, Progress_tracker* progress, double tolerance)
{
    auto shape = std::make_shared<Edit_shape>();
    handle_a_ = shape->add_geometry(a);
    handle_b_ = shape->add_geometry(b);
    // Afterwards crossing lines have a vertex in common where they cross. The tests depend on
    // this, since they look only at shared edges and shared clusters and compute no intersections.
    crack_and_cluster(*shape, progress, tolerance);
    for (int g = shape->get_first_geometry(); g != -1; g = shape->get_next_geometry(g))
        if (shape->get_geometry_type(g) == Geometry_type::Polygon)
            Coincident_vertex_resolver::execute(*shape, g, false);
    graph_ = std::make_unique<Topo_graph>();
    graph_->set_edit_shape(progress, true, shape);
    bit_a_ = graph_->get_geometry_id(handle_a_);
    bit_b_ = graph_->get_geometry_id(handle_b_);
}

// Stores in each cluster of the geometry how many path ends lie there. Two open paths with one
// common end give 2 at the joint and 1 at each free end, so by the odd rule only the free ends are
// boundary.
void Relate_matrix_builder::count_path_ends(int geometry, int index)
{
    const Edit_shape& shape = *graph_->get_shape();
    for (int path = shape.get_first_path(geometry); path != -1; path = shape.get_next_path(path)) {
        const int first = shape.get_first_vertex(path);
        const int last = shape.get_last_vertex(path);
        int v = first;
        for (int i = 0, n = shape.get_path_size(path); i < n; ++i, v = shape.get_next_vertex(v)) {
            const int cluster = graph_->get_cluster_from_vertex(v);
            // Only an unset cluster gets 0, so that ends counted for earlier paths are kept. Inner
            // vertices need the 0 as well: left at -1, they would pass for odd.
            if (graph_->get_cluster_user_index(cluster, index) == -1)
                graph_->set_cluster_user_index(cluster, index, 0);
        }
        // A path of one vertex has no ends, and neither has a closed one (the
        // shape keeps a path that returns to its start closed).
        if (first == last || shape.is_closed_path(path))
            continue;
        for (const int end : { first, last }) {
            const int cluster = graph_->get_cluster_from_vertex(end);
            graph_->set_cluster_user_index(cluster, index, graph_->get_cluster_user_index(cluster, index) + 1);
        }
    }
}

// After a complete walk, a cell that nothing raised stands for parts that do not meet. A cell
// raised below its ceiling keeps its value, which is now final.
void Relate_matrix_builder::close_unraised()
{
    for (int i = 0; i < 9; ++i) {
        if (open_[i] && cells_[i] == unsettled) {
            cells_[i] = F;
            open_[i] = false;
            --open_count_;
        }
    }
}

// Visits the half-edges by going round each cluster and, from each unvisited one, along its whole
// cycle. The test in test_ must take a half-edge here, while walk_clusters needs one that takes a
// cluster; both are plain ints, so the compiler does not catch a mix-up.
void Relate_matrix_builder::walk_half_edges()
{
    visited_ = graph_->create_half_edge_user_index();
    bool stopped = false;
    for (int c = graph_->get_first_cluster(); c != -1 && !stopped; c = graph_->get_next_cluster(c)) {
        const int first = graph_->get_cluster_half_edge(c);
        // A cluster without edges has no half-edge to start from.
        if (first == -1)
            continue;
        int h = first;
        do {
            if (graph_->get_half_edge_user_index(h, visited_) != 1) {
                int e = h;
                do {
                    if ((this->*test_)(e)) {
                        stopped = true;
                        break;
                    }
                    // Marked only after the test, because end_cluster_seen reads this mark. At a
                    // loose line end the half-edge before the twin is the half-edge itself, and
                    // marking it first would make its end cluster look already seen.
                    graph_->set_half_edge_user_index(e, visited_, 1);
                    e = graph_->get_half_edge_next(e);
                } while (e != h);
            }
            // The next half-edge after the twin starts at the same cluster, so this step turns
            // round the cluster until it is back at first.
            h = graph_->get_half_edge_next(graph_->get_half_edge_twin(h));
        } while (h != first && !stopped);
    }
    // A stopped walk has no open cells left, so there is nothing to close.
    if (!stopped)
        close_unraised();
    graph_->delete_half_edge_user_index(visited_);
    visited_ = -1;
}

// Used when b is a multipoint, whose points have no edges and would be missed by a walk along
// half-edges.
void Relate_matrix_builder::walk_clusters()
{
    bool stopped = false;
    for (int c = graph_->get_first_cluster(); c != -1; c = graph_->get_next_cluster(c)) {
        if ((this->*test_)(c)) {
            stopped = true;
            break;
        }
    }
    if (!stopped)
        close_unraised();
}

bool Relate_matrix_builder::end_cluster_seen(int half_edge) const
{
    // The half-edge before the twin ends at the same cluster; once it was
    // walked, the cluster was looked at from there.
    const int before = graph_->get_half_edge_prev(graph_->get_half_edge_twin(half_edge));
    return graph_->get_half_edge_user_index(before, visited_) == 1;
}

// Gives the bits of the geometries that cover the face on this half-edge's side; the twin's cycle
// gives the other side.
int Relate_matrix_builder::face_parentage(int half_edge) const
{
    return graph_->get_cycle_parentage(graph_->get_half_edge_cycle(half_edge));
}

// Gives the bits of the geometries that have a line along this edge. The mask drops whatever else
// the stored value holds.
int Relate_matrix_builder::edge_parentage(int half_edge) const
{
    return graph_->get_half_edge_parentage(half_edge) & Topo_graph::geometry_bit_mask;
}

int Relate_matrix_builder::cluster_parentage(int cluster) const
{
    return graph_->get_cluster_parentage(cluster);
}

int Relate_matrix_builder::end_count(int cluster, int index) const
{
    return graph_->get_cluster_user_index(cluster, index);
}

// Reads the cells from the faces on both sides of an edge. Two squares side by side with one whole
// side in common give F F 2 F 1 1 2 1 2: no face lies in both, and the common side raises BB to 1.
bool Relate_matrix_builder::polygon_polygon_test(int h)
{
    const int face = face_parentage(h);
    const int twin_face = face_parentage(graph_->get_half_edge_twin(h));
    const bool in_a = (face & bit_a_) != 0;
    const bool in_b = (face & bit_b_) != 0;
    const bool twin_in_a = (twin_face & bit_a_) != 0;
    const bool twin_in_b = (twin_face & bit_b_) != 0;
    if (in_a && in_b)
        raise(II, 2, 2);
    // An edge with a on both sides is no part of a's boundary, so it must belong to b and runs
    // through a's interior. The tests for BI, BE and EB argue in the same way.
    if (in_a && twin_in_a)
        raise(IB, 1, 1);
    if (in_a && !in_b)
        raise(IE, 2, 2);
    if (in_b && twin_in_b)
        raise(BI, 1, 1);
    // A common edge gives 1 and a common vertex only 0. Once 0 is known, further vertices add
    // nothing and only edges are looked at.
    if (open_[BB]) {
        const int edge = edge_parentage(h);
        if ((edge & bit_a_) != 0 && (edge & bit_b_) != 0) {
            raise(BB, 1, 1);
        } else if (cells_[BB] != 0 && !end_cluster_seen(h)) {
            const int end = cluster_parentage(graph_->get_half_edge_to(h));
            if ((end & bit_a_) != 0 && (end & bit_b_) != 0)
                raise(BB, 0, 1);
        }
    }
    if (!in_b && !twin_in_b)
        raise(BE, 1, 1);
    if (in_b && !in_a)
        raise(EI, 2, 2);
    if (!in_a && !twin_in_a)
        raise(EB, 1, 1);
    return open_count_ == 0;
}

// Combines faces for a with edges and path ends for b. IE and EE are preset by the caller, so they
// are not raised here.
bool Relate_matrix_builder::polygon_polyline_test(int h)
{
    const int face = face_parentage(h);
    const int twin_face = face_parentage(graph_->get_half_edge_twin(h));
    const bool in_a = (face & bit_a_) != 0;
    const bool twin_in_a = (twin_face & bit_a_) != 0;
    const int edge = edge_parentage(h);
    const bool edge_a = (edge & bit_a_) != 0;
    const bool edge_b = (edge & bit_b_) != 0;
    // For a cluster already looked at, the parentage stays 0. That turns off all the flags for the
    // end point and with them the point cases below.
    const bool look_at_end = !end_cluster_seen(h);
    const int end = graph_->get_half_edge_to(h);
    const int end_parentage = look_at_end ? cluster_parentage(end) : 0;
    const bool end_on_a = (end_parentage & bit_a_) != 0;
    const bool end_on_b = (end_parentage & bit_b_) != 0;
    const bool end_of_b = end_on_b && odd(end_count(end, ends_b_));

    // An edge with a on both sides cannot be a's own, so b runs through a's interior.
    if (in_a && twin_in_a)
        raise(II, 1, 1);
    // The end cluster is not on a, so no edge of a separates the faces around it, and the face of
    // this half-edge tells where the end lies.
    if (end_on_b && !end_on_a && in_a && end_of_b)
        raise(IB, 0, 0);
    if (open_[BI]) {
        // A stretch of b along a's ring gives 1. Merely touching the ring with a point that is not
        // an end of b gives 0, and the cell stays open for a digit pattern.
        if (edge_a && edge_b)
            raise(BI, 1, 1);
        else if (cells_[BI] != 0 && end_on_a && end_on_b && !end_of_b)
            raise(BI, 0, 1);
    }
    if (end_on_a && end_of_b)
        raise(BB, 0, 0);
    if (edge_a && !edge_b)
        raise(BE, 1, 1);
    if (!in_a && !twin_in_a)
        raise(EI, 1, 1);
    if (!end_on_a && !in_a && end_of_b)
        raise(EB, 0, 0);
    return open_count_ == 0;
}

// Uses edges and end clusters only, since lines cover no face. Two segments that cross at their
// middles give 0 F 1 F F 0 1 0 2: the common cluster has an end count of 0 for both, so it raises
// II to 0.
bool Relate_matrix_builder::polyline_polyline_test(int h)
{
    const int edge = edge_parentage(h);
    const bool edge_a = (edge & bit_a_) != 0;
    const bool edge_b = (edge & bit_b_) != 0;
    const bool look_at_end = !end_cluster_seen(h);
    const int end = graph_->get_half_edge_to(h);
    const int end_parentage = look_at_end ? cluster_parentage(end) : 0;
    const bool on_a = (end_parentage & bit_a_) != 0;
    const bool on_b = (end_parentage & bit_b_) != 0;
    const bool end_of_a = on_a && odd(end_count(end, ends_a_));
    const bool end_of_b = on_b && odd(end_count(end, ends_b_));

    // Overlapping stretches give 1, a common inner point 0. As the ceiling is 1, a pattern digit
    // keeps the cell open after a mere crossing.
    if (open_[II]) {
        if (edge_a && edge_b)
            raise(II, 1, 1);
        else if (cells_[II] != 0 && on_a && on_b && !end_of_a && !end_of_b)
            raise(II, 0, 1);
    }
    if (on_a && on_b && !end_of_a && end_of_b)
        raise(IB, 0, 0);
    if (edge_a && !edge_b)
        raise(IE, 1, 1);
    if (on_a && on_b && end_of_a && !end_of_b)
        raise(BI, 0, 0);
    if (end_of_a && end_of_b)
        raise(BB, 0, 0);
    // An end of a that is not on b lies in b's exterior. Line boundaries are points, so 0 is both
    // value and ceiling here.
    if (!on_b && end_of_a)
        raise(BE, 0, 0);
    if (edge_b && !edge_a)
        raise(EI, 1, 1);
    if (!on_a && end_of_b)
        raise(EB, 0, 0);
    return open_count_ == 0;
}

// A cluster off a can come only from b's points. One that is on a alone is a plain ring vertex and
// says nothing, because BE is preset.
bool Relate_matrix_builder::polygon_multipoint_test(int c)
{
    const int parentage = cluster_parentage(c);
    const bool on_a = (parentage & bit_a_) != 0;
    const bool on_b = (parentage & bit_b_) != 0;
    if (!on_a) {
        // A lone point has no half-edge to ask for a face, so the graph gives the cycle around it.
        // Without such a cycle the point counts as outside.
        const int cycle = graph_->get_cluster_containing_cycle(c);
        const bool inside = cycle != -1 && (graph_->get_cycle_parentage(cycle) & bit_a_) != 0;
        raise(inside ? II : EI, 0, 0);
    } else if (on_b) {
        raise(BI, 0, 0);
    }
    return open_count_ == 0;
}

// A point of b on the line falls into BI at an end and into II elsewhere. Vertices of a without a
// point matter only at ends, for BE, since IE is preset to 1.
bool Relate_matrix_builder::polyline_multipoint_test(int c)
{
    const int parentage = cluster_parentage(c);
    const bool on_a = (parentage & bit_a_) != 0;
    const bool on_b = (parentage & bit_b_) != 0;
    const bool end_of_a = on_a && odd(end_count(c, ends_a_));
    if (on_a && on_b)
        raise(end_of_a ? BI : II, 0, 0);
    else if (on_a && end_of_a)
        raise(BE, 0, 0);
    else if (on_b && !on_a)
        raise(EI, 0, 0);
    return open_count_ == 0;
}

// Point sets have no boundary, so a cluster is in both sets or in one of them, and decides II, IE
// or EI accordingly.
bool Relate_matrix_builder::multipoint_multipoint_test(int c)
{
    const int parentage = cluster_parentage(c);
    const bool on_a = (parentage & bit_a_) != 0;
    const bool on_b = (parentage & bit_b_) != 0;
    if (on_a && on_b)
        raise(II, 0, 0);
    else if (on_a)
        raise(IE, 0, 0);
    else if (on_b)
        raise(EI, 0, 0);
    return open_count_ == 0;
}

// The shortcuts write through the cells pointer and leave open_ and open_count_ as they were. That
// does no harm, because only matches runs after them. It holds for the other relate functions too.
bool Relate_matrix_builder::relate_polygon_polygon(
    const Polygon& a, const Polygon& b, std::string_view pattern, Progress_tracker* progress, double tolerance)
{
    Relate_matrix_builder builder(pattern);
    builder.note_empty(a, b);
    int* cells = builder.cells_;
    builder.preset(EE, 2);
    const int quick = test_containment_by_raster(a, b, tolerance);
    // The values stand in cell order from II to EB. The copies stop after eight, so that EE keeps
    // its preset.
    const int apart[] = { F, F, 2, F, F, 1, 2, 1 };
    if (envelope_disjoint_envelope(envelope_2D_of(a), envelope_2D_of(b), tolerance) || quick == Relation::disjoint) {
        std::copy(apart, apart + 8, cells);
    } else if (quick == Relation::contains) {
        // Here b lies wholly in a's interior: the boundaries do not meet, and nothing of b reaches
        // a's exterior. The values for within are the same matrix with the roles of a and b
        // swapped.
        const int values[] = { 2, 1, 2, F, F, 1, F, F };
        std::copy(values, values + 8, cells);
    } else if (quick == Relation::within) {
        const int values[] = { 2, F, F, 1, F, F, 2, 1 };
        // With no open cell left, as for a pattern that asks only for EE, neither the scan nor the
        // graph is run.
        std::copy(values, values + 8, cells);
    } else if (builder.open_count_ > 0) {
        // Small polygons in general position need no graph; of the others,
        // those whose envelopes meet are often apart all the same, which a
        // scan of the segment pairs says for a fraction of the graph's
        // price.
        int known[9];
        if (general_position_matrix(a, b, tolerance, known)) {
            std::copy(known, known + 8, cells);
        } else if (polygon_disjoint_scan(a, b, tolerance)) {
            std::copy(apart, apart + 8, cells);
        } else {
            builder.build_graph(a, b, progress, tolerance);
            builder.test_ = &Relate_matrix_builder::polygon_polygon_test;
            builder.walk_half_edges();
        }
    }
    return builder.matches();
}

bool Relate_matrix_builder::relate_polygon_polyline(
    const Polygon& a, const Multi_path& b, std::string_view pattern, Progress_tracker* progress, double tolerance)
{
    Relate_matrix_builder builder(pattern);
    builder.note_empty(a, b);
    int* cells = builder.cells_;
    // A line covers no area, so a's interior and the plane outside both always leave a face free
    // of b.
    builder.preset(IE, 2);
    builder.preset(EE, 2);
    const int quick = test_containment_by_raster(a, b, tolerance);
    // Goes from cheap to dear: the segment scan runs only when envelopes and raster gave no answer
    // and some cell is still open.
    const auto apart = [&] {
        return envelope_disjoint_envelope(envelope_2D_of(a), envelope_2D_of(b), tolerance)
            || quick == Relation::disjoint
            || (quick == 0 && builder.open_count_ > 0 && polygon_disjoint_scan(a, b, tolerance));
    };
    if (apart()) {
        cells[II] = cells[IB] = cells[BI] = cells[BB] = F;
        cells[BE] = 1;
        cells[EI] = 1;
        // An open line has ends outside a, which gives 0; a closed one has no boundary, which
        // gives F.
        if (builder.open_[EB])
            cells[EB] = has_boundary(b) ? 0 : F;
    } else if (quick == Relation::contains) {
        cells[II] = 1;
        if (builder.open_[IB])
            cells[IB] = has_boundary(b) ? 0 : F;
        cells[BI] = cells[BB] = F;
        cells[BE] = 1;
        cells[EI] = cells[EB] = F;
    } else if (builder.open_count_ > 0) {
        builder.build_graph(a, b, progress, tolerance);
        // The index needs the graph, and the counts must be in place before the walk, because the
        // test reads them at the end clusters.
        builder.ends_b_ = builder.graph_->create_cluster_user_index();
        builder.count_path_ends(builder.handle_b_, builder.ends_b_);
        builder.test_ = &Relate_matrix_builder::polygon_polyline_test;
        builder.walk_half_edges();
    }
    return builder.matches();
}

bool Relate_matrix_builder::relate_polygon_multipoint(
    const Polygon& a, const Multi_point& b, std::string_view pattern, Progress_tracker* progress, double tolerance)
{
    Relate_matrix_builder builder(pattern);
    builder.note_empty(a, b);
    int* cells = builder.cells_;
    // Points have no boundary, which rules out the three cells for b's boundary. Nor can they
    // cover an area or a ring, so IE is 2 and BE is 1 in any case.
    for (const auto& [cell, value] : { std::pair { IB, F }, { IE, 2 }, { BB, F }, { BE, 1 }, { EB, F }, { EE, 2 } })
        builder.preset(cell, value);
    const int quick = test_containment_by_raster(a, b, tolerance);
    if (envelope_disjoint_envelope(envelope_2D_of(a), envelope_2D_of(b), tolerance) || quick == Relation::disjoint) {
        cells[II] = cells[BI] = F;
        cells[EI] = 0;
    } else if (quick == Relation::contains) {
        cells[II] = 0;
        cells[BI] = cells[EI] = F;
    } else if (builder.open_count_ > 0) {
        builder.build_graph(a, b, progress, tolerance);
        builder.test_ = &Relate_matrix_builder::polygon_multipoint_test;
        builder.walk_clusters();
    }
    return builder.matches();
}

bool Relate_matrix_builder::relate_polygon_point(
    const Polygon& a, const Point& b, std::string_view pattern, double tolerance)
{
    Relate_matrix_builder builder(pattern);
    builder.note_empty(a, b);
    int* cells = builder.cells_;
    for (const auto& [cell, value] : { std::pair { IB, F }, { IE, 2 }, { BB, F }, { BE, 1 }, { EB, F }, { EE, 2 } })
        builder.preset(cell, value);
    const Point_2D& p = matrix_checked_xy(b);
    // A point away from the envelope keeps 0, the value for outside, and the polygon is not
    // searched.
    int where = 0;
    if (!point_disjoint_envelope(p, envelope_2D_of(a), tolerance))
        where = is_point_in_polygon(a, p, tolerance);
    // Exactly one of the three cells becomes 0. For a point on the ring, where is -1, so BI is 0
    // and II and EI are F.
    cells[II] = where == 1 ? 0 : F;
    cells[BI] = where == -1 ? 0 : F;
    cells[EI] = where == 0 ? 0 : F;
    return builder.matches();
}

// Only EE is fixed beforehand, since two lines may meet in the other eight cells in different
// ways. Both operands need end counts here, each under its own cluster index.
bool Relate_matrix_builder::relate_polyline_polyline(
    const Multi_path& a, const Multi_path& b, std::string_view pattern, Progress_tracker* progress, double tolerance)
{
    Relate_matrix_builder builder(pattern);
    builder.note_empty(a, b);
    int* cells = builder.cells_;
    builder.preset(EE, 2);
    if (envelope_disjoint_envelope(envelope_2D_of(a), envelope_2D_of(b), tolerance)
        || test_containment_by_raster(a, b, tolerance) == Relation::disjoint) {
        cells[II] = cells[IB] = cells[BI] = cells[BB] = F;
        cells[IE] = cells[EI] = 1;
        // Each boundary is looked up only if its cell is asked for. Apart from each other, an open
        // line's ends lie in the other's exterior.
        if (builder.open_[BE])
            cells[BE] = has_boundary(a) ? 0 : F;
        if (builder.open_[EB])
            cells[EB] = has_boundary(b) ? 0 : F;
    } else if (builder.open_count_ > 0) {
        builder.build_graph(a, b, progress, tolerance);
        builder.ends_a_ = builder.graph_->create_cluster_user_index();
        builder.ends_b_ = builder.graph_->create_cluster_user_index();
        builder.count_path_ends(builder.handle_a_, builder.ends_a_);
        builder.count_path_ends(builder.handle_b_, builder.ends_b_);
        builder.test_ = &Relate_matrix_builder::polyline_polyline_test;
        builder.walk_half_edges();
    }
    return builder.matches();
}

bool Relate_matrix_builder::relate_polyline_multipoint(
    const Multi_path& a, const Multi_point& b, std::string_view pattern, Progress_tracker* progress, double tolerance)
{
    Relate_matrix_builder builder(pattern);
    builder.note_empty(a, b);
    int* cells = builder.cells_;
    // BE is not preset: it depends on whether the points cover all of the line's ends.
    for (const auto& [cell, value] : { std::pair { IB, F }, { IE, 1 }, { BB, F }, { EB, F }, { EE, 2 } })
        builder.preset(cell, value);
    if (envelope_disjoint_envelope(envelope_2D_of(a), envelope_2D_of(b), tolerance)
        || test_containment_by_raster(a, b, tolerance) == Relation::disjoint) {
        cells[II] = cells[BI] = F;
        if (builder.open_[BE])
            cells[BE] = has_boundary(a) ? 0 : F;
        cells[EI] = 0;
    } else if (builder.open_count_ > 0) {
        builder.build_graph(a, b, progress, tolerance);
        builder.ends_a_ = builder.graph_->create_cluster_user_index();
        builder.count_path_ends(builder.handle_a_, builder.ends_a_);
        builder.test_ = &Relate_matrix_builder::polyline_multipoint_test;
        builder.walk_clusters();
    }
    return builder.matches();
}

// Works without a graph: the point is tested directly against the line and against its boundary
// points. For the line from (0, 0) to (1, 0) and the point (0, 0), II is F, BI is 0 and BE is 0,
// because the other end stays uncovered.
bool Relate_matrix_builder::relate_polyline_point(
    const Multi_path& a, const Point& b, std::string_view pattern, double tolerance)
{
    Relate_matrix_builder builder(pattern);
    builder.note_empty(a, b);
    int* cells = builder.cells_;
    for (const auto& [cell, value] : { std::pair { IB, F }, { IE, 1 }, { BB, F }, { EB, F }, { EE, 2 } })
        builder.preset(cell, value);
    const Point_2D& p = matrix_checked_xy(b);
    // The boundary and whether the point is on it, each found at most once.
    std::unique_ptr<Geometry> boundary;
    // Here -1 means not yet asked, 0 not on the boundary, 1 on it.
    int on_boundary = -1;
    const auto boundary_points = [&]() -> const Multi_vertex_geometry& {
        if (!boundary)
            boundary = a.get_boundary();
        return static_cast<const Multi_vertex_geometry&>(*boundary);
    };
    const auto point_on_boundary = [&] {
        if (on_boundary == -1)
            on_boundary = vertices_far_from_point(boundary_points(), p, tolerance) ? 0 : 1;
        return on_boundary == 1;
    };
    if (point_disjoint_envelope(p, envelope_2D_of(a), tolerance)) {
        cells[II] = cells[BI] = F;
        if (builder.open_[BE])
            cells[BE] = boundary_points().is_empty() ? F : 0;
        cells[EI] = 0;
        return builder.matches();
    }
    // One test of the point against the line serves both cells, so it is left out when the pattern
    // asks for neither.
    if (builder.open_[II] || builder.open_[EI]) {
        if (point_on_multipath(a, p, tolerance)) {
            // A point on the line is in its interior only if it is not one of the boundary points.
            if (builder.open_[II])
                cells[II] = point_on_boundary() ? F : 0;
            cells[EI] = F;
        } else {
            cells[II] = F;
            cells[EI] = 0;
        }
    }
    // A boundary already found empty settles the cell without asking about the point.
    if (builder.open_[BI])
        cells[BI] = (boundary && boundary->is_empty()) || !point_on_boundary() ? F : 0;
    if (builder.open_[BE]) {
        // The order matters: an empty boundary has no point to leave uncovered, and a point off a
        // boundary that is not empty leaves all of it uncovered. In the remaining case the
        // boundary points are compared with b.
        if (boundary && boundary->is_empty())
            cells[BE] = F;
        else if (on_boundary == 0)
            cells[BE] = 0;
        else
            cells[BE]
                = multipoint_within_point(static_cast<const Multi_point&>(boundary_points()), b, tolerance) ? F : 0;
    }
    return builder.matches();
}

bool Relate_matrix_builder::relate_multipoint_multipoint(
    const Multi_point& a, const Multi_point& b, std::string_view pattern, Progress_tracker* progress, double tolerance)
{
    Relate_matrix_builder builder(pattern);
    builder.note_empty(a, b);
    int* cells = builder.cells_;
    // Neither operand has a boundary, so only II, IE and EI are left to find.
    for (const auto& [cell, value] : { std::pair { IB, F }, { BI, F }, { BB, F }, { BE, F }, { EB, F }, { EE, 2 } })
        builder.preset(cell, value);
    if (envelope_disjoint_envelope(envelope_2D_of(a), envelope_2D_of(b), tolerance)) {
        cells[II] = F;
        cells[IE] = cells[EI] = 0;
    } else if (builder.open_count_ > 0) {
        builder.build_graph(a, b, progress, tolerance);
        builder.test_ = &Relate_matrix_builder::multipoint_multipoint_test;
        builder.walk_clusters();
    }
    return builder.matches();
}

bool Relate_matrix_builder::relate_multipoint_point(
    const Multi_point& a, const Point& b, std::string_view pattern, double tolerance)
{
    Relate_matrix_builder builder(pattern);
    builder.note_empty(a, b);
    int* cells = builder.cells_;
    for (const auto& [cell, value] : { std::pair { IB, F }, { BI, F }, { BB, F }, { BE, F }, { EB, F }, { EE, 2 } })
        builder.preset(cell, value);
    const Point_2D& p = matrix_checked_xy(b);
    bool some_equal = false;
    bool all_equal = true;
    // If the envelope rules the point out, the loop is skipped and some_equal stays false, which
    // leads to the disjoint cells below.
    if (!point_disjoint_envelope(p, envelope_2D_of(a), tolerance)) {
        const double squared = tolerance * tolerance;
        // Stops as soon as one match and one miss are known, since further points cannot change
        // the cells.
        for (int i = 0, n = a.get_point_count(); i < n && !(some_equal && !all_equal); ++i) {
            const Point_2D d = a.get_xy(i) - p;
            // Squares are compared, which saves the root. A point exactly the tolerance away still
            // counts as equal.
            const bool equal = d.x * d.x + d.y * d.y <= squared;
            some_equal = some_equal || equal;
            all_equal = all_equal && equal;
        }
    }
    if (!some_equal) {
        cells[II] = F;
        cells[IE] = cells[EI] = 0;
    } else {
        cells[II] = 0;
        cells[EI] = F;
        // With a made of p and q and b equal to p, q is left over, so IE is 0. If all points of a
        // fall on b, it is F.
        cells[IE] = all_equal ? F : 0;
    }
    return builder.matches();
}

// Needs no builder, since one distance decides all the cells. Points have no boundary, so those
// cells stay F; equal points set only II, different ones IE and EI. An empty operand throws.
bool Relate_matrix_builder::relate_point_point(
    const Point& a, const Point& b, std::string_view pattern, double tolerance)
{
    const Point_2D d = matrix_checked_xy(a) - matrix_checked_xy(b);
    int cells[9] = { F, F, F, F, F, F, F, F, 2 };
    if (d.x * d.x + d.y * d.y <= tolerance * tolerance) {
        cells[II] = 0;
    } else {
        cells[IE] = 0;
        cells[EI] = 0;
    }
    return Relational_operations::match_pattern(cells, pattern);
}

} // namespace Vexa_runtimecore::Geometry
