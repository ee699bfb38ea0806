/*
 * Opens a flat trie array and walks it with cursors. load wraps the stream in compressed storage
 * and hands it to open_storage, which checks the root and may copy the values into memory. Reads
 * go through at(), which falls back to stored_at when the value is not in memory. A cursor with
 * tail position -1 stands on a node; from 0 up it stands on a character inside a single-key node's
 * tail, and the node stays the same while the position moves.
 */
#include "geocoding/search/Dictionary_tree.h"

#include "geocoding/common/Geocode_exceptions.h"
#include "geocoding/storage/Bit_stream.h"
#include "geocoding/storage/Compressed_storage_uint32.h"

namespace Vexa_runtimecore::Geocoding {

Dictionary_tree::Dictionary_tree() = default;

Dictionary_tree::~Dictionary_tree()
{
    clear();
}

void Dictionary_tree::load(std::shared_ptr<Bit_stream> bits, bool in_memory)
{
    auto storage = std::make_shared<Compressed_storage_uint32>();
    storage->load(bits, bits->byte_position(), max_cached_blocks);
    // The raw pointer is taken before the move below empties the shared pointer.
    Memory_consumer* consumer = storage.get();
    open_storage(std::move(storage), in_memory, consumer);
}

void Dictionary_tree::open_storage(
    std::shared_ptr<Const_array<std::uint32_t>> storage, bool in_memory, Memory_consumer* storage_consumer)
{
    // Clearing first means that a refused array leaves an empty tree, not the previous one.
    clear();
    const std::uint32_t size = storage->size();
    if (size >= max_value_count)
        throw Unsupported_file_format_exception();
    storage_ = std::move(storage);
    storage_consumer_ = storage_consumer;
    size_ = size;
    try {
        if (in_memory) {
            values_.resize(size_);
            for (std::uint32_t i = 0; i < size_; ++i)
                storage_->get(i, values_[i]);
            own_bytes_ += 4 * size_;
            storage_.reset();
            // The consumer pointer refers to the storage just released, so it must not outlive it.
            storage_consumer_ = nullptr;
        }
        // An empty array fails here, because index 0 is already outside it.
        root_ = at(0);
        // The root's range is 0 ... key count - 1, and a key takes at
        // least one value, which bounds the caches sized by the count.
        arcs(root_);
        if (lo(root_) != 0 || hi(root_) >= size_)
            throw Unsupported_file_format_exception();
        // Cannot wrap, since hi was just checked to be below size_. A root range of 0 to 4 gives 5
        // keys.
        key_count_ = hi(root_) + 1;
    } catch (...) {
        // The root checks run after the members are set, so a failure has to undo them before the
        // exception leaves.
        clear();
        throw;
    }
}

void Dictionary_tree::clear()
{
    storage_.reset();
    storage_consumer_ = nullptr;
    values_.clear();
    values_.shrink_to_fit();
    own_bytes_ = 32;
    size_ = 0;
    key_count_ = 0;
    root_ = 0;
}

std::uint32_t Dictionary_tree::stored_at(std::uint64_t index) const
{
    if (index >= size_ || !storage_)
        fail();
    std::uint32_t result = 0;
    storage_->get(static_cast<std::uint32_t>(index), result);
    return result;
}

void Dictionary_tree::fail()
{
    throw Unsupported_file_format_exception();
}

// On a node this is the label of the arc that led there; in a tail it is read from the array, with
// 0 past the end. For node 10 and tail position 1 it is value 14.
char16_t Dictionary_tree::cursor_char(const Tree_cursor& cursor) const
{
    if (cursor.tail_position < 0)
        return cursor.character;
    const std::uint32_t k = arcs(cursor.node);
    if (static_cast<std::uint32_t>(cursor.tail_position) >= k)
        return 0;
    return static_cast<char16_t>(at(cursor.node + 3 + std::uint64_t(cursor.tail_position)));
}

std::uint32_t Dictionary_tree::arc_count(const Tree_cursor& cursor) const
{
    // A single-key node has one arc at every tail position, even past the end, where the label is
    // 0.
    if (is_single_key(cursor))
        return 1;
    const std::uint32_t k = arcs(cursor.node);
    if (cursor.tail_position < 0)
        return k;
    return static_cast<std::uint32_t>(cursor.tail_position) < k ? 1 : 0;
}

char16_t Dictionary_tree::arc_label(const Tree_cursor& cursor, std::uint32_t i) const
{
    const std::uint32_t k = arcs(cursor.node);
    if (cursor.tail_position >= 0) {
        // The arc out of a tail position leads to the following character, hence the added 1;
        // after the last one the label is the end-of-key 0.
        const std::uint64_t next = std::uint64_t(cursor.tail_position) + 1;
        return next >= k ? 0 : static_cast<char16_t>(at(cursor.node + 3 + next));
    }
    if (is_single_key(cursor))
        return i == 0 && k > 0 ? static_cast<char16_t>(at(cursor.node + std::uint64_t(3))) : 0;
    if (i >= k)
        return 0;
    return static_cast<char16_t>(at(cursor.node + std::uint64_t(3) + i));
}

Tree_cursor Dictionary_tree::follow_arc(const Tree_cursor& cursor, std::uint32_t i) const
{
    if (cursor.tail_position >= 0) {
        // Past the tail's end the position stops growing before it could wrap.
        const std::int32_t next = cursor.tail_position < INT32_MAX ? cursor.tail_position + 1 : cursor.tail_position;
        return { cursor.node, cursor.character, next };
    }
    // Entering the tail consumes its first character, so position 0 means that character has
    // already been matched.
    if (is_single_key(cursor))
        return { cursor.node, cursor.character, 0 };
    const std::uint32_t k = arcs(cursor.node);
    if (i >= k)
        throw Unsupported_file_format_exception();
    // Child offsets follow the k labels. With node 10, k = 3 and i = 1 the label is value 14 and
    // the child offset is value 17.
    const std::uint32_t child = at(cursor.node + std::uint64_t(3) + k + i);
    const auto character = static_cast<char16_t>(at(cursor.node + std::uint64_t(3) + i));
    // Called only for its check: a child that does not fit in the array throws here, before a
    // cursor to it exists.
    arcs(child);
    return { child, character, -1 };
}

bool Dictionary_tree::find_arc(const Tree_cursor& cursor, char16_t c, Tree_cursor& next) const
{
    // arc_count, arc_label and follow_arc with the node's header read once.
    const std::uint32_t n = cursor.node;
    const std::uint32_t k = arcs(n);
    if (cursor.tail_position >= 0 || is_single_key(cursor)) {
        // Position -1 becomes 0, so entering a tail and moving along it share this path. Searching
        // for character 0 succeeds once the position reaches k.
        const std::int64_t position = std::int64_t(cursor.tail_position) + 1;
        const char16_t label = position < k ? static_cast<char16_t>(at(n + 3 + std::uint64_t(position))) : 0;
        if (label != c)
            return false;
        next = follow_arc(cursor, 0);
        return true;
    }
    // The binary search relies on the labels of a branching node ascending by code unit. When
    // nothing matches, `next` is left untouched.
    std::uint32_t low = 0;
    std::uint32_t high = k;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        const auto label = static_cast<char16_t>(at(n + std::uint64_t(3) + middle));
        if (label == c) {
            const std::uint32_t child = at(n + std::uint64_t(3) + k + middle);
            arcs(child);
            next = { child, label, -1 };
            return true;
        }
        if (label < c)
            low = middle + 1;
        else
            high = middle;
    }
    return false;
}

// Binary search over the children's id ranges, which must ascend without overlap. With ranges 0-2,
// 3-3 and 4-9, id 5 first tries the middle child, finds 5 above 3, and then takes the last.
bool Dictionary_tree::child_holding(const Tree_cursor& cursor, std::uint32_t id, Tree_cursor& child) const
{
    std::uint32_t low = 0;
    std::uint32_t high = arc_count(cursor);
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        const Tree_cursor candidate = follow_arc(cursor, middle);
        if (id < lo(candidate.node))
            high = middle;
        else if (id > hi(candidate.node))
            low = middle + 1;
        else {
            child = candidate;
            return true;
        }
    }
    return false;
}

} // namespace Vexa_runtimecore::Geocoding
