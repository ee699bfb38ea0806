/*
 * Keeps sorted sequences as binary search trees whose nodes and headers are eight-integer records
 * in one array, named by offset, so handles survive when the array moves. An insertion finds an
 * empty child slot, makes the node there, rotates it up while its parent's priority number is
 * larger, and threads it into the in-order list. Removal undoes both: the node is brought to a
 * place with at most one child, cut out and its record recycled. Links, list ends, root and count
 * are updated separately, so each structural change must finish all of them before the tree is
 * read again.
 */
#include "geometry/index/Treap.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace Vexa_runtimecore::Geometry {

namespace {

// Drawn priorities have 30 bits, so this value exceeds each of them. Smaller numbers stand nearer
// the root, which makes this the priority of something that belongs at the bottom.
constexpr int highest_priority = std::numeric_limits<std::int32_t>::max();

} // namespace

Treap::Treap() = default;

int Treap::new_record()
{
    int handle;
    // Freed records are chained through their first integer, so the link must be read here, before
    // the fill below overwrites it.
    if (free_head_ != -1) {
        handle = free_head_;
        free_head_ = nodes_[std::size_t(handle)];
    } else {
        handle = high_water_++ * stride;
        const std::size_t needed = std::size_t(handle) + stride;
        // Doubling keeps the copies rare: from an empty store the sizes run 8, 16, 32, so the
        // third record, which needs 24 integers, already leaves room for a fourth.
        if (store_size_ < needed)
            grow_store(std::max(needed, 2 * store_size_));
    }
    // A recycled record still holds its old fields and free-list link; -1 is what the rest of the
    // code reads as "no node".
    std::fill_n(nodes_.get() + handle, stride, -1);
    ++record_count_;
    return handle;
}

void Treap::grow_store(std::size_t size)
{
    // Left unwritten: every record gets its fields when it is made, and a
    // store that is zeroed first writes each record twice, the whole
    // doubled block at a growth past a reserved one.
    std::unique_ptr<std::int32_t[]> grown(new std::int32_t[size]);
    // new_record has already counted the record it is making, so high_water_ may reach past the
    // old block; the minimum keeps the copy inside it. From reserve it copies just the part in
    // use.
    std::copy_n(nodes_.get(), std::min(store_size_, std::size_t(high_water_) * stride), grown.get());
    nodes_ = std::move(grown);
    store_size_ = size;
}

void Treap::delete_record(int handle)
{
    // The topmost record is given back by lowering the mark, with no link written. With records 0,
    // 8 and 16 in use, freeing 16 lowers the mark to 2, while freeing 8 puts it on the free list.
    if (handle == (high_water_ - 1) * stride) {
        --high_water_;
    } else {
        nodes_[std::size_t(handle)] = free_head_;
        free_head_ = handle;
    }
    --record_count_;
}

void Treap::reserve(int records)
{
    // The sign is tested first because a negative count would turn into a huge unsigned size. The
    // store never shrinks here.
    if (records > 0 && store_size_ < std::size_t(records) * stride)
        grow_store(std::size_t(records) * stride);
}

int Treap::create_tree(int tree_data)
{
    // The header takes a record from the same pool as the nodes, with root, ends and duplicate
    // already -1; only the count needs to start at 0.
    const int tree = new_record();
    set_header(tree, header_count, 0);
    set_header(tree, header_data, tree_data);
    return tree;
}

int Treap::ensure_default_tree()
{
    if (default_tree_ == -1)
        default_tree_ = create_tree(-1);
    return default_tree_;
}

// Returns the successor of a 31-bit seed and stores nothing; callers that mean to advance the
// generator assign the result to seed_.
std::uint32_t Treap::next_random(std::uint32_t seed) const
{
    // Unsigned, so that the wrap-around is defined.
    return (12345u - seed * 1043968403u) & 0x7FFFFFFFu;
}

int Treap::new_node(int element)
{
    // Making a node counts as a change even before it is linked; the tree's count rises only in
    // link_before.
    touch_change_marker();
    const int node = new_record();
    seed_ = next_random(seed_);
    set(node, node_priority, int(seed_ & 0x3FFFFFFFu));
    set(node, node_element, element);
    return node;
}

