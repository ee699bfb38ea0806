/*
 * Stores numbered intervals in a binary tree and finds those that meet a query range. Each
 * interval sits at the first node on its way down whose discriminant it contains, and that node
 * keeps the interval's two ends in an ordered treap set. An end point is one integer: twice the
 * interval number for the low end, plus one for the high end. The calls go in order: reset with a
 * new set, add_interval, build, then insert and remove, with collect reading the result. Nodes are
 * made only as insertions reach them, and subtree counts let collect skip branches that hold
 * nothing.
 */
#include "geometry/index/Interval_tree_impl.h"

#include "geometry/errors/geometry_errors.h"
#include "geometry/index/Interval_tree_iterator_impl.h"
#include "geometry/index/Treap.h"

#include <algorithm>
#include <cmath>

namespace Vexa_runtimecore::Geometry {

// Orders end points by value, a low end point before a high one of equal
// value.
class Interval_tree_impl::Secondary_comparator final : public Treap::Comparator
{
public:
    explicit Secondary_comparator(const Interval_tree_impl& tree)
        : tree_(tree)
    { }

    // Ends of the same kind and value compare as 0 even when they belong to different intervals.
    // Placing lows before highs at equal values is what lets the report walks stop at the first
    // end of the other kind.
    int compare(const Treap& treap, int end_point, int node) override
    {
        const int other = treap.get_element(node);
        const double a = tree_.value_of(end_point);
        const double b = tree_.value_of(other);
        if (a < b)
            return -1;
        // A NaN on either side gives 1, so it never counts as equal.
        if (a > b || std::isnan(a) || std::isnan(b))
            return 1;
        const bool low = (end_point & 1) == 0;
        const bool other_low = (other & 1) == 0;
        if (low && !other_low)
            return -1;
        if (!low && other_low)
            return 1;
        return 0;
    }

private:
    const Interval_tree_impl& tree_;
};

Interval_tree_impl::Interval_tree_impl()
    : nodes_(node_field_count)
    , handles_(handle_field_count)
{ }

Interval_tree_impl::~Interval_tree_impl() = default;

// With new_set false the intervals, their sorted end points and the built state are kept, and only
// the tree is emptied, so insertion can start again without another build. With true, intervals
// must be added and built anew.
void Interval_tree_impl::reset(bool new_set)
{
    if (new_set) {
        lows_.clear();
        highs_.clear();
        new_set_pending_ = true;
        accepting_ = true;
        built_ = false;
    }
    end_point_sets_ = std::make_unique<Treap>();
    // The comparator reads values through this tree, so the sets hold only end point numbers.
    end_point_sets_->set_comparator(std::make_shared<Secondary_comparator>(*this));
    nodes_.release_storage();
    handles_.release_storage();
    root_ = -1;
    count_ = 0;
}

// The interval's number is its position in lows_ and highs_, which is what insert and remove take.
void Interval_tree_impl::add_interval(double low, double high)
{
    if (!accepting_)
        throw_invalid_call();
    lows_.push_back(low);
    highs_.push_back(high);
}

// Only closes the set to further intervals; sorting waits for the first insertion.
void Interval_tree_impl::build()
{
    if (!accepting_)
        throw_invalid_call();
    accepting_ = false;
    built_ = true;
}

std::shared_ptr<Interval_tree_iterator_impl> Interval_tree_impl::get_iterator() const
{
    return std::make_shared<Interval_tree_iterator_impl>(*this);
}

// A node splits halfway between two neighbouring distinct end points. Equal values are returned as
// they are, since their sum could overflow. A node not yet given its end points yields NaN.
double Interval_tree_impl::discriminant(int node) const
{
    const int a = nodes_.get_field(node, node_end_point_a);
    if (a == -1)
        return std::nan("");
    const double va = value_of(a);
    const double vb = value_of(nodes_.get_field(node, node_end_point_b));
    return va == vb ? va : (va + vb) * 0.5;
}

void Interval_tree_impl::sort_end_points()
{
    const int n = int(lows_.size());
    std::vector<int> end_points(std::size_t(2 * n));
    for (int e = 0; e < 2 * n; ++e)
        end_points[std::size_t(e)] = e;
    sorter_.sort(
        end_points.data(), 2 * n, [this](int e) { return value_of(e); },
        [this](int a, int b) {
            const double va = value_of(a);
            const double vb = value_of(b);
            return va < vb || (va == vb && (a & 1) == 0 && (b & 1) == 1);
        });
    // One end point is kept per value. For the intervals [1, 3] and [3, 5] the sorted order is 0,
    // 2, 1, 3, and the distinct list is 0, 2, 3 with the values 1, 3, 5.
    distinct_end_points_.clear();
    for (const int e : end_points)
        if (distinct_end_points_.empty() || value_of(distinct_end_points_.back()) != value_of(e))
            distinct_end_points_.push_back(e);
}

void Interval_tree_impl::prepare_first_insertion()
{
    if (new_set_pending_) {
        sort_end_points();
        new_set_pending_ = false;
    }
    interval_handles_.assign(lows_.size(), -1);
    root_ = new_node(-1);
}

int Interval_tree_impl::new_node(int parent)
{
    const int node = nodes_.new_element();
    nodes_.set_field(node, node_parent, parent);
    nodes_.set_field(node, node_subtree_count, 0);
    return node;
}

// Binary search over the distinct end points, making missing nodes on the way. With the values 1,
// 3, 5 the root takes 3 and 5, so its discriminant is 4: [3, 5] stays there, while [1, 3] goes
// left to a node with discriminant 2. The interval's own ends must be among the sorted points;
// they then stay within first..last, and the search ends at the latest when one value is left.
int Interval_tree_impl::find_node(double low, double high)
{
    int node = root_;
    int first = 0;
    int last = int(distinct_end_points_.size()) - 1;
    for (;;) {
        const int mid = first + (last - first) / 2;
        // The range at a node depends only on the path to it, so the end points chosen on the
        // first visit hold for every later one.
        if (nodes_.get_field(node, node_end_point_a) == -1) {
            nodes_.set_field(node, node_end_point_a, distinct_end_points_[std::size_t(mid)]);
            nodes_.set_field(node, node_end_point_b, distinct_end_points_[std::size_t(first < last ? mid + 1 : first)]);
        }
        const double g = discriminant(node);
        Node_field side;
        if (high < g) {
            side = node_left;
            last = mid;
        } else if (low > g) {
            side = node_right;
            first = mid + 1;
        } else {
            return node;
        }
        int child = nodes_.get_field(node, side);
        if (child == -1) {
            child = new_node(node);
            nodes_.set_field(node, side, child);
        }
        node = child;
    }
}

// Changes the count of the node and all its ancestors, so each count covers the intervals at the
// node and below it.
void Interval_tree_impl::add_to_path(int node, int delta)
{
    for (; node != -1; node = nodes_.get_field(node, node_parent))
        nodes_.set_field(node, node_subtree_count, nodes_.get_field(node, node_subtree_count) + delta);
}

void Interval_tree_impl::insert(int interval)
{
    if (!built_)
        throw_invalid_call();
    if (interval < 0 || interval >= int(lows_.size()))
        throw_invalid_argument();
    if (root_ == -1)
        prepare_first_insertion();
    // Checked only after the preparation above, which sizes interval_handles_. An interval can be
    // in the tree only once.
    if (interval_handles_[std::size_t(interval)] != -1)
        throw_invalid_argument();
    const int node = find_node(lows_[std::size_t(interval)], highs_[std::size_t(interval)]);
    int set = nodes_.get_field(node, node_set);
    if (set == -1) {
        // The set carries its node as tree data, from which remove finds the path to update.
        set = end_point_sets_->create_tree(node);
        nodes_.set_field(node, node_set, set);
    }
    // The record remembers both treap nodes, so remove can delete them without searching for the
    // interval.
    const int handle = handles_.new_element();
    handles_.set_field(handle, handle_set, set);
    handles_.set_field(handle, handle_low, end_point_sets_->add_element(2 * interval, false, set));
    handles_.set_field(handle, handle_high, end_point_sets_->add_element(2 * interval + 1, false, set));
    interval_handles_[std::size_t(interval)] = handle;
    add_to_path(node, 1);
    ++count_;
}

void Interval_tree_impl::remove(int interval)
{
    if (!built_)
        throw_invalid_call();
    const int handle = interval >= 0 && std::size_t(interval) < interval_handles_.size()
        ? interval_handles_[std::size_t(interval)]
        : -1;
    if (handle == -1)
        throw_invalid_argument("the interval does not exist in the interval tree");
    // Read before the handle record is freed, since the path update below still needs the set.
    const int set = handles_.get_field(handle, handle_set);
    end_point_sets_->delete_node(handles_.get_field(handle, handle_low), set);
    end_point_sets_->delete_node(handles_.get_field(handle, handle_high), set);
    handles_.delete_element(handle);
    interval_handles_[std::size_t(interval)] = -1;
    // An emptied set stays with its node for the next interval there.
    add_to_path(end_point_sets_->get_tree_data(set), -1);
    --count_;
}

void Interval_tree_impl::report_all(int node, std::vector<int>& out) const
{
    const int set = nodes_.get_field(node, node_set);
    if (set == -1)
        return;
    for (int t = end_point_sets_->get_first(set); t != -1; t = end_point_sets_->get_next(t)) {
        const int end_point = end_point_sets_->get_element(t);
        // Both ends of an interval are in the set, so counting only the low ones reports it once:
        // end point 6 gives interval 3, and 7 is skipped.
        if ((end_point & 1) == 0)
            out.push_back(end_point >> 1);
    }
}

void Interval_tree_impl::report_lows_up_to(int node, double high, std::vector<int>& out) const
{
    const int set = nodes_.get_field(node, node_set);
    if (set == -1)
        return;
    for (int t = end_point_sets_->get_first(set); t != -1; t = end_point_sets_->get_next(t)) {
        const int end_point = end_point_sets_->get_element(t);
        // Lows come in rising order ahead of the highs, so nothing after the first failure can
        // qualify.
        if ((end_point & 1) != 0 || value_of(end_point) > high)
            return;
        out.push_back(end_point >> 1);
    }
}

void Interval_tree_impl::report_highs_down_to(int node, double low, std::vector<int>& out) const
{
    const int set = nodes_.get_field(node, node_set);
    if (set == -1)
        return;
    // The mirror walk: from the largest high end downwards, until one falls below the query or the
    // lows begin.
    for (int t = end_point_sets_->get_last(set); t != -1; t = end_point_sets_->get_prev(t)) {
        const int end_point = end_point_sets_->get_element(t);
        if ((end_point & 1) == 0 || value_of(end_point) < low)
            return;
        out.push_back(end_point >> 1);
    }
}

// Appends to out without clearing it, while whole is scratch space. Touching ends count as
// meeting: with [1, 3] and [3, 5] inserted, the query [2, 3] reports the second at the root, as
// its low 3 is not above 3, and the first at the left child.
void Interval_tree_impl::collect(double low, double high, std::vector<int>& out, std::vector<int>& whole) const
{
    const auto holds_intervals
        = [this](int node) { return node != -1 && nodes_.get_field(node, node_subtree_count) > 0; };
    // Every interval of a node contains its discriminant: beside the query
    // only their ends on the query's side can reach it, and once the
    // discriminant lies within the query, all of them do.
    int node = root_;
    while (holds_intervals(node)) {
        const double g = discriminant(node);
        if (g > high) {
            report_lows_up_to(node, high, out);
            node = nodes_.get_field(node, node_left);
        } else if (g < low) {
            report_highs_down_to(node, low, out);
            node = nodes_.get_field(node, node_right);
        } else {
            break;
        }
    }
    if (!holds_intervals(node))
        return;
    const int split = node;
    report_all(split, out);
    // Below the split, a node whose discriminant lies within the query has
    // its whole subtree on the split's side within it too.
    whole.clear();
    for (node = nodes_.get_field(split, node_left); holds_intervals(node);) {
        if (discriminant(node) < low) {
            report_highs_down_to(node, low, out);
            node = nodes_.get_field(node, node_right);
        } else {
            report_all(node, out);
            // The child may be -1 or empty; the loop at the end filters it out.
            whole.push_back(nodes_.get_field(node, node_right));
            node = nodes_.get_field(node, node_left);
        }
    }
    // The mirror image for the right side, where only the query's high end can still cut intervals
    // off.
    for (node = nodes_.get_field(split, node_right); holds_intervals(node);) {
        if (discriminant(node) <= high) {
            report_all(node, out);
            whole.push_back(nodes_.get_field(node, node_left));
            node = nodes_.get_field(node, node_right);
        } else {
            report_lows_up_to(node, high, out);
            node = nodes_.get_field(node, node_left);
        }
    }
    // These subtrees need no comparison with the query, so every interval in them is reported. An
    // explicit stack takes the place of recursion.
    while (!whole.empty()) {
        node = whole.back();
        whole.pop_back();
        if (!holds_intervals(node))
            continue;
        report_all(node, out);
        whole.push_back(nodes_.get_field(node, node_left));
        whole.push_back(nodes_.get_field(node, node_right));
    }
}

} // namespace Vexa_runtimecore::Geometry
