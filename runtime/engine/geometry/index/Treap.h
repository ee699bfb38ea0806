#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// The ordered container of the plane sweeps: a randomised search tree over
// integer elements ordered by a caller's comparator, kept balanced by heap
// ordered priorities and threaded by an in-order list so that neighbours are
// found at once. Several trees (each named by a header) share one node pool.
// The priorities come from a fixed seed, so the same operations always build
// the same tree.
class Treap
{
public:
    class Comparator
    {
    public:
        virtual ~Comparator() = default;
        // Negative, zero or positive as the element orders before, equal to
        // or after the element of the node.
        virtual int compare(const Treap& treap, int element, int node) = 0;
        // Called only when notifications are enabled, with the element
        // concerned: a node deleted, a node's element replaced (the old one),
        // a search that found nothing, a duplicate refused.
        virtual void on_delete(int /*element*/) { }
        virtual void on_set(int /*old_element*/) { }
        virtual void on_end_search(int /*element*/) { }
        virtual void on_add_uniq(int /*element*/) { }

        bool notifications_enabled() const { return notify_; }

    protected:
        explicit Comparator(bool notify = false)
            : notify_(notify)
        { }

    private:
        bool notify_;
    };

    // Compares a search key held by the caller with the element of a node.
    class Moniker_comparator
    {
    public:
        virtual ~Moniker_comparator() = default;
        virtual int compare(const Treap& treap, int node) = 0;
    };

    Treap();
    Treap(const Treap&) = delete;
    Treap& operator=(const Treap&) = delete;

    void set_comparator(std::shared_ptr<Comparator> comparator) { comparator_ = std::move(comparator); }
    // Unbalanced trees use no priorities; deletion swaps with a random
    // neighbour instead.
    void set_balanced(bool balanced) { balanced_ = balanced; }

    // Room for this many records (nodes and headers, of all trees) before
    // the store is moved: a sweep that knows its size from the shape saves
    // the copies of growing from nothing.
    void reserve(int records);

    // A header for a new empty tree.
    int create_tree(int tree_data);
    // A node holding the element with a fresh priority, linked to nothing.
    int new_node(int element);

    // Inserts by comparison into the tree (-1: the default tree); equal
    // elements land after the present ones. With unique an equal element is
    // refused: -1, and the tree's duplicate names the equal node.
    int add_element(int element, bool unique, int tree);
    // add_element with the comparison given inline: compare(node) answers as
    // the comparator's compare(treap, element, node) would. A sweep that
    // inserts one element against a node at every level of the tree reads
    // the element's own keys once, and calls no virtual function per level.
    // A refused duplicate is notified to the comparator as add_element does.
    template <class Compare>
    int add_element_with(int element, bool unique, int tree, Compare&& compare)
    {
        // The default tree made once, and then read without a call.
        if (tree == -1)
            tree = default_tree_ != -1 ? default_tree_ : ensure_default_tree();
        int current = get_root(tree);
        if (current == -1)
            return add_to_empty(element, tree);
        for (;;) {
            const int c = compare(current);
            if (c == 0 && unique) {
                refuse_duplicate(element, current, tree);
                return -1;
            }
            const int child = c < 0 ? get_left(current) : get_right(current);
            if (child == -1)
                return attach(element, current, c < 0, tree);
            current = child;
        }
    }
    // Inserts into the default tree right after prev or right before next
    // (either may be -1), the caller having found the place.
    int add_element_at_position(int prev, int next, int element, bool unique);
    // Puts the element in the node's place, prev and next being the node's
    // neighbours (not both -1): the node keeps its handle and priority, so
    // the tree keeps its shape and draws nothing from the generator. The
    // comparator hears of the old element's deletion and compares the new
    // one with the neighbours, as add_element_at_position would; a
    // duplicate of either is refused as there and the node is removed.
    int replace_node(int node, int prev, int next, int element, bool unique);
    // replace_node with the comparisons against the neighbours given inline,
    // as add_element_with gives them: compare(node) answers as the
    // comparator's compare(treap, element, node) would.
    template <class Compare>
    int replace_node_with(int node, int prev, int next, int element, bool unique, Compare&& compare)
    {
        return replace_node_noticed_with(node, prev, next, element, unique, compare, [&](int old_element) {
            if (comparator_->notifications_enabled())
                comparator_->on_delete(old_element);
        });
    }
    // replace_node_with for a caller that gives the old element's deletion
    // notice itself, on_delete(old element) standing for the comparator's
    // on_delete: a sweep replacing a node at nearly every event makes the
    // notice a call the compiler can inline instead of a virtual one.
    template <class Compare, class Notice>
    int replace_node_noticed_with(
        int node, int prev, int next, int element, bool unique, Compare&& compare, Notice&& on_delete)
    {
        const int tree = default_tree_;
        // The deletion's notice comes first, as delete_node gives it; the
        // comparisons read only the neighbours, so the node may stay
        // meanwhile.
        on_delete(get_element(node));
        int prev_sign = 1;
        int next_sign = -1;
        if (unique && !fits_between(prev, next, element, prev_sign, next_sign, tree, compare)) {
            remove_record(node, tree);
            return -1;
        }
        touch_change_marker();
        set(node, node_element, element);
        return node;
    }
    // Appends after the last node of the default tree without comparing.
    int add_biggest_element(int element);
    // The same for each of count elements in turn, their nodes written to
    // nodes: the same tree as one call per element, built along the right
    // spine without the rotations.
    void add_biggest_elements(const int* elements, int count, int* nodes);
    // Removes a node from the tree (-1: the default tree).
    void delete_node(int node, int tree = -1);

