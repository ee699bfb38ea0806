#pragma once

#include "geometry/base/Point_2D.h"
#include "geometry/index/Index_forward_list_set.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Edit_shape;
class Index_hash_table;

// Snaps together the vertices of a shape that lie within a tolerance of each
// other. Vertex by vertex, a vertex absorbs its near neighbours into its
// cluster and moves to the weighted average of their positions; at the end
// every member takes the position of the vertex that absorbed it. Neighbours
// are found through a hashed grid of cells twice the tolerance wide, so four
// cells hold every vertex within the tolerance of a point.
class Clusterer
{
public:
    // True when a vertex position changed. sorted_vertices, when given,
    // gets every vertex of the shape ordered by y, then x (vertices at one
    // position in no particular order) where the call showed by its sort
    // that it moves none; otherwise it is left empty.
    static bool execute(Edit_shape& shape, double tolerance, std::vector<int>* sorted_vertices = nullptr);

    class Cluster_hash_function;

    // The hash of grid cell (i, j); wraps around in 32 bits.
    static int hash_of_cell(std::int64_t i, std::int64_t j);

private:
    // Whether no two vertices at different positions lie within the
    // tolerance, shown by one sort: then clustering moves nothing and only
    // counts the vertices at each shared position into the weight of the
    // first of them, which this does. False when not shown, with the shape
    // untouched.
    static bool settle_coincident_only(Edit_shape& shape, double tolerance, std::vector<int>* sorted_vertices);

    Clusterer(Edit_shape& shape, double tolerance);
    ~Clusterer();

    bool run();
    // The point's coordinates on the grid, in cells from the origin.
    Point_2D grid_position(const Point_2D& xy) const;
    // The hash of the cell the point is stored under.
    int stored_hash(const Point_2D& xy) const;
    // The vertices within the tolerance of v, as hash table nodes.
    void collect_candidates(int v, std::vector<int>& candidates) const;
    // Returns whether v moved.
    bool merge(int v, int w);

    Point_2D origin_ { 0.0, 0.0 };
    double tolerance_;
    // Cell sizes are kept at the scale of the grid's offsets: 1, or 0.5 for
    // an extent wider than the largest double.
    double scale_ = 1.0;
    double cell_size_;
    double inverse_cell_size_ = 0.0;
    int hash_index_ = -1;
    int cluster_index_ = -1;
    Edit_shape& shape_;
    Index_forward_list_set cluster_members_ { true };
    std::shared_ptr<Cluster_hash_function> hash_function_;
    std::unique_ptr<Index_hash_table> hash_table_;
};

} // namespace Vexa_runtimecore::Geometry
