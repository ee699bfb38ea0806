#include "network_analyst/search/Label_store.h"

namespace Vexa_runtimecore::Network_analyst {

namespace {

constexpr std::size_t first_node_slots = 1024;

} // namespace

void Label_store::clear()
{
    heap_.clear();
    for (const std::size_t slot : used_slots_)
        nodes_[slot] = { -1, nullptr };
    used_slots_.clear();
    blocks_.clear();
    used_in_block_ = labels_per_block;
}

Search_label* Label_store::new_label()
{
    if (used_in_block_ == labels_per_block) {
        blocks_.push_back(std::make_unique<Block>());
        used_in_block_ = 0;
    }
    return &blocks_.back()->labels[used_in_block_++];
}

Search_label* Label_store::offer(double key, const Search_label& templ)
{
    if (2 * (used_slots_.size() + 1) > nodes_.size())
        grow_nodes();
    const std::size_t slot = slot_of(templ);
    if (Search_label* known = nodes_[slot].label) {
        if (!(key < known->key))
            return nullptr;
        known->key = key;
        if (known->heap_position >= 0)
            sift_up(static_cast<std::size_t>(known->heap_position));
        return known;
    }
    Search_label* label = new_label();
    *label = templ;
    label->key = key;
    nodes_[slot] = { label->edge, label };
    used_slots_.push_back(slot);
    heap_.push_back(label);
    label->heap_position = static_cast<std::int32_t>(heap_.size() - 1);
    sift_up(heap_.size() - 1);
    return label;
}

std::size_t Label_store::slot_of(const Search_label& templ) const noexcept
{
    const std::size_t mask = nodes_.size() - 1;
    std::size_t slot
        = static_cast<std::size_t>((static_cast<std::uint64_t>(templ.edge) * 0x9E3779B97F4A7C15ull) >> slot_shift_);
    while (nodes_[slot].label != nullptr && (nodes_[slot].edge != templ.edge || !same_node(*nodes_[slot].label, templ)))
        slot = (slot + 1) & mask;
    return slot;
}

void Label_store::grow_nodes()
{
    std::vector<Search_label*> labels;
    labels.reserve(used_slots_.size());
    for (const std::size_t slot : used_slots_)
        labels.push_back(nodes_[slot].label);
    const std::size_t slots = nodes_.empty() ? first_node_slots : 2 * nodes_.size();
    nodes_.assign(slots, { -1, nullptr });
    slot_shift_ = 64;
    for (std::size_t n = slots; n > 1; n /= 2)
        --slot_shift_;
    used_slots_.clear();
    for (Search_label* label : labels) {
        const std::size_t slot = slot_of(*label);
        nodes_[slot] = { label->edge, label };
        used_slots_.push_back(slot);
    }
}

std::size_t Label_store::bytes() const noexcept
{
    return heap_.capacity() * sizeof(Search_label*) + nodes_.capacity() * sizeof(Slot)
        + used_slots_.capacity() * sizeof(std::size_t) + blocks_.size() * (sizeof(Block) + sizeof(blocks_[0]));
}

Search_label* Label_store::pop()
{
    if (heap_.empty())
        return nullptr;
    Search_label* root = heap_.front();
    root->heap_position = -1;
    Search_label* last = heap_.back();
    heap_.pop_back();
    if (!heap_.empty()) {
        place(last, 0);
        sift_down(0);
    }
    return root;
}

Search_label* Label_store::find(const Search_label& templ) const
{
    return nodes_.empty() ? nullptr : nodes_[slot_of(templ)].label;
}

void Label_store::place(Search_label* label, std::size_t position)
{
    heap_[position] = label;
    label->heap_position = static_cast<std::int32_t>(position);
}

void Label_store::sift_up(std::size_t position)
{
    Search_label* label = heap_[position];
    while (position > 0) {
        const std::size_t parent = (position - 1) / 4;
        if (!(label->key < heap_[parent]->key))
            break;
        place(heap_[parent], position);
        position = parent;
    }
    place(label, position);
}

void Label_store::sift_down(std::size_t position)
{
    Search_label* label = heap_[position];
    const std::size_t size = heap_.size();
    for (;;) {
        const std::size_t first = 4 * position + 1;
        if (first >= size)
            break;
        std::size_t least = first;
        const std::size_t end = first + 4 < size ? first + 4 : size;
        for (std::size_t child = first + 1; child < end; ++child)
            if (heap_[child]->key < heap_[least]->key)
                least = child;
        if (!(label->key > heap_[least]->key))
            break;
        place(heap_[least], position);
        position = least;
    }
    place(label, position);
}

} // namespace Vexa_runtimecore::Network_analyst