    // Exact search in the default tree.
    int search(int element);
    // The node equal to the moniker, else the greatest before it (lower) or
    // the least after it (upper); -1 when none.
    int search_lower(Moniker_comparator& moniker) const;
    int search_upper(Moniker_comparator& moniker) const;
    // The node of the default tree that compare(node) finds equal, else -1:
    // search with the comparison given inline.
    template <class Compare>
    int find_with(Compare&& compare) const
    {
        for (int node = default_tree_ == -1 ? -1 : get_root(default_tree_); node != -1;) {
            const int c = compare(node);
            if (c == 0)
                return node;
            node = c < 0 ? get_left(node) : get_right(node);
        }
        return -1;
    }
    // Replaces a node's element; the caller keeps the order valid.
    void set_element(int node, int element);

    int get_default_tree() const { return default_tree_; }
    int get_root(int tree) const { return header(tree, header_root); }
    int get_first(int tree) const { return header(tree, header_first); }
    int get_last(int tree) const { return header(tree, header_last); }
    int get_duplicate(int tree) const { return header(tree, header_duplicate); }
    int size(int tree) const { return header(tree, header_count); }
    int get_tree_data(int tree) const { return header(tree, header_data); }

    int get_left(int node) const { return nodes_[std::size_t(node + node_left)]; }
    int get_right(int node) const { return nodes_[std::size_t(node + node_right)]; }
    int get_parent(int node) const { return nodes_[std::size_t(node + node_parent)]; }
    int get_element(int node) const { return nodes_[std::size_t(node + node_element)]; }
    int get_priority(int node) const { return nodes_[std::size_t(node + node_priority)]; }
    int get_prev(int node) const { return nodes_[std::size_t(node + node_prev)]; }
    int get_next(int node) const { return nodes_[std::size_t(node + node_next)]; }
    // A value the caller keeps with a node (-1 until set), such as a key its
    // comparisons read instead of looking it up through the element. A node
    // that replace_node hands back holds whatever it held: set it again.
    int get_node_data(int node) const { return nodes_[std::size_t(node + node_data)]; }
    void set_node_data(int node, int value) { set(node, node_data, value); }

