#pragma once

#include "network_analyst/search/Search_node.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

namespace Vexa_runtimecore::Network_analyst {

// The places of a 4-ary heap of labels, each a label's key beside its id
// (16 bytes), laid out so that the four children of a place share one cache
// line: a sift reads one line per level. Grows like a vector; clearing
// keeps the room.
class Label_heap
{
public:
    struct Entry
    {
        double key;
        Label_id label;
    };
    static_assert(sizeof(Entry) == 16, "four children fill one cache line");

    Label_heap() = default;
    Label_heap(const Label_heap&) = delete;
    Label_heap& operator=(const Label_heap&) = delete;

    bool empty() const noexcept { return size_ == 0; }
    std::size_t size() const noexcept { return size_; }
    std::size_t capacity() const noexcept { return capacity_; }
    Entry& operator[](std::size_t position) noexcept { return entries_[position]; }
    const Entry& operator[](std::size_t position) const noexcept { return entries_[position]; }
    const Entry& front() const noexcept { return entries_[0]; }
    const Entry& back() const noexcept { return entries_[size_ - 1]; }
    void clear() noexcept { size_ = 0; }
    void pop_back() noexcept { --size_; }
    void push_back(const Entry& entry)
    {
        if (size_ == capacity_)
            grow();
        entries_[size_++] = entry;
    }
    // Bytes held, padding included.
    std::size_t bytes() const noexcept { return capacity_ == 0 ? 0 : (capacity_ + padding) * sizeof(Entry); }

private:
    static constexpr std::size_t line = 64;
    // Place 0 sits 48 bytes into a line, so children 4i + 1 to 4i + 4 start
    // lines.
    static constexpr std::size_t padding = 3;
    struct Release
    {
        void operator()(Entry* entries) const noexcept { ::operator delete[](entries, std::align_val_t(line)); }
    };

    void grow()
    {
        const std::size_t capacity = capacity_ == 0 ? 1021 : 2 * capacity_ + padding;
        std::unique_ptr<Entry[], Release> storage(
            static_cast<Entry*>(::operator new[]((capacity + padding) * sizeof(Entry), std::align_val_t(line))));
        if (size_ > 0)
            std::memcpy(storage.get() + padding, entries_, size_ * sizeof(Entry));
        storage_ = std::move(storage);
        entries_ = storage_.get() + padding;
        capacity_ = capacity;
    }

    std::unique_ptr<Entry[], Release> storage_;
    Entry* entries_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

} // namespace Vexa_runtimecore::Network_analyst
