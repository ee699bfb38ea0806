/*
 * Stores a search's labels on pages or in blocks, with one heap ordering those not yet popped. An
 * offer looks for its node at the edge's place on a page, then among the off-page labels, and
 * either pushes a new label or lowers the known key. find looks in the same order, so the two must
 * agree on where a node lives. Sifting writes each entry's new position back into its label, and
 * lowering a key relies on that position. Popped labels stay findable until clear.
 */
#include "network_analyst/search/Label_store.h"

#include <limits>

namespace Vexa_runtimecore::Network_analyst {

void Label_store::clear()
{
    heap_.clear();
    for (const std::size_t page : used_pages_)
        pages_[page].reset();
    used_pages_.clear();
    page_labels_ = 0;
    blocks_.clear();
    off_page_labels_ = 0;
    off_page_nodes_.clear();
    wide_levels_.clear();
}

bool Label_store::may_take_page_place(const Search_node& node) noexcept
{
    // The edge eid doubles as the label id, so it must be positive (0 names no label, negative ids
    // are off the pages) and fit Label_id.
    return node.predecessor != 0 && node.edge >= 1 && node.edge <= std::numeric_limits<Label_id>::max()
        && (node.turn_context == -1 || node.turn_context == node.edge);
}

// Edge 300 goes to page 2, place 44. Growing pages_ moves only the pointers, so slots that handles
// refer to stay put.
Label_slot& Label_store::take_page_place(std::int64_t edge)
{
    const auto page = static_cast<std::size_t>(edge) / labels_per_page;
    if (page >= pages_.size())
        pages_.resize(page + 1);
    if (!pages_[page]) {
        pages_[page] = std::make_unique<Page>();
        used_pages_.push_back(page);
    }
    return pages_[page]->labels[static_cast<std::size_t>(edge) % labels_per_page];
}

Search_label Label_store::offer(double key, const Search_node& node)
{
    if (may_take_page_place(node)) {
        Label_slot& slot = take_page_place(node.edge);
        const auto id = static_cast<Label_id>(node.edge);
        // A popped label holds -1, not the free value, so it still counts as known and is not
        // overwritten.
        if (slot.heap_position == Label_slot::free_slot) {
            slot.cost = 0;
            slot.predecessor = node.predecessor;
            slot.junction = static_cast<std::int32_t>(node.junction);
            slot.flags = node.turn_context == node.edge ? Label_slot::own_turn_context : 0;
            if (node.level >= std::numeric_limits<std::int16_t>::min()
                && node.level <= std::numeric_limits<std::int16_t>::max()) {
                slot.level = static_cast<std::int16_t>(node.level);
            } else {
                // A level of 40000 exceeds 32767, so the flag sends readers to the map, keyed by
                // label id.
                slot.flags |= Label_slot::wide_level;
                wide_levels_[id] = node.level;
            }
            ++page_labels_;
            return push(key, slot, id);
        }
        // If edge 7 was first stored without a turn context, an offer with context 7 finds the
        // place taken by another node and goes off the page.
        if (holds(slot, node))
            return lower(key, slot, id);
    }
    return offer_off_page(key, node);
}

Search_label Label_store::offer_off_page(double key, const Search_node& node)
{
    // The third key part keeps a start label apart from one reached on the same edge and turn
    // context. The 0 is a placeholder until the id is known.
    const auto [known, added] = off_page_nodes_.try_emplace({ node.edge, node.turn_context, node.predecessor != 0 }, 0);
    if (!added)
        return lower(key, off_page_label(known->second), known->second);
    if (off_page_labels_ == blocks_.size() * labels_per_block)
        blocks_.push_back(std::make_unique<Block>());
    // Ids run -1, -2 and on: -147 has index 146, the first place of the second block.
    const auto id = -static_cast<Label_id>(++off_page_labels_);
    known->second = id;
    Off_page_label& label = off_page_label(id);
    label.cost = 0;
    label.predecessor = node.predecessor;
    label.junction = static_cast<std::int32_t>(node.junction);
    label.edge = static_cast<std::int32_t>(node.edge);
    label.turn_context = static_cast<std::int32_t>(node.turn_context);
    label.full_level = node.level;
    return push(key, label, id);
}

Search_label Label_store::push(double key, Label_slot& slot, Label_id id)
{
    slot.key = key;
    heap_.push_back({ key, id });
    slot.heap_position = static_cast<std::int32_t>(heap_.size() - 1);
    sift_up(heap_.size() - 1);
    return { this, &slot, id };
}

Search_label Label_store::lower(double key, Label_slot& slot, Label_id id)
{
    // An equal key is refused too.
    if (!(key < slot.key))
        return {};
    slot.key = key;
    // A popped label takes the lower key and is returned, but is not queued again.
    if (slot.heap_position >= 0) {
        const auto position = static_cast<std::size_t>(slot.heap_position);
        heap_[position].key = key;
        sift_up(position);
    }
    return { this, &slot, id };
}

Search_label Label_store::find(const Search_node& node) const
{
    if (may_take_page_place(node)) {
        Label_slot* slot = page_place(node.edge);
        // An edge's first node always takes its place: with the place free
        // the node is unknown.
        if (slot == nullptr || slot->heap_position == Label_slot::free_slot)
            return {};
        if (holds(*slot, node))
            return { this, slot, static_cast<Label_id>(node.edge) };
    }
    if (off_page_nodes_.empty())
        return {};
    const auto known = off_page_nodes_.find({ node.edge, node.turn_context, node.predecessor != 0 });
    return known == off_page_nodes_.end() ? Search_label() : label(known->second);
}

std::size_t Label_store::bytes() const noexcept
{
    // A map node holds its value and the link to the next; each bucket one
    // pointer.
    constexpr std::size_t map_node = sizeof(void*) + sizeof(std::pair<const Node_key, Label_id>) + sizeof(std::size_t);
    // pages_ has null entries for pages not taken, so page memory is counted from used_pages_; the
    // map sums are estimates of the library's layout.
    return heap_.bytes() + pages_.capacity() * sizeof(pages_[0]) + used_pages_.capacity() * sizeof(std::size_t)
        + used_pages_.size() * sizeof(Page) + blocks_.capacity() * sizeof(blocks_[0]) + blocks_.size() * sizeof(Block)
        + off_page_nodes_.bucket_count() * sizeof(void*) + off_page_nodes_.size() * map_node
        + wide_levels_.bucket_count() * sizeof(void*)
        + wide_levels_.size() * (2 * sizeof(void*) + sizeof(std::pair<const Label_id, std::int32_t>));
}

Search_label Label_store::pop()
{
    if (heap_.empty())
        return {};
    const Label_heap::Entry root = heap_.front();
    Label_slot& slot = slot_of(root.label);
    slot.heap_position = -1;
    const Label_heap::Entry last = heap_.back();
    heap_.pop_back();
    // When the root was the only entry, last is that same label, and placing it would undo its
    // popped mark.
    if (!heap_.empty()) {
        place(last, 0);
        sift_down(0);
    }
    return { this, &slot, root.label };
}

void Label_store::sift_up(std::size_t position) noexcept
{
    const Label_heap::Entry entry = heap_[position];
    while (position > 0) {
        // Places 5 to 8 share parent 1. Equal keys do not swap, so the climb stops at a tie.
        const std::size_t parent = (position - 1) / 4;
        if (!(entry.key < heap_[parent].key))
            break;
        place(heap_[parent], position);
        position = parent;
    }
    place(entry, position);
}

void Label_store::sift_down(std::size_t position) noexcept
{
    const Label_heap::Entry entry = heap_[position];
    const std::size_t size = heap_.size();
    for (;;) {
        const std::size_t first = 4 * position + 1;
        if (first >= size)
            break;
        // The first child of least key, picked in pairs when all four exist
        // so that the choice compiles to selects rather than branches.
        std::size_t least = first;
        if (first + 4 <= size) {
            const std::size_t left = heap_[first + 1].key < heap_[first].key ? first + 1 : first;
            const std::size_t right = heap_[first + 3].key < heap_[first + 2].key ? first + 3 : first + 2;
            // Strict comparisons give ties to the lower place: keys 5, 3, 3, 4 pick the second
            // child.
            least = heap_[right].key < heap_[left].key ? right : left;
        } else {
            for (std::size_t child = first + 1; child < size; ++child)
                if (heap_[child].key < heap_[least].key)
                    least = child;
        }
        if (!(entry.key > heap_[least].key))
            break;
        place(heap_[least], position);
        position = least;
    }
    place(entry, position);
}

} // namespace Vexa_runtimecore::Network_analyst
