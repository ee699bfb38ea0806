#pragma once

#include "geometry/containers/Block_array.h"
#include "geometry/errors/geometry_errors.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

namespace Vexa_runtimecore::Geometry {

// A pool of fixed-width records of 32-bit integers: the nodes, lists and
// sweep records of the topology algorithms. A record holds F caller fields
// and one hidden field with its pool index. Records live back to back in
// blocks of 65536 integers, never straddle two blocks and never move, so a
// handle (the record's position in the storage, -1 for none) stays valid
// until the record is deleted. Deleted records are recycled through a free
// list with the same handle and index; deleting the newest record gives it
// back to the bump region instead.
class Index_pool
{
public:
    static constexpr int block_ints = 65536;

    explicit Index_pool(int field_count);
    // A storage of one block goes back to its thread's spare storages.
    ~Index_pool();
    Index_pool(const Index_pool&) = delete;
    Index_pool& operator=(const Index_pool&) = delete;

    // A record with every caller field -1. Inline: every vertex, edge,
    // cluster and node of the topology algorithms is made here, and the
    // call itself cost as much as making the record.
    int new_element()
    {
        int index;
        const int handle = take_record(index);
        blank(record(handle), field_count_);
        return handle;
    }
    // A record whose caller fields are the values make(index) returns, in
    // field order, index being the record's pool index: the same handle and
    // index new_element gives. The record is written in one go: blanking it
    // and then setting its fields one by one cost more than taking it, each
    // store making the compiler read the pool's members again, since they
    // and the fields are both int and may alias. Invalid_argument when the
    // values do not number field_count(), before any record is taken.
    template <class Make>
    int new_element_with(Make&& make)
    {
        using Values = decltype(make(0));
        if (int(std::tuple_size<Values>::value) != field_count_)
            throw_invalid_argument();
        int index;
        const int handle = take_record(index);
        const Values values = make(index);
        std::memcpy(record(handle), values.data(), sizeof(Values));
        return handle;
    }
    // Makes records in a row for a build that makes one or two per vertex,
    // with the handles and indices the pool's own new_element would give, in
    // the same order, for a pool of `fields` caller fields (Invalid_argument
    // for another). The bump position stays in the appender meanwhile, where
    // the compiler keeps it in registers: read from the pool, it was read
    // again after every field stored, since the pool's members and the
    // fields are both int and may alias. While an appender is alive, fields
    // may be read and set but no other record made or deleted; the pool is
    // brought up to date when it ends.
    template <int fields>
    class Appender
    {
    public:
        explicit Appender(Index_pool& pool)
            : pool_(pool)
        {
            if (pool.field_count_ != fields)
                throw_invalid_argument();
            load();
        }
        ~Appender() { store(); }
        Appender(const Appender&) = delete;
        Appender& operator=(const Appender&) = delete;

        // A new record, its caller fields left for the caller, who writes
        // every one through `record` (valid while the record lives, since
        // records never move); `index` is its pool index.
        int new_element(std::int32_t*& record, int& index)
        {
            if (position_ == end_) {
                // A recycled record, or the run at its block's end: the
                // pool's own way.
                store();
                const int handle = pool_.take_record(index);
                record = pool_.record(handle);
                load();
                return handle;
            }
            return take_run(1).record(0, record, index);
        }
        // How many records take_run can hand out now: the rest of the run
        // in the current block, none while the free list holds a record.
        int room() const { return (end_ - position_) / (fields + 1); }
        // Records side by side in one block, as new_element would make
        // them one after another.
        class Run
        {
        public:
            // The run's k-th record: its handle, its fields and its pool
            // index, which it writes to the hidden field.
            int record(int k, std::int32_t*& record, int& index) const
            {
                record = first_ + k * (fields + 1);
                index = index_ + k;
                record[fields] = index;
                return handle_ + k * (fields + 1);
            }

        private:
            friend class Appender;
            Run(std::int32_t* first, int handle, int index)
                : first_(first)
                , handle_(handle)
                , index_(index)
            { }
            std::int32_t* first_;
            int handle_;
            int index_;
        };
        // The next count records (count up to room()), for the caller to
        // write through Run::record in order: a loop making its records
        // this way holds no call and no check, so what it keeps stays in
        // registers, instead of being reloaded after every record as the
        // call on new_element's other road makes it.
        Run take_run(int count)
        {
            const Run run(block_ + (position_ & (block_ints - 1)), position_, index_);
            position_ += count * (fields + 1);
            index_ += count;
            return run;
        }

