#pragma once

#include "geometry/base/Envelope_2D.h"
#include "geometry/index/Index_pool.h"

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
// Nodes and entries are records of index pools, so handles (−1 for none)
// stay valid and nothing is allocated per node. Read by any number of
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

    int get_element(int entry) const { return entries_.get_field(entry, entry_value); }
    const Envelope_2D& get_element_extent(int entry) const
    {
        return envelopes_[std::size_t(entries_.get_field(entry, entry_envelope))];
    }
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
    int get_element_count() const { return nodes_.get_field(root_, node_subtree_count); }
    int estimate_memory_size() const;

private:
    friend class Quad_tree_iterator_impl;

    // Node record fields: the four children, then these.
    enum Node_field {
        node_first_entry = 4,
        node_last_entry,
        node_path_code,
        node_local_count,
        node_subtree_count,
        node_parent,
        node_depth,
        node_field_count
    };
    enum Entry_field { entry_value, entry_prev, entry_next, entry_node, entry_envelope, entry_field_count };

    static Envelope_2D quadrant_of(const Envelope_2D& box, int quadrant);
    Envelope_2D node_envelope(int node) const;
    int child(int node, int quadrant) const { return nodes_.get_field(node, quadrant); }
    int first_entry(int node) const { return nodes_.get_field(node, node_first_entry); }
    int next_entry(int entry) const { return entries_.get_field(entry, entry_next); }
    int subtree_count(int node) const { return nodes_.get_field(node, node_subtree_count); }
    void add_to_field(int node, int field, int delta)
    {
        nodes_.set_field(node, field, nodes_.get_field(node, field) + delta);
    }
    int new_node(int parent, int quadrant);
    // The deepest node from `node` down whose quadrant holds the envelope,
    // creating children and counting the entry in them on the way.
    int descend(int node, int depth, Envelope_2D box, const Envelope_2D& envelope);
    void link_entry(int node, int entry);
    void unlink_entry(int node, int entry);
    // Offers every entry of a node that reached its capacity to its children.
    void split(int node, const Envelope_2D& box);

    Envelope_2D extent_;
    Envelope_2D data_extent_;
    Index_pool nodes_;
    Index_pool entries_;
    std::vector<Envelope_2D> envelopes_;
    int root_ = -1;
};

} // namespace Vexa_runtimecore::Geometry
