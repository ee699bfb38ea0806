#pragma once

#include "geometry/base/Envelope_2D.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Geometry;
class Quad_tree_iterator_impl;
class Quad_tree_sorted_iterator_impl;

// A spatial index of rectangles, each entry a caller's integer (a vertex,
// path or point index) with its envelope. It only grows. An entry sits in
// the deepest node whose quadrant holds its envelope whole; a leaf splits
// when its eighth entry arrives, and no node is deeper than 8. Quadrants of
// a node are numbered 0 upper right, 1 upper left, 2 lower left, 3 lower
// right; an envelope on a centre line goes to the lower number.
//
// Handles (−1 for none) stay valid while the tree grows. Read by any number of
// iterators at once, none of which may run while the tree grows.
class Quad_tree_impl
{
public:
    static constexpr int height = 8;
    static constexpr int node_capacity = 8;

    // The height argument is ignored: every tree has height 8.
    Quad_tree_impl(const Envelope_2D& extent, int ignored_height);
    Quad_tree_impl(const Quad_tree_impl&) = delete;
    Quad_tree_impl& operator=(const Quad_tree_impl&) = delete;
    ~Quad_tree_impl();

    // Empties the tree and starts over on a new extent.
    void reset(const Envelope_2D& extent, int ignored_height);

    // The new entry's handle, or −1 (nothing changed) when the envelope does
    // not lie inside the extent. The hint, an entry handle, starts the
    // descent at that entry's node, which suits consecutive neighbours.
    int insert(int value, const Envelope_2D& envelope, int hint = -1);

    int get_element(int entry) const { return links_[std::size_t(entry)].value; }
    const Envelope_2D& get_element_extent(int entry) const { return entries_[std::size_t(entry)].envelope; }
    // Entries whose envelopes meet the envelope grown by the tolerance.
    int get_intersection_count(const Envelope_2D& envelope, double tolerance) const;

    // Iterators over the entries that may meet a query: an envelope, or a
    // geometry's loose envelope (a segment query also drops entries its line
    // misses), grown by the tolerance. The form without a query yields
    // nothing until reset.
    std::shared_ptr<Quad_tree_iterator_impl> get_iterator() const;
    std::shared_ptr<Quad_tree_iterator_impl> get_iterator(const Envelope_2D& query, double tolerance) const;
    std::shared_ptr<Quad_tree_iterator_impl> get_iterator(const Geometry& query, double tolerance) const;
    // The same entries by ascending value.
    std::shared_ptr<Quad_tree_sorted_iterator_impl> get_sorted_iterator(
        const Envelope_2D& query, double tolerance) const;

    const Envelope_2D& get_extent() const { return extent_; }
    // The union of the inserted envelopes; empty without entries.
    const Envelope_2D& get_data_extent() const { return data_extent_; }
    int get_height() const { return height; }
    int get_element_count() const { return subtree_count(root_); }
    int estimate_memory_size() const;

private:
    friend class Quad_tree_iterator_impl;

    // Nodes and entries are plain records in vectors, their handles the
    // positions: a query follows the entry lists of a few nodes, and records
    // side by side keep it in few cache lines. What a query reads (the hot
    // half) and what only growing the tree reads (the cold half) lie in
    // separate vectors, so a query's cache lines carry nothing else. A node
    // keeps its box, so neither a hint nor a split recomputes it from the
    // root, and the box of the entries in its subtree, far tighter along a
    // line of segments: queries skip a subtree they do not meet.
    // One cache line a node: a query reads a child's links and boxes at once.
    struct alignas(64) Node
    {
        int children[4] = { -1, -1, -1, -1 };
        int first_entry = -1;
        int subtree_count = 0;
        Envelope_2D data;
    };
    struct Node_shape
    {
        Envelope_2D box;
        int last_entry = -1;
        int local_count = 0;
        int parent = -1;
        int depth = 0;
    };
    struct Entry
    {
        Envelope_2D envelope;
        int next;
    };
    struct Entry_link
    {
        int value;
        int prev;
        int node;
    };

    // The closed test of Envelope_2D::intersects, inline: queries make it
    // for every entry they pass.
    // Without branches: most entries and nodes a query passes miss it, in
    // no order a predictor could learn. For boxes whose minima do not exceed
    // their maxima it equals the closed test; a NaN bound meets nothing.
    static bool meet(const Envelope_2D& a, const Envelope_2D& b)
    {
        return (a.xmin <= b.xmax) & (b.xmin <= a.xmax) & (a.ymin <= b.ymax) & (b.ymin <= a.ymax);
    }
    static Envelope_2D quadrant_of(const Envelope_2D& box, int quadrant);
    // The first quadrant of the box that holds the envelope, which lies in
    // the box; 4 when none does.
    static int quadrant_holding(const Envelope_2D& box, const Envelope_2D& envelope);
    int child(int node, int quadrant) const { return nodes_[std::size_t(node)].children[quadrant]; }
    int first_entry(int node) const { return nodes_[std::size_t(node)].first_entry; }
    int next_entry(int entry) const { return entries_[std::size_t(entry)].next; }
    int subtree_count(int node) const { return nodes_[std::size_t(node)].subtree_count; }
    const Envelope_2D& node_box(int node) const { return shapes_[std::size_t(node)].box; }
    const Envelope_2D& node_data(int node) const { return nodes_[std::size_t(node)].data; }
    // Counts the envelope into the node's subtree.
    void add_to_subtree(int node, const Envelope_2D& envelope);
    bool is_leaf(int node) const;
    int new_node(int parent, int quadrant);
    // The deepest node from `node` down whose quadrant holds the envelope,
    // creating children and counting the entry in them on the way.
    int descend(int node, const Envelope_2D& envelope);
    void link_entry(int node, int entry);
    void unlink_entry(int node, int entry);
    // Splits a leaf that reached its capacity above the deepest level.
    void split_if_full(int node);
    // Offers every entry of a node that reached its capacity to its children.
    void split(int node);

    Envelope_2D extent_;
    Envelope_2D data_extent_;
    std::vector<Node> nodes_;
    std::vector<Node_shape> shapes_;
    std::vector<Entry> entries_;
    std::vector<Entry_link> links_;
    int root_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
