#include "geometry/index/Quad_tree_impl.h"

#include "geometry/index/Quad_tree_iterator_impl.h"
#include "geometry/index/Quad_tree_sorted_iterator_impl.h"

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
    : nodes_(node_field_count)
    , entries_(entry_field_count)
{
    reset(extent, ignored_height);
}

Quad_tree_impl::~Quad_tree_impl() = default;

void Quad_tree_impl::reset(const Envelope_2D& extent, int)
{
    extent_ = extent;
    extent_.normalize();
    data_extent_.set_empty();
    nodes_.release_storage();
    entries_.release_storage();
    envelopes_.clear();
    root_ = new_node(-1, 0);
}

int Quad_tree_impl::new_node(int parent, int quadrant)
{
    const int node = nodes_.new_element();
    for (int q = 0; q < 4; ++q)
        nodes_.set_field(node, q, -1);
    nodes_.set_field(node, node_local_count, 0);
    nodes_.set_field(node, node_subtree_count, 0);
    nodes_.set_field(node, node_parent, parent);
    if (parent == -1) {
        nodes_.set_field(node, node_path_code, 0);
        nodes_.set_field(node, node_depth, 0);
    } else {
        const int depth = nodes_.get_field(parent, node_depth);
        nodes_.set_field(node, node_path_code, (quadrant << (2 * depth)) | nodes_.get_field(parent, node_path_code));
        nodes_.set_field(node, node_depth, depth + 1);
        nodes_.set_field(parent, quadrant, node);
    }
    return node;
}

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

Envelope_2D Quad_tree_impl::node_envelope(int node) const
{
    Envelope_2D box = extent_;
    const int depth = nodes_.get_field(node, node_depth);
    const int code = nodes_.get_field(node, node_path_code);
    for (int level = 0; level < depth; ++level)
        box = quadrant_of(box, (code >> (2 * level)) & 3);
    return box;
}

int Quad_tree_impl::insert(int value, const Envelope_2D& envelope, int hint)
{
    int node = root_;
    Envelope_2D box = extent_;
    if (hint != -1) {
        node = entries_.get_field(hint, entry_node);
        box = node_envelope(node);
        if (!holds(box, envelope)) {
            node = root_;
            box = extent_;
        }
    }
    if (!holds(box, envelope))
        return -1;
    for (int up = node; up != -1; up = nodes_.get_field(up, node_parent))
        add_to_field(up, node_subtree_count, 1);
    const int depth = nodes_.get_field(node, node_depth);
    const int home = descend(node, depth, box, envelope);

    const int entry = entries_.new_element();
    entries_.set_field(entry, entry_value, value);
    entries_.set_field(entry, entry_envelope, int(envelopes_.size()));
    envelopes_.push_back(envelope);
    link_entry(home, entry);
    if (nodes_.get_field(home, node_local_count) == node_capacity && nodes_.get_field(home, node_depth) < height
        && child(home, 0) == -1 && child(home, 1) == -1 && child(home, 2) == -1 && child(home, 3) == -1)
        split(home, node_envelope(home));

    if (data_extent_.is_empty())
        data_extent_ = envelope;
    else
        data_extent_.merge(envelope);
    return entry;
}

int Quad_tree_impl::descend(int node, int depth, Envelope_2D box, const Envelope_2D& envelope)
{
    for (;;) {
        if (depth >= height)
            return node;
        const bool leaf = child(node, 0) == -1 && child(node, 1) == -1 && child(node, 2) == -1 && child(node, 3) == -1;
        if (leaf && nodes_.get_field(node, node_local_count) < node_capacity)
            return node;
        int quadrant = 0;
        Envelope_2D part;
        for (; quadrant < 4; ++quadrant) {
            part = quadrant_of(box, quadrant);
            if (holds(part, envelope))
                break;
        }
        if (quadrant == 4)
            return node;
        int next = child(node, quadrant);
        if (next == -1)
            next = new_node(node, quadrant);
        add_to_field(next, node_subtree_count, 1);
        node = next;
        box = part;
        ++depth;
    }
}