int Treap::add_to_empty(int element, int tree)
{
    // With no neighbours in the list, link_before makes the node both first and last. Its parent
    // and children stay -1 from new_record.
    const int node = new_node(element);
    set_header(tree, header_root, node);
    link_before(node, -1, tree);
    return node;
}

int Treap::add_element(int element, bool unique, int tree)
{
    return add_element_with(
        element, unique, tree, [&](int node) { return comparator_->compare(*this, element, node); });
}

void Treap::refuse_duplicate(int element, int node, int tree)
{
    if (comparator_->notifications_enabled())
        comparator_->on_add_uniq(element);
    // A later successful insertion does not reset this field, so it is meaningful just after an
    // insertion returned -1.
    set_header(tree, header_duplicate, node);
}

int Treap::add_element_at_position(int prev, int next, int element, bool unique)
{
    const int tree = ensure_default_tree();
    if (get_root(tree) == -1)
        return add_to_empty(element, tree);
    // With neither neighbour given there is no place to start from, so the element descends from
    // the root by comparison.
    if (prev == -1 && next == -1)
        return add_element(element, unique, tree);
    // These signs mean "after prev, before next". Without unique they stand as they are and the
    // comparator is not called.
    int prev_sign = 1;
    int next_sign = -1;
    const auto compare = [&](int node) { return comparator_->compare(*this, element, node); };
    if (unique && !fits_between(prev, next, element, prev_sign, next_sign, tree, compare))
        return -1;
    return attach_between(prev, next, prev_sign, next_sign, element, tree);
}

int Treap::attach_between(int prev, int next, int prev_sign, int next_sign, int element, int tree)
{
    int anchor;
    if (prev == -1)
        anchor = next;
    else if (next == -1)
        anchor = prev;
    else // a coin from the generator, which is left where it is
        anchor = seed_ > ((next_random(seed_) >> 1) & 0x3FFFFFFFu) ? next : prev;
    // A negative sign puts the element before the anchor, hence in its left subtree. For prev and
    // next adjacent in order, both anchors lead to the same empty slot: if prev has a right child,
    // the leftmost node there is next, whose left is free.
    const bool go_left = (anchor == next ? next_sign : prev_sign) < 0;
    const int child = go_left ? get_left(anchor) : get_right(anchor);
    if (child == -1)
        return attach(element, anchor, go_left, tree);
    // The neighbour's inner extreme: the place right beside it in order.
    return go_left ? attach(element, rightmost(child), false, tree) : attach(element, leftmost(child), true, tree);
}

int Treap::replace_node(int node, int prev, int next, int element, bool unique)
{
    return replace_node_with(
        node, prev, next, element, unique, [&](int other) { return comparator_->compare(*this, element, other); });
}

int Treap::add_biggest_element(int element)
{
    const int tree = ensure_default_tree();
    const int last = get_last(tree);
    if (last == -1)
        return add_to_empty(element, tree);
    // The last node in order has no right child, so the slot is free. Nothing checks that the
    // element really is the biggest.
    return attach(element, last, false, tree);
}

