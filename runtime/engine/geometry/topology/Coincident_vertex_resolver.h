#pragma once

#include "geometry/index/Index_list_set.h"

#include <vector>

namespace Vexa_runtimecore::Geometry {

class Edit_shape;

// Makes a cracked and clustered polygon of an Edit_shape simple where its
// rings still meet badly at shared positions: at every position held by two
// or more of its vertices it orders the edges by angle, removes spikes,
// dissolves edges that two rings run along, and reconnects paths that cross
// there so that they only touch. The paths are then rebuilt from the vertex
// rings and the Ring_orientation_fixer orients and orders them.
class Coincident_vertex_resolver
{
public:
    // True when the geometry changed (or the fixer turned or split a ring).
    // More than eleven passes: Internal_error, the changes so far kept.
    static bool execute(Edit_shape& shape, int geometry, bool split_self_tangent_rings);
    // The same, handing back the geometry's vertices in the order
    // Edit_shape::sort_vertices_by_y gives them when no two share a position
    // (so none moved or went); otherwise sorted_vertices is left empty.
    static bool execute(
        Edit_shape& shape, int geometry, bool split_self_tangent_rings, std::vector<int>& sorted_vertices);
    // The same for rings walked along the faces of a topology graph, every
    // edge with the polygon on its right and not on its left: when nothing
    // had to be resolved and every ring is clockwise, no ring can lie in
    // another, so they are all exterior rings as they stand and the
    // orientation sweep is not needed.
    static bool execute_on_face_rings(Edit_shape& shape, int geometry, bool split_self_tangent_rings);
    // The same as execute for a geometry whose vertices the caller already
    // holds in the order Edit_shape::sort_vertices_by_y gives them, no two
    // at one position: sorted_vertices is taken for the sort's result.
    static bool execute_presorted(
        Edit_shape& shape, int geometry, bool split_self_tangent_rings, std::vector<int>&& sorted_vertices);
    // For tests, on the calling thread: in every later run, the first
    // `walks` walks over the positions that meet a position held by two or
    // more vertices count as changes, as walks that keep relinking would, so
    // that the pass bound can be reached. 0 restores the walks' own answers.
    static void set_unsettled_walks_for_testing(int walks);

private:
    Coincident_vertex_resolver(Edit_shape& shape, int geometry, bool split_self_tangent_rings, bool face_rings);
    // presorted: the geometry's vertices sorted, no two at one position
    // (execute_presorted), else null.
    bool run(std::vector<int>* sorted_vertices, std::vector<int>* presorted = nullptr);
    bool resolve();
    bool process_bunch();
    bool collect_bunch();
    bool resolve_overlaps();
    bool resolve_crossings();
    bool remove_spike_at(int vertex);
    bool remove_spikes();
    void merge_edges(int a, int s, int b, int r);
    void reconnect(int a, int s, int sa, int b, int r, int rb);
    void rebuild_paths();
    // Takes the vertex out of the sorted list, moving the walk's markers
    // past it and, with repair_path, its path's first vertex off it.
    void remove_from_sorted(int vertex, bool repair_path);
    void drop_vertex(int vertex, bool keep_previous_segment);
    void hand_over(int from, int to);
    void clear_angle(int vertex);
    int other_neighbour(int centre, int end) const;
    bool leaves(int centre, int end) const;

    Edit_shape& shape_;
    int geometry_;
    Index_list_set sorted_;
    int list_ = -1;
    std::vector<int> end_points_;
    std::vector<int> centre_points_;
    std::vector<int> edge_order_;
    // The vertices dropped while the current bunch is processed.
    std::vector<int> dropped_;
    int sorted_position_index_ = -1;
    int angle_index_ = -1;
    int next_to_process_ = -1;
    int first_coincident_ = -1;
    bool split_self_tangent_rings_;
    bool face_rings_;
};

} // namespace Vexa_runtimecore::Geometry