void Quad_tree_impl::link_entry(int node, int entry)
{
    const int last = nodes_.get_field(node, node_last_entry);
    entries_.set_field(entry, entry_node, node);
    entries_.set_field(entry, entry_prev, last);
    entries_.set_field(entry, entry_next, -1);
    if (last == -1)
        nodes_.set_field(node, node_first_entry, entry);
    else
        entries_.set_field(last, entry_next, entry);
    nodes_.set_field(node, node_last_entry, entry);
    add_to_field(node, node_local_count, 1);
}

void Quad_tree_impl::unlink_entry(int node, int entry)
{
    const int prev = entries_.get_field(entry, entry_prev);
    const int next = entries_.get_field(entry, entry_next);
    if (prev != -1)
        entries_.set_field(prev, entry_next, next);
    else
        nodes_.set_field(node, node_first_entry, next);
    if (next != -1)
        entries_.set_field(next, entry_prev, prev);
    else
        nodes_.set_field(node, node_last_entry, prev);
    add_to_field(node, node_local_count, -1);
}

void Quad_tree_impl::split(int node, const Envelope_2D& box)
{
    const int depth = nodes_.get_field(node, node_depth);
    // The list as it stood: moving entries changes it.
    int entries[node_capacity];
    int count = 0;
    for (int e = first_entry(node); e != -1 && count < node_capacity; e = next_entry(e))
        entries[count++] = e;
    for (int i = 0; i < count; ++i) {
        const int entry = entries[i];
        const Envelope_2D& envelope = get_element_extent(entry);
        // Offered to the quadrants below: counted in them on the way, not
        // again here or above.
        int quadrant = 0;
        Envelope_2D part;
        for (; quadrant < 4; ++quadrant) {
            part = quadrant_of(box, quadrant);
            if (holds(part, envelope))
                break;
        }
        if (quadrant == 4)
            continue;
        int below = child(node, quadrant);
        if (below == -1)
            below = new_node(node, quadrant);
        add_to_field(below, node_subtree_count, 1);
        const int home = descend(below, depth + 1, part, envelope);
        unlink_entry(node, entry);
        link_entry(home, entry);
        if (nodes_.get_field(home, node_local_count) == node_capacity && nodes_.get_field(home, node_depth) < height
            && child(home, 0) == -1 && child(home, 1) == -1 && child(home, 2) == -1 && child(home, 3) == -1)
            split(home, node_envelope(home));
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
    std::vector<std::pair<int, Envelope_2D>> stack { { root_, extent_ } };
    while (!stack.empty()) {
        const auto [node, box] = stack.back();
        stack.pop_back();
        if (query.contains(box)) {
            count += subtree_count(node);
            continue;
        }
        for (int e = first_entry(node); e != -1; e = next_entry(e))
            if (get_element_extent(e).intersects(query))
                ++count;
        for (int q = 0; q < 4; ++q) {
            const int below = child(node, q);
            if (below == -1 || subtree_count(below) <= 0)
                continue;
            const Envelope_2D part = quadrant_of(box, q);
            if (part.intersects(query))
                stack.emplace_back(below, part);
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
    return std::make_shared<Quad_tree_sorted_iterator_impl>(get_iterator(query, tolerance));
}

int Quad_tree_impl::estimate_memory_size() const
{
    const auto pool_bytes = [](const Index_pool& pool) {
        return std::size_t(pool.capacity()) * std::size_t(pool.field_count() + 1) * sizeof(std::int32_t);
    };
    return int(sizeof(*this) + pool_bytes(nodes_) + pool_bytes(entries_) + envelopes_.capacity() * sizeof(Envelope_2D));
}

} // namespace Vexa_runtimecore::Geometry