void Treap::add_biggest_elements(const int* elements, int count, int* nodes)
{
    if (count <= 0)
        return;
    const int tree = ensure_default_tree();
    // All room is made before the loop, which writes through a raw pointer that a growth would
    // leave dangling. Records taken from the free list make this an upper bound.
    const std::size_t needed = std::size_t(high_water_ + count) * stride;
    if (store_size_ < needed)
        grow_store(needed);
    // Without balancing, appended nodes must simply chain to the right; the priority climb below
    // would build another shape.
    if (!balanced_) {
        for (int i = 0; i < count; ++i)
            nodes[i] = add_biggest_element(elements[i]);
        return;
    }
    touch_change_marker();
    // The right spine, root first, with room for every new node. A node
    // appended one at a time climbs it past every node of higher priority,
    // which then hang on its left in their order; the node ends up as the
    // right child of the first spine node it stops below. Each entry keeps
    // its node's priority, so the climb reads no record, and a bottom entry
    // of a priority below any drawn one stops it with no bound check: its
    // node -1 is the parent of a new root.
    std::vector<Spine_entry>& spine = spine_;
    spine.clear();
    spine.push_back({ -1, -1 });
    for (int node = get_root(tree); node != -1; node = get_right(node))
        spine.push_back({ get_priority(node), node });
    // The depth includes the bottom entry. Top points one past the last live entry, and each new
    // node adds at most one, so the resized vector is never outrun.
    const std::size_t depth = spine.size();
    spine.resize(depth + std::size_t(count));
    Spine_entry* top = spine.data() + depth;
    // The tree's ends, the generator and the record counters stay in
    // locals for the run: every store into the records could alias them.
    std::int32_t* const store = nodes_.get();
    std::uint32_t seed = seed_;
    int root = get_root(tree);
    int last = get_last(tree);
    int free_head = free_head_;
    int high_water = high_water_;
    for (int i = 0; i < count; ++i) {
        // The handle new_record would give: the free list's head first.
        int node;
        if (free_head != -1) {
            node = free_head;
            // The free-list link shares its integer with node_left, so it is read before the
            // record is filled. All eight fields are written below, which replaces the -1 fill of
            // new_record.
            free_head = store[std::size_t(node)];
        } else {
            node = high_water++ * stride;
        }
        seed = next_random(seed);
        const int priority = int(seed & 0x3FFFFFFFu);
        int below = -1;
        // With spine priorities 10, 40, 70 and a new 30, the entries 70 and 40 are popped: the
        // node 40 becomes the left child, 10 the parent, and the spine is then 10, 30. The strict
        // comparison matches bubble_up, so equal priorities stop the climb in both.
        while (top[-1].priority > priority)
            below = (--top)->node;
        const int parent = top[-1].node;
        std::int32_t* const record = store + node;
        record[node_left] = below;
        record[node_right] = -1;
        record[node_parent] = parent;
        record[node_element] = elements[i];
        record[node_priority] = priority;
        record[node_prev] = last;
        record[node_next] = -1;
        record[node_data] = -1;
        // The popped nodes keep their links to one another; only the uppermost of them gets a new
        // parent.
        if (below != -1)
            store[std::size_t(below + node_parent)] = node;
        if (parent == -1)
            root = node;
        else
            store[std::size_t(parent + node_right)] = node;
        if (last == -1)
            set_header(tree, header_first, node);
        else
            store[std::size_t(last + node_next)] = node;
        last = node;
        *top++ = { priority, node };
        nodes[i] = node;
    }
    // The locals go back to the members only here, so nothing inside the loop may call a method
    // that reads the generator or the record counters.
    seed_ = seed;
    free_head_ = free_head;
    high_water_ = high_water;
    record_count_ += count;
    set_header(tree, header_root, root);
    set_header(tree, header_last, last);
    set_header(tree, header_count, size(tree) + count);
}

int Treap::attach(int element, int parent, bool as_left, int tree)
{
    // The slot under parent must be empty. Making the node may move the store, which is harmless
    // since parent is a handle, not a pointer.
    const int node = new_node(element);
    set(node, node_parent, parent);
    set(parent, as_left ? node_left : node_right, node);
    // Its in-order place is known before any rotation moves it.
    const int before = as_left ? parent : get_next(parent);
    if (balanced_)
        bubble_up(node, tree);
    if (get_parent(node) == -1)
        set_header(tree, header_root, node);
    link_before(node, before, tree);
    return node;
}

void Treap::bubble_up(int node, int tree)
{
    // The smaller priority number belongs above. Each rotation changes the node's parent, so it is
    // read afresh; equal priorities stay as they are.
    for (int parent = get_parent(node); parent != -1 && get_priority(parent) > get_priority(node);
         parent = get_parent(node))
        rotate_up(node, tree);
}

// The child must have a parent. The subtree between the two changes sides, which keeps the order:
// with 5 the left child of 8 and 6 on the right of 5, 5 rises, 8 becomes its right child and 6 the
// left child of 8.
void Treap::rotate_up(int child, int tree)
{
    const int parent = get_parent(child);
    const int grandparent = get_parent(parent);
    if (get_left(parent) == child) {
        const int inner = get_right(child);
        set(parent, node_left, inner);
        if (inner != -1)
            set(inner, node_parent, parent);
        set(child, node_right, parent);
    } else {
        const int inner = get_left(child);
        set(parent, node_right, inner);
        if (inner != -1)
            set(inner, node_parent, parent);
        set(child, node_left, parent);
    }
    set(parent, node_parent, child);
    set(child, node_parent, grandparent);
    // The grandparent still points to the old parent at this moment, which is how the right side
    // is found.
    replace_child(grandparent, parent, child, tree);
}

