#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// The allocator of a record table: a record made without a value (the room
// extend() makes) is left unset instead of zeroed, since the build that
// asked for the room writes every record it keeps.
template <typename T>
struct Unset_record_allocator : std::allocator<T>
{
    template <typename U>
    struct rebind
    {
        using other = Unset_record_allocator<U>;
    };
    Unset_record_allocator() = default;
    template <typename U>
    Unset_record_allocator(const Unset_record_allocator<U>&) noexcept
    { }
    template <typename U>
    void construct(U* place) noexcept
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

// The records of one kind of a Topo_graph (clusters, half-edges, cycles,
// vertex-list nodes): F integer fields each, in one flat array, a record's
// handle being its index. The graph reads its fields in every walk it
// makes, and a flat array reaches a field in one load from the handle
// where a block pool needed a look-up of the block first; a record of
// eight integers also fills half a cache line exactly. Deleted records are
// recycled last-in first-out, the newest going back to the end instead, so
// the handles given out are the ones an index pool gives out.
template <int F>
class Graph_record_table
{
public:
    // Field 0 links a deleted record to the next free one.
    static constexpr int field_count = F;
    using Record = std::array<std::int32_t, std::size_t(F)>;

    // A record with every field -1.
    int new_element()
    {
        int handle;
        if (free_head_ != -1) {
            handle = free_head_;
            free_head_ = records_[std::size_t(handle)][0];
            records_[std::size_t(handle)].fill(-1);
        } else {
            handle = int(records_.size());
            records_.push_back(blank());
        }
        ++size_;
        return handle;
    }

    // A record with the given fields, written whole: a build that knows
    // most fields of a record it makes pays for neither the -1 fill nor a
    // store per field afterwards.
    int new_element(const Record& fields)
    {
        int handle;
        if (free_head_ != -1) {
            handle = free_head_;
            free_head_ = records_[std::size_t(handle)][0];
            records_[std::size_t(handle)] = fields;
        } else {
            handle = int(records_.size());
            records_.push_back(fields);
        }
        ++size_;
        return handle;
    }

    // Room for n records on the end, their fields unset, their handles
    // running up from the one returned: a build that makes its records in order
    // writes them whole through records(), with no growth check nor copy
    // per record, and gives back the room it did not use with truncate().
    int extend(int n)
    {
        const int first = int(records_.size());
        records_.resize(records_.size() + std::size_t(n));
        size_ += n;
        return first;
    }

    // Drops the records from handle `end` on: room extend() made that the
    // build did not use.
    void truncate(int end)
    {
        size_ -= int(records_.size()) - end;
        records_.resize(std::size_t(end));
    }

    // The records by handle, valid until the table grows.
    Record* records() { return records_.data(); }

    void delete_element(int handle)
    {
        if (std::size_t(handle) + 1 == records_.size()) {
            records_.pop_back();
        } else {
            records_[std::size_t(handle)][0] = free_head_;
            free_head_ = handle;
        }
        --size_;
    }

    void reserve(int n) { records_.reserve(std::size_t(n)); }

    // Forgets every record; the memory stays for the next build.
    void clear()
    {
        records_.clear();
        free_head_ = -1;
        size_ = 0;
    }

    int get_index(int handle) const { return handle; }
    int get_field(int handle, int field) const { return records_[std::size_t(handle)][std::size_t(field)]; }
    void set_field(int handle, int field, int value) { records_[std::size_t(handle)][std::size_t(field)] = value; }

    int size() const { return size_; }
    // Every index given out so far lies below it.
    int capacity() const { return int(records_.capacity()); }

private:
    static Record blank()
    {
        Record record;
        record.fill(-1);
        return record;
    }

    std::vector<Record, Unset_record_allocator<Record>> records_;
    int free_head_ = -1;
    int size_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
