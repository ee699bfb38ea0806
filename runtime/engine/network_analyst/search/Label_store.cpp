#include "network_analyst/search/Label_store.h"

namespace Vexa_runtimecore::Network_analyst {

void Label_store::clear()
{
    heap_.clear();
    nodes_.clear();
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
    const auto [entry, added] = nodes_.try_emplace(node_of(templ), nullptr);
    if (!added) {
        Search_label* known = entry->second;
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
    entry->second = label;
    heap_.push_back(label);
    label->heap_position = static_cast<std::int32_t>(heap_.size() - 1);
    sift_up(heap_.size() - 1);
    return label;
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
    const auto found = nodes_.find(node_of(templ));
    return found == nodes_.end() ? nullptr : found->second;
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