void Treap::replace_child(int parent, int old_child, int new_child, int tree)
{
    // No parent means the old child was the root. Only the downward link is set; the caller sets
    // new_child's own parent, and new_child may be -1.
    if (parent == -1)
        set_header(tree, header_root, new_child);
    else if (get_left(parent) == old_child)
        set(parent, node_left, new_child);
    else
        set(parent, node_right, new_child);
}

// Inline in attach, which makes a node at every insertion.
inline void Treap::link_before(int node, int before, int tree)
{
    // This is the node that the new one will follow, read before any link changes; -1 when the new
    // one comes first.
    const int after = before == -1 ? get_last(tree) : get_prev(before);
    set(node, node_prev, after);
    set(node, node_next, before);
    if (after == -1)
        set_header(tree, header_first, node);
    else
        set(after, node_next, node);
    if (before == -1)
        set_header(tree, header_last, node);
    else
        set(before, node_prev, node);
    set_header(tree, header_count, size(tree) + 1);
}

void Treap::unlink(int node, int tree)
{
    // Works on the list and the count alone, leaving the tree links. It clears the node's
    // neighbours, so a caller that needs them reads them first.
    const int prev = get_prev(node);
    const int next = get_next(node);
    if (prev == -1)
        set_header(tree, header_first, next);
    else
        set(prev, node_next, next);
    if (next == -1)
        set_header(tree, header_last, prev);
    else
        set(next, node_prev, prev);
    set(node, node_prev, -1);
    set(node, node_next, -1);
    set_header(tree, header_count, size(tree) - 1);
}

void Treap::delete_node(int node, int tree)
{
    // The notice is given while the record still holds the element, and a tree may be without a
    // comparator here.
    if (comparator_ && comparator_->notifications_enabled())
        comparator_->on_delete(get_element(node));
    remove_record(node, tree == -1 ? default_tree_ : tree);
}

void Treap::remove_record(int node, int tree)
{
    touch_change_marker();
    if (balanced_)
        remove_node(node, tree);
    else
        delete_element(node, tree);
    // Freed last, since the removal reads the node's links and freeing may overwrite the first of
    // them.
    delete_record(node);
}

void Treap::remove_node(int node, int tree)
{
    // Sinks the node to a leaf by rotating its higher-priority child above
    // it (the left one on a tie), then cuts it off.
    set(node, node_priority, highest_priority);
    for (;;) {
        const int left = get_left(node);
        const int right = get_right(node);
        if (left == -1 && right == -1)
            break;
        // A missing child counts as the highest priority and so loses to a present one. With
        // children 20 and 50, 20 rises and 50 stays below the node, which keeps the smaller number
        // on top.
        const int left_priority = left == -1 ? highest_priority : get_priority(left);
        const int right_priority = right == -1 ? highest_priority : get_priority(right);
        rotate_up(left_priority <= right_priority ? left : right, tree);
    }
    replace_child(get_parent(node), node, -1, tree);
    unlink(node, tree);
}

void Treap::delete_element(int node, int tree)
{
    // Both neighbours are taken before unlink clears them.
    const int successor = get_next(node);
    const int predecessor = get_prev(node);
    unlink(node, tree);
    // With two children, the successor lies in the right subtree and has no left child, the
    // predecessor in the left one with no right child. After trading places with either, the node
    // has at most one child and can be spliced out.
    if (get_left(node) != -1 && get_right(node) != -1) {
        seed_ = next_random(seed_);
        // The seed has 31 bits, so this tests its top bit and each neighbour gets half the range.
        swap_positions(node, seed_ > 0x3FFFFFFFu ? successor : predecessor, tree);
    }
    const int child = get_left(node) != -1 ? get_left(node) : get_right(node);
    const int parent = get_parent(node);
    if (child != -1)
        set(child, node_parent, parent);
    replace_child(parent, node, child, tree);
}