    // Turns negative at the first change (node made, deleted or replaced)
    // after clear_change_marker; a sweep reads it to learn whether the tree
    // changed under it.
    int get_change_marker() const { return change_marker_; }
    void clear_change_marker() { change_marker_ = 0; }

private:
    enum Node_field {
        node_left,
        node_right,
        node_parent,
        node_element,
        node_priority,
        node_prev,
        node_next,
        node_data
    };
    enum Header_field { header_root, header_first, header_last, header_duplicate, header_count, header_data };

    int header(int tree, int field) const { return nodes_[std::size_t(tree + field)]; }
    void set_header(int tree, int field, int value) { nodes_[std::size_t(tree + field)] = value; }
    void set(int node, int field, int value) { nodes_[std::size_t(node + field)] = value; }

    // A record (node or header) of -1 fields: its handle is its index times
    // the stride, recycled newest first as an index pool of seven fields
    // would hand them out.
    int new_record();
    void delete_record(int handle);
    // Moves the records to a store of this many integers.
    void grow_store(std::size_t size);

    int ensure_default_tree();
    std::uint32_t next_random(std::uint32_t seed) const;
    // Inline: an in-place replacement, which the crack sweep makes at
    // nearly every vertex, does little else.
    void touch_change_marker()
    {
        if (change_marker_ >= 0)
            change_marker_ = std::int32_t(std::uint32_t(change_marker_) + 0x80000001u);
    }
    int add_to_empty(int element, int tree);
    // Notes the node equal to a refused element as the tree's duplicate.
    void refuse_duplicate(int element, int node, int tree);
    // The comparisons of add_element_at_position: false, with the duplicate
    // noted, when the element equals either neighbour.
    template <class Compare>
    bool fits_between(int prev, int next, int element, int& prev_sign, int& next_sign, int tree, Compare& compare)
    {
        if (prev != -1)
            prev_sign = compare(prev);
        if (next != -1)
            next_sign = compare(next);
        if (prev_sign != 0 && next_sign != 0)
            return true;
        refuse_duplicate(element, prev_sign == 0 ? prev : next, tree);
        return false;
    }
    // Attaches the element between its neighbours, the comparisons done.
    int attach_between(int prev, int next, int prev_sign, int next_sign, int element, int tree);
    // Removes the node and frees its record, telling the comparator nothing.
    void remove_record(int node, int tree);
    // Attaches a new node below parent, rotates it into place and threads it.
    int attach(int element, int parent, bool as_left, int tree);
    void bubble_up(int node, int tree);
    // Puts child where its parent stands, the parent below it.
    void rotate_up(int child, int tree);
    void replace_child(int parent, int old_child, int new_child, int tree);
    // Threads the node into the in-order list before `before` (-1: at the end).
    void link_before(int node, int before, int tree);
    void unlink(int node, int tree);
    void remove_node(int node, int tree);
    void delete_element(int node, int tree);
    // Exchanges the tree positions of two nodes, one not the other's sibling.
    void swap_positions(int a, int b, int tree);
    int leftmost(int node) const;
    int rightmost(int node) const;

    int default_tree_ = -1;
    std::uint32_t seed_ = 124234251;
    std::shared_ptr<Comparator> comparator_;
    // The records side by side, eight integers each: the sweeps walk nodes
    // in their innermost loops, and one flat array reads a field in one load
    // where the blocks of a pool took two.
    static constexpr int stride = 8;
    std::unique_ptr<std::int32_t[]> nodes_;
    std::size_t store_size_ = 0; // integers the store has room for
    int free_head_ = -1;
    int high_water_ = 0;
    int record_count_ = 0;
    std::int32_t change_marker_ = 0;
    bool balanced_ = true;
    // The right spine of add_biggest_elements, kept between calls.
    struct Spine_entry
    {
        int priority;
        int node;
    };
    std::vector<Spine_entry> spine_;
};

} // namespace Vexa_runtimecore::Geometry
