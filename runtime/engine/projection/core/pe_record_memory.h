#pragma once

#include <cstddef>

// The memory of object records. A word before every record names the block
// it shares with other records, or none: a record alone is an allocation of
// its own, while records placed together (the parts of a transformation
// copied at once) share one allocation, given back when the last of them
// goes. Either way each record is released alone, in any order, from any
// thread.

struct pe_record_block;

// Memory for one record alone, or null.
void* pe_record_memory(std::size_t size);
// Gives back a record's memory, or its block once the block's last record
// has gone; null is ignored.
void pe_record_memory_release(void* record);

// Gives back the given number of records of the placed record's block at
// once (the record among them).
void pe_record_memory_release_many(void* record, int count);

// While one lives, the releases of placed records on this thread are
// counted and given to their block at once, when the run from one block
// ends or the outermost batch goes: freeing a whole object placed in one
// block costs one atomic step rather than one a record. Memory is only
// given back later, never sooner.
class pe_record_release_batch
{
public:
    pe_record_release_batch();
    ~pe_record_release_batch();
    pe_record_release_batch(const pe_record_release_batch&) = delete;
    pe_record_release_batch& operator=(const pe_record_release_batch&) = delete;
};

// The block a placed record shares, or null for a record alone.
const pe_record_block* pe_record_block_of(const void* record);
// How many records the block's placer placed in it.
int pe_record_block_records(const pe_record_block* block);
// A new block holding the bytes of the whole block of the placed record,
// except the range given (a part of one record the caller builds again),
// its records counted as placed; the record's copy in it, or null when
// the record is alone or memory runs out. Pointers between the records are
// the source's until the caller moves them.
void* pe_record_block_duplicate(const void* record, const void* kept, std::size_t kept_size);
// Gives back a duplicate whose records were never handed out.
void pe_record_block_discard(void* record);

// Places records together, starting a block when the current one has no
// room: one allocation for the parts of a whole object in place of one each.
// Placing is for one thread; the records it placed are released like any.
class pe_record_placer
{
public:
    pe_record_placer() = default;
    ~pe_record_placer();
    pe_record_placer(const pe_record_placer&) = delete;
    pe_record_placer& operator=(const pe_record_placer&) = delete;

    // Memory for one record, or null when memory runs out (a later call
    // starts a new block).
    void* place(std::size_t size);
    // A record placed with the bytes of another, or null as place.
    void* place_copy(const void* source, std::size_t size);

private:
    void settle();

    pe_record_block* block_ = nullptr;
    int placed_ = 0;
    std::size_t used_ = 0;
    std::size_t capacity_ = 0;
};