void Treap::swap_positions(int a, int b, int tree)
{
    // If the two are parent and child, a is made the upper one, so only that case needs handling
    // below.
    if (get_parent(a) == b)
        std::swap(a, b);
    // All links are saved first, because the writes below overwrite them.
    const int a_parent = get_parent(a);
    const int a_left = get_left(a);
    const int a_right = get_right(a);
    const int b_left = get_left(b);
    const int b_right = get_right(b);
    if (get_parent(b) == a) {
        // b moves up into a's place, a becomes b's child on the same side.
        replace_child(a_parent, a, b, tree);
        set(b, node_parent, a_parent);
        if (a_left == b) {
            set(b, node_left, a);
            set(b, node_right, a_right);
            if (a_right != -1)
                set(a_right, node_parent, b);
        } else {
            set(b, node_right, a);
            set(b, node_left, a_left);
            if (a_left != -1)
                set(a_left, node_parent, b);
        }
        set(a, node_parent, b);
    } else {
        const int b_parent = get_parent(b);
        // For siblings the second call would find b on the side just given to it and undo the
        // first, hence the ban on siblings. The neighbours delete_element passes are descendants
        // of the node.
        replace_child(a_parent, a, b, tree);
        replace_child(b_parent, b, a, tree);
        set(a, node_parent, b_parent);
        set(b, node_parent, a_parent);
        set(b, node_left, a_left);
        set(b, node_right, a_right);
        if (a_left != -1)
            set(a_left, node_parent, b);
        if (a_right != -1)
            set(a_right, node_parent, b);
    }
    set(a, node_left, b_left);
    set(a, node_right, b_right);
    if (b_left != -1)
        set(b_left, node_parent, a);
    if (b_right != -1)
        set(b_right, node_parent, a);
}

int Treap::search(int element)
{
    // Among equal elements the one met first on the way down is returned, not necessarily the
    // first in order.
    for (int node = default_tree_ == -1 ? -1 : get_root(default_tree_); node != -1;) {
        const int c = comparator_->compare(*this, element, node);
        if (c == 0)
            return node;
        node = c < 0 ? get_left(node) : get_right(node);
    }
    // A miss is reported for an empty or absent default tree too, so the comparator must be set
    // even then.
    if (comparator_->notifications_enabled())
        comparator_->on_end_search(element);
    return -1;
}

int Treap::search_lower(Moniker_comparator& moniker) const
{
    int found = -1;
    for (int node = default_tree_ == -1 ? -1 : get_root(default_tree_); node != -1;) {
        const int c = moniker.compare(*this, node);
        if (c == 0)
            return node;
        // The node lies before the key, so it is the best so far, and anything better is to its
        // right. With 20 above 10 and 30, key 25 notes 20, goes to 30, finds no left child and
        // returns 20; key 5 returns -1.
        if (c > 0)
            found = node;
        node = c < 0 ? get_left(node) : get_right(node);
    }
    return found;
}

int Treap::search_upper(Moniker_comparator& moniker) const
{
    int found = -1;
    for (int node = default_tree_ == -1 ? -1 : get_root(default_tree_); node != -1;) {
        const int c = moniker.compare(*this, node);
        if (c == 0)
            return node;
        // The mirror of search_lower: on the same tree key 25 passes 20, notes 30 and returns it,
        // while key 35 returns -1.
        if (c < 0)
            found = node;
        node = c < 0 ? get_left(node) : get_right(node);
    }
    return found;
}

void Treap::set_element(int node, int element)
{
    // The old element is reported before it is overwritten. The node keeps its place, priority and
    // node data.
    if (comparator_->notifications_enabled())
        comparator_->on_set(get_element(node));
    touch_change_marker();
    set(node, node_element, element);
}

int Treap::leftmost(int node) const
{
    // The node must not be -1, as its links are read at once.
    while (get_left(node) != -1)
        node = get_left(node);
    return node;
}

int Treap::rightmost(int node) const
{
    while (get_right(node) != -1)
        node = get_right(node);
    return node;
}

} // namespace Vexa_runtimecore::Geometry
