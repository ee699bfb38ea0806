/*
 * Grows a quad tree by insertion and counts the entries that meet a query. An insertion checks the
 * envelope against the extent, counts it into every node from the root to the one it settles in,
 * links it into that node's list and splits the node if this fills it. Nodes live in nodes_ and
 * shapes_, entries in entries_ and links_; the two vectors of a pair share one index and must grow
 * together. The counts and data boxes kept on the way down let queries skip or total whole
 * subtrees.
 */
#include "geometry/index/Quad_tree_impl.h"

#include "geometry/index/Quad_tree_iterator_impl.h"
#include "geometry/index/Quad_tree_sorted_iterator_impl.h"

#include <algorithm>
#include <vector>

namespace Vexa_runtimecore::Geometry {

namespace {

// Closed test: an envelope on the box's side lies inside it.
bool holds(const Envelope_2D& box, const Envelope_2D& e)
{
    return box.xmin <= e.xmin && e.xmax <= box.xmax && box.ymin <= e.ymin && e.ymax <= box.ymax;
}

} // namespace

Quad_tree_impl::Quad_tree_impl(const Envelope_2D& extent, int ignored_height)
{
    reset(extent, ignored_height);
}

Quad_tree_impl::~Quad_tree_impl() = default;

void Quad_tree_impl::reset(const Envelope_2D& extent, int)
{
    extent_ = extent;
    extent_.normalize();
    data_extent_.set_empty();
    nodes_.clear();
    shapes_.clear();
    entries_.clear();
    links_.clear();
    // Must come last: the root takes its box from extent_, and the cleared vectors give it handle
    // 0.
    root_ = new_node(-1, 0);
}

int Quad_tree_impl::new_node(int parent, int quadrant)
{
    // The handle is the position the record is about to take, so each call has to push exactly one
    // record onto both vectors.
    const int node = int(nodes_.size());
    Node_shape shape;
    shape.parent = parent;
    if (parent == -1) {
        shape.box = extent_;
    } else {
        // Good only until the push below, which may move the records, so everything needed from
        // the parent is read before it.
        const Node_shape& above = shapes_[std::size_t(parent)];
        shape.depth = above.depth + 1;
        shape.box = quadrant_of(above.box, quadrant);
        nodes_[std::size_t(parent)].children[quadrant] = node;
    }
    nodes_.emplace_back();
    shapes_.push_back(shape);
    return node;
}

// Neighbouring quadrants share their centre line. For a box of 0..8 both ways, quadrant 1 is x
// 0..4, y 4..8 and quadrant 2 is x 0..4, y 0..4.
Envelope_2D Quad_tree_impl::quadrant_of(const Envelope_2D& box, int quadrant)
{
    const double mx = (box.xmin + box.xmax) * 0.5;
    const double my = (box.ymin + box.ymax) * 0.5;
    Envelope_2D q;
    switch (quadrant) {
    case 0:
        q.xmin = mx, q.ymin = my, q.xmax = box.xmax, q.ymax = box.ymax;
        break;
    case 1:
        q.xmin = box.xmin, q.ymin = my, q.xmax = mx, q.ymax = box.ymax;
        break;
    case 2:
        q.xmin = box.xmin, q.ymin = box.ymin, q.xmax = mx, q.ymax = my;
        break;
    default:
        q.xmin = mx, q.ymin = box.ymin, q.xmax = box.xmax, q.ymax = my;
        break;
    }
    return q;
}

int Quad_tree_impl::quadrant_holding(const Envelope_2D& box, const Envelope_2D& envelope)
{
    // The envelope lies in the box, so each quadrant's outer sides hold it
    // already; only the centre lines decide, tested in quadrant order.
    const double mx = (box.xmin + box.xmax) * 0.5;
    const double my = (box.ymin + box.ymax) * 0.5;
    // With centre lines at 4, an envelope of x 3..5 is neither right nor left and gives 4. One of
    // x 4..4, y 5..6 is both right and left, and the order of the tests gives it 0.
    const bool right = mx <= envelope.xmin;
    const bool left = envelope.xmax <= mx;
    const bool upper = my <= envelope.ymin;
    const bool lower = envelope.ymax <= my;
    if (right && upper)
        return 0;
    if (left && upper)
        return 1;
    if (left && lower)
        return 2;
    if (right && lower)
        return 3;
    return 4;
}

bool Quad_tree_impl::is_leaf(int node) const
{
    const int* children = nodes_[std::size_t(node)].children;
    return children[0] == -1 && children[1] == -1 && children[2] == -1 && children[3] == -1;
}

int Quad_tree_impl::insert(int value, const Envelope_2D& envelope, int hint)
{
    int node = root_;
    if (hint != -1) {
        // The entry's present node: link_entry rewrites it whenever a split moves the entry, so an
        // old handle still works as a hint.
        node = links_[std::size_t(hint)].node;
        if (!holds(node_box(node), envelope))
            node = root_;
    }
    // Refused before anything is counted or stored, which is what leaves the tree unchanged on −1.
    if (!holds(node_box(node), envelope))
        return -1;
    // This loop counts the start node and its ancestors, descend the nodes below, so each node on
    // the path counts the entry once. From a hint at depth 3 the loop covers depths 3, 2, 1 and 0,
    // and descend begins counting at 4.
    for (int up = node; up != -1; up = shapes_[std::size_t(up)].parent)
        add_to_subtree(up, envelope);
    const int home = descend(node, envelope);

    const int entry = int(entries_.size());
    entries_.push_back(Entry { envelope, -1 });
    links_.push_back(Entry_link { value, -1, -1 });
    // Linked before the split check, so the new entry is among those the split offers to the
    // quadrants.
    link_entry(home, entry);
    split_if_full(home);

    if (data_extent_.is_empty())
        data_extent_ = envelope;
    else
        data_extent_.merge(envelope);
    return entry;
}

int Quad_tree_impl::descend(int node, const Envelope_2D& envelope)
{
    for (;;) {
        const Node_shape& shape = shapes_[std::size_t(node)];
        // A leaf with seven entries still takes the eighth, which then triggers the split. A leaf
        // left with eight entries on its centre lines passes the ninth on to a quadrant if one
        // holds it. Nodes with children pass entries on at any count.
        if (shape.depth >= height || (is_leaf(node) && shape.local_count < node_capacity))
            return node;
        const int quadrant = quadrant_holding(shape.box, envelope);
        if (quadrant == 4)
            return node;
        int next = child(node, quadrant);
        // new_node may move the record that shape refers to, so shape is not read from here on.
        if (next == -1)
            next = new_node(node, quadrant);
        add_to_subtree(next, envelope);
        node = next;
    }
}

void Quad_tree_impl::add_to_subtree(int node, const Envelope_2D& envelope)
{
    // Both boxes are never empty here: a plain union, inline, as every
    // insertion makes one per level.
    Node& record = nodes_[std::size_t(node)];
    Envelope_2D& data = record.data;
    // The first envelope replaces the box instead of being merged with its initial value.
    if (record.subtree_count++ == 0) {
        data = envelope;
        return;
    }
    data.xmin = std::min(data.xmin, envelope.xmin);
    data.ymin = std::min(data.ymin, envelope.ymin);
    data.xmax = std::max(data.xmax, envelope.xmax);
    data.ymax = std::max(data.ymax, envelope.ymax);
}

// Appends at the tail, so a list keeps the order of linking. The forward link lies in entries_ and
// the backward one in links_; both must agree with the node's first and last entry.
void Quad_tree_impl::link_entry(int node, int entry)
{
    Node_shape& home = shapes_[std::size_t(node)];
    Entry_link& link = links_[std::size_t(entry)];
    link.node = node;
    link.prev = home.last_entry;
    entries_[std::size_t(entry)].next = -1;
    if (home.last_entry == -1)
        nodes_[std::size_t(node)].first_entry = entry;
    else
        entries_[std::size_t(home.last_entry)].next = entry;
    home.last_entry = entry;
    ++home.local_count;
}

// The entry must be in this node's list. Its own links and node stay as they were until link_entry
// overwrites them, and subtree counts are left alone because a split only moves an entry further
// down the same subtree.
void Quad_tree_impl::unlink_entry(int node, int entry)
{
    Node_shape& home = shapes_[std::size_t(node)];
    const int prev = links_[std::size_t(entry)].prev;
    const int next = entries_[std::size_t(entry)].next;
    if (prev != -1)
        entries_[std::size_t(prev)].next = next;
    else
        nodes_[std::size_t(node)].first_entry = next;
    if (next != -1)
        links_[std::size_t(next)].prev = prev;
    else
        home.last_entry = prev;
    --home.local_count;
}

void Quad_tree_impl::split_if_full(int node)
{
    const Node_shape& shape = shapes_[std::size_t(node)];
    // Equality, so the check fires once: a leaf whose eight entries all stay put after a split
    // remains a leaf, and a ninth that also stays does not set off another.
    if (shape.local_count == node_capacity && shape.depth < height && is_leaf(node))
        split(node);
}

void Quad_tree_impl::split(int node)
{
    // The list as it stood: moving entries changes it.
    int entries[node_capacity];
    int count = 0;
    for (int e = first_entry(node); e != -1 && count < node_capacity; e = next_entry(e))
        entries[count++] = e;
    for (int i = 0; i < count; ++i) {
        const int entry = entries[i];
        // A copy: new nodes may move the records.
        const Envelope_2D envelope = get_element_extent(entry);
        // Offered to the quadrants below: counted in them on the way, not
        // again here or above.
        const int quadrant = quadrant_holding(node_box(node), envelope);
        if (quadrant == 4)
            continue;
        int below = child(node, quadrant);
        if (below == -1)
            below = new_node(node, quadrant);
        add_to_subtree(below, envelope);
        // descend does not count its start node, hence the call before it. If all eight entries
        // fit one quadrant, the eighth fills that child and splits it in turn; the recursion ends
        // at the deepest level at the latest.
        const int home = descend(below, envelope);
        unlink_entry(node, entry);
        link_entry(home, entry);
        split_if_full(home);
    }
}

int Quad_tree_impl::get_intersection_count(const Envelope_2D& envelope, double tolerance) const
{
    Envelope_2D query = envelope;
    if (query.is_empty())
        return 0;
    query.inflate(tolerance, tolerance);
    if (query.is_empty() || !query.intersects(extent_))
        return 0;
    int count = 0;
    std::vector<int> stack { root_ };
    while (!stack.empty()) {
        const int node = stack.back();
        stack.pop_back();
        // When the query covers the box around all entries of the subtree, each of them meets it,
        // so the stored count replaces the walk: a subtree of 40 entries adds 40 without a list
        // being read.
        if (query.contains(node_data(node))) {
            count += subtree_count(node);
            continue;
        }
        for (int e = first_entry(node); e != -1; e = next_entry(e))
            if (meet(get_element_extent(e), query))
                ++count;
        for (int q = 0; q < 4; ++q) {
            const int below = child(node, q);
            if (below != -1 && subtree_count(below) > 0 && meet(node_data(below), query))
                stack.push_back(below);
        }
    }
    return count;
}

std::shared_ptr<Quad_tree_iterator_impl> Quad_tree_impl::get_iterator() const
{
    return std::make_shared<Quad_tree_iterator_impl>(*this);
}

std::shared_ptr<Quad_tree_iterator_impl> Quad_tree_impl::get_iterator(const Envelope_2D& query, double tolerance) const
{
    auto iterator = std::make_shared<Quad_tree_iterator_impl>(*this);
    iterator->reset_iterator(query, tolerance);
    return iterator;
}

std::shared_ptr<Quad_tree_iterator_impl> Quad_tree_impl::get_iterator(const Geometry& query, double tolerance) const
{
    auto iterator = std::make_shared<Quad_tree_iterator_impl>(*this);
    iterator->reset_iterator(query, tolerance);
    return iterator;
}

std::shared_ptr<Quad_tree_sorted_iterator_impl> Quad_tree_impl::get_sorted_iterator(
    const Envelope_2D& query, double tolerance) const
{
    // The sorted iterator gets a fresh iterator that nothing else holds, so no other caller can
    // advance it.
    return std::make_shared<Quad_tree_sorted_iterator_impl>(get_iterator(query, tolerance));
}

int Quad_tree_impl::estimate_memory_size() const
{
    // Goes by capacity, not size, so room that the vectors keep after a reset is included.
    return int(sizeof(*this) + nodes_.capacity() * sizeof(Node) + shapes_.capacity() * sizeof(Node_shape)
        + entries_.capacity() * sizeof(Entry) + links_.capacity() * sizeof(Entry_link));
}

} // namespace Vexa_runtimecore::Geometry
