#pragma once

#include "geometry/index/Bucket_sort.h"
#include "geometry/index/Index_pool.h"

#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

class Interval_tree_iterator_impl;
class Treap;

// The intervals of a fixed set that are active now, and which of them
// overlap a query. The caller adds every interval it may ever insert (numbered
// from 0 in that order), builds the tree, then inserts and removes intervals
// by number and queries between. The nodes follow from the sorted distinct
// end points of the whole set, made along search paths and never
// rebalanced: an interval sits in the highest node whose discriminant it
// holds, among that node's end points, which are kept in order in a treap of
// their own. Subtree counts keep queries out of empty branches.
class Interval_tree_impl
{
public:
    Interval_tree_impl();
    Interval_tree_impl(const Interval_tree_impl&) = delete;
    Interval_tree_impl& operator=(const Interval_tree_impl&) = delete;
    ~Interval_tree_impl();

    // Empties the tree. A new set reopens add_interval; otherwise the same
    // intervals serve another pass, their sorted end points kept.
    void reset(bool new_set);
    // low <= high, neither NaN. Only between reset(true) and build, else
    // Invalid_call.
    void add_interval(double low, double high);
    // Closes the set (Invalid_call when it is not open).
    void build();
    // Both Invalid_call before build. Removing an interval that is not in the
    // tree throws Invalid_argument and changes nothing.
    void insert(int interval);
    void remove(int interval);
    int size() const { return count_; }
    // Yields nothing until reset.
    std::shared_ptr<Interval_tree_iterator_impl> get_iterator() const;

private:
    friend class Interval_tree_iterator_impl;
    class Secondary_comparator;

    enum Node_field {
        node_end_point_a,
        node_end_point_b,
        node_set,
        node_left,
        node_right,
        node_parent,
        node_subtree_count,
        node_field_count
    };
    enum Handle_field { handle_set, handle_low, handle_high, handle_field_count };

    // End point 2i is interval i's low value, 2i + 1 its high one.
    double value_of(int end_point) const
    {
        return (end_point & 1) == 0 ? lows_[std::size_t(end_point >> 1)] : highs_[std::size_t(end_point >> 1)];
    }
    double discriminant(int node) const;
    void prepare_first_insertion();
    void sort_end_points();
    int new_node(int parent);
    // The node the interval belongs to, made on the way.
    int find_node(double low, double high);
    void add_to_path(int node, int delta);
    // Adds the interval numbers the query meets to out; whole is scratch
    // room for the subtrees to report entire.
    void collect(double low, double high, std::vector<int>& out, std::vector<int>& whole) const;
    void report_all(int node, std::vector<int>& out) const;
    void report_lows_up_to(int node, double high, std::vector<int>& out) const;
    void report_highs_down_to(int node, double low, std::vector<int>& out) const;

    std::vector<double> lows_;
    std::vector<double> highs_;
    Index_pool nodes_;
    Index_pool handles_;
    std::vector<int> interval_handles_;
    std::unique_ptr<Treap> end_point_sets_;
    // One end point per distinct value, ascending.
    std::vector<int> distinct_end_points_;
    int count_ = 0;
    int root_ = -1;
    bool new_set_pending_ = false;
    bool accepting_ = false;
    bool built_ = false;
    Bucket_sort sorter_;
};

} // namespace Vexa_runtimecore::Geometry