    private:
        void load()
        {
            // A record waiting on the free list comes first: every record
            // then goes the pool's way until the list is empty.
            position_ = pool_.run_position_;
            end_ = pool_.free_head_ == -1 ? pool_.run_end_ : position_;
            index_ = pool_.high_water_;
            first_index_ = index_;
            block_ = position_ == end_ ? nullptr : pool_.blocks_[std::size_t(position_ >> block_shift)];
        }
        void store()
        {
            pool_.run_position_ = position_;
            pool_.high_water_ = index_;
            pool_.size_ += index_ - first_index_;
        }

        Index_pool& pool_;
        std::int32_t* block_ = nullptr;
        int position_ = 0;
        int end_ = 0;
        int index_ = 0;
        int first_index_ = 0;
    };

    // Inline, like new_element: the sweeps free as many records as they make.
    void delete_element(int handle)
    {
        if (get_index(handle) == high_water_ - 1 && handle + stride_ == run_position_) {
            --high_water_;
            run_position_ = handle;
        } else {
            record(handle)[0] = free_head_;
            free_head_ = handle;
        }
        --size_;
    }

    // Room for n records without taking any; reserve(0) makes the storage
    // only. Invalid_argument when the storage would exceed 2^31 integers.
    void reserve(int n);

    // The record's pool index: the key of per-record side tables. Indices
    // run from 0 and stay below the high-water mark.
    int get_index(int handle) const { return record(handle)[field_count_]; }

    int get_field(int handle, int field) const { return record(handle)[field]; }
    void set_field(int handle, int field, int value) { record(handle)[field] = value; }

    int size() const { return size_; }
    // Above every record's index: n records made from here on take indices
    // below index_bound() + n, recycled ones lying below it already.
    int index_bound() const { return high_water_; }
    int capacity() const { return capacity_; }
    int field_count() const { return field_count_; }
    int records_per_block() const { return records_per_block_; }

    // Frees the storage and every record (a one-block storage to the
    // thread's spares): the pool is new again.
    void release_storage();
    // Installs another storage (its whole blocks become the capacity) with no
    // records in it, and frees the current one.
    void swap_storage(std::unique_ptr<Block_array<std::int32_t>> storage);

private:
    static constexpr int block_shift = 16;
    static_assert(1 << block_shift == block_ints, "a handle's block is its high bits");

    // A record never straddles two blocks, so its fields lie side by side
    // in the block the handle's high bits name.
    std::int32_t* record(int handle) const
    {
        return blocks_[std::size_t(handle >> block_shift)] + (handle & (block_ints - 1));
    }
    // A record off the free list or the bump region, its caller fields as
    // they were: the first deleted record comes back first.
    int take_record(int& index)
    {
        int handle;
        if (free_head_ != -1) {
            handle = free_head_;
            const std::int32_t* fields = record(handle);
            free_head_ = fields[0];
            index = fields[field_count_];
        } else {
            if (run_position_ == run_end_)
                open_run();
            handle = run_position_;
            run_position_ += stride_;
            index = high_water_++;
            record(handle)[field_count_] = index;
        }
        ++size_;
        return handle;
    }
    // Sets count fields to -1, four at a time, the last four overlapping the
    // ones before when count is no multiple of four: a loop of single
    // stores, or the call to memset the compiler makes of one, cost more
    // than the rest of making a record.
    static void blank(std::int32_t* fields, int count)
    {
        static constexpr std::int32_t none[4] = { -1, -1, -1, -1 };
        if (count >= 4) {
            for (int k = 0; k + 4 < count; k += 4)
                std::memcpy(fields + k, none, sizeof none);
            std::memcpy(fields + count - 4, none, sizeof none);
        } else {
            for (int k = 0; k < count; ++k)
                fields[k] = -1;
        }
    }
    // Starts the run of records at the high-water mark, growing the storage
    // when it is full.
    void open_run();
    // Takes the storage's block addresses again after it changed.
    void refresh_blocks();
    void make_storage();
    void grow();
    // Resizes the storage to hold `records` records in whole blocks.
    void resize_for(std::int64_t records);
    int position_of(int index) const;
    void reset_records();

    std::unique_ptr<Block_array<std::int32_t>> storage_;
    // The storage's block addresses: the topology algorithms read records in
    // their innermost loops, and going through the block array's own list of
    // blocks cost one more dependent load on every field.
    std::vector<std::int32_t*> blocks_;
    int free_head_ = -1;
    int size_ = 0;
    int high_water_ = 0;
    int records_per_block_;
    int capacity_ = 0;
    int field_count_;
    int stride_;
    int run_position_ = 0;
    int run_end_ = 0;
};

} // namespace Vexa_runtimecore::Geometry
