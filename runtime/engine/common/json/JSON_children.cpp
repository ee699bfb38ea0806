/*
 * Keeps the children of a JSON container and turns them into C++ objects on demand. After adopt(),
 * reads go straight to the arena block, and value() fills a side table of shared pointers, one
 * child at a time. The first append() or set() runs make_dynamic(), which makes the remaining
 * children, copies the keys and replaces the block with a Dynamic. block_ addresses either form
 * and flag_dynamic tells which, so the two must change together. Making children is synchronised
 * between threads; changing or releasing the container is not.
 */
#include "common/json/JSON_children.h"

#include "common/json/JSON_array.h"
#include "common/json/JSON_block_arena.h"
#include "common/json/JSON_bool.h"
#include "common/json/JSON_null.h"
#include "common/json/JSON_number.h"
#include "common/json/JSON_object.h"
#include "common/json/JSON_string.h"
#include "common/json/JSON_value.h"

#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Common {

namespace {

// First requests for a child's pointer take one of these, chosen by the
// container's address: they are rare, short, and never nest.
std::mutex& stripe_of(const void* container)
{
    // The mutexes are not recursive and unrelated containers can share one, so code run under a
    // stripe must not ask another container for value().
    static std::mutex stripes[32];
    return stripes[(reinterpret_cast<std::uintptr_t>(container) >> 5) % 32];
}

// A span packs the length in the low 32 bits and the offset in the high ones: 0x0000000500000003
// is 3 bytes starting at offset 5.
std::uint64_t span(std::uint64_t payload, std::uint32_t& length)
{
    length = static_cast<std::uint32_t>(payload);
    return payload >> 32;
}

} // namespace

struct JSON_children::Dynamic
{
    std::vector<std::shared_ptr<JSON_value>> values;
    // Objects: the key of each member, held by the index.
    std::vector<const std::string*> keys;
    // The map's nodes stay put when it rehashes, which keeps the addresses in keys valid as
    // members are added.
    std::unordered_map<std::string, std::uint32_t> index;
};

// A shared pointer per child, each with a flag telling that it has been made.
class JSON_children::Handles
{
public:
    // One allocation holds the count, then the pointers, then the flags. With an 8-byte count and
    // 16-byte pointers, three children take 8 + 3 * 17 = 59 bytes. The one-byte flags come last,
    // so no padding is needed.
    static Handles* create(std::size_t count)
    {
        void* const memory
            = ::operator new(sizeof(Handles) + count * (sizeof(std::shared_ptr<JSON_value>) + sizeof(Ready)));
        auto* const handles = new (memory) Handles(count);
        for (std::size_t i = 0; i < count; ++i) {
            new (&handles->values()[i]) std::shared_ptr<JSON_value>();
            new (&handles->ready()[i]) Ready(0);
        }
        return handles;
    }

    // Hands the pointers made to the release, then frees the handles.
    static void destroy(Handles* handles, JSON_child_release& release) noexcept
    {
        for (std::size_t i = 0; i < handles->count_; ++i) {
            // The acquire pairs with the release store in value(), so a set flag means the pointer
            // is fully written. Unset entries are still null and only need their destructor.
            if (handles->ready()[i].load(std::memory_order_acquire) != 0)
                release.release(handles->values()[i]);
            handles->values()[i].~shared_ptr();
        }
        ::operator delete(handles);
    }

    using Ready = std::atomic<std::uint8_t>;
    std::shared_ptr<JSON_value>* values() { return reinterpret_cast<std::shared_ptr<JSON_value>*>(this + 1); }
    Ready* ready() { return reinterpret_cast<Ready*>(values() + count_); }

private:
    explicit Handles(std::size_t count)
        : count_(count)
    { }

    std::size_t count_;
};

JSON_children::~JSON_children()
{
    release();
}

// For 9 children, 16 is below 18, so the size doubles to 32.
std::uint32_t JSON_children::index_size_of(std::uint32_t count)
{
    std::uint32_t size = 16;
    while (size < 2 * count)
        size *= 2;
    return size;
}

// The mask works as a remainder because index_size is a power of two. Whoever fills the index must
// start from this same slot, or find() will miss keys.
std::uint32_t JSON_children::first_slot(std::string_view key, std::uint32_t index_size)
{
    return static_cast<std::uint32_t>(std::hash<std::string_view>()(key)) & (index_size - 1);
}

double JSON_children::Block::real(std::size_t index) const
{
    const std::uint64_t bits = payload(index);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The view points into the arena's memory and is valid only as long as the arena lives.
std::string_view JSON_children::Block::string(std::size_t index) const
{
    std::uint32_t length = 0;
    const std::uint64_t offset = span(payload(index), length);
    return std::string_view(data_ + layout_.text + offset, length);
}

// For objects only: an array's block reserves no room for key spans.
std::string_view JSON_children::Block::key(std::size_t index) const
{
    std::uint64_t bits = 0;
    std::memcpy(&bits, data_ + layout_.keys + sizeof bits * index, sizeof bits);
    std::uint32_t length = 0;
    const std::uint64_t offset = span(bits, length);
    return std::string_view(data_ + layout_.text + offset, length);
}

std::size_t JSON_children::Block::find(std::string_view key) const
{
    if (layout_.index_size == 0) {
        for (std::size_t i = 0; i < count_; ++i) {
            if (this->key(i) == key)
                return i;
        }
        return count_;
    }
    // A slot holds the member's number plus one, so that zero can mean empty: a 3 stands for
    // member 2. The search wraps at the end, in 32 slots from 31 to 0, and needs at least one
    // empty slot to end for an absent key.
    const auto* const index = reinterpret_cast<const std::uint32_t*>(data_ + layout_.index);
    for (std::uint32_t slot = first_slot(key, layout_.index_size);; slot = (slot + 1) & (layout_.index_size - 1)) {
        if (index[slot] == 0)
            return count_;
        if (this->key(index[slot] - 1) == key)
            return index[slot] - 1;
    }
}

// The arena comes by value, so a block in the arena already held survives release(). The object
// flag is not read from the block: the caller must pair an object's block with a container
// constructed as an object.
void JSON_children::adopt(std::shared_ptr<JSON_block_arena> arena, const char* block) noexcept
{
    release();
    block_ = block;
    count_ = static_cast<std::uint32_t>(Block(block).size());
    arena_ = std::move(arena);
}

JSON_children::Kind JSON_children::kind(std::size_t index) const
{
    if (is_dynamic())
        return Kind::shared;
    return block().kind(index);
}

// Compact form only, like real() and string(): in the dynamic form block_ addresses a Dynamic,
// whose bytes are no block header.
std::int64_t JSON_children::integer(std::size_t index) const
{
    return block().integer(index);
}

double JSON_children::real(std::size_t index) const
{
    return block().real(index);
}

std::string_view JSON_children::string(std::size_t index) const
{
    return block().string(index);
}

std::string_view JSON_children::key(std::size_t index) const
{
    if (is_dynamic())
        return *dynamic().keys[index];
    return block().key(index);
}

JSON_value_type JSON_children::container_type(std::size_t index) const
{
    if (is_dynamic())
        return dynamic().values[index]->get_type();
    // The payload is followed as an address here, so the child must be of kind container.
    return block().child(index).object() ? value_object : value_array;
}

const JSON_value* JSON_children::made(std::size_t index) const
{
    if (is_dynamic())
        return dynamic().values[index].get();
    Handles* const made = handles_.load(std::memory_order_acquire);
    // The flag is checked before the pointer is read, since another thread may be writing the
    // pointer until the flag is set.
    if (made == nullptr || made->ready()[index].load(std::memory_order_acquire) == 0)
        return nullptr;
    return made->values()[index].get();
}

std::size_t JSON_children::find(std::string_view key) const
{
    if (is_dynamic()) {
        const auto found = dynamic().index.find(std::string(key));
        return found == dynamic().index.end() ? count_ : found->second;
    }
    return block().find(key);
}

JSON_children::Handles& JSON_children::handles() const
{
    Handles* current = handles_.load(std::memory_order_acquire);
    if (current != nullptr)
        return *current;
    Handles* const fresh = Handles::create(count_);
    // If the exchange fails, it loads the winner's table into current, which is what the last line
    // returns.
    if (handles_.compare_exchange_strong(current, fresh, std::memory_order_acq_rel, std::memory_order_acquire))
        return *fresh;
    // Another thread made them first; nothing was made in ours.
    JSON_child_release release;
    Handles::destroy(fresh, release);
    return *current;
}

// Runs under the stripe lock taken by value(). A child container merely adopts its block, so its
// own children stay unmade and the depth of the tree does not matter. Kind shared cannot arrive
// here, because value() answers the dynamic form earlier.
std::shared_ptr<JSON_value> JSON_children::make_value(std::size_t index) const
{
    switch (kind(index)) {
    case Kind::null:
        return std::make_shared<JSON_null>();
    case Kind::boolean_true:
        return std::make_shared<JSON_bool>(true);
    case Kind::boolean_false:
        return std::make_shared<JSON_bool>(false);
    case Kind::int32:
        return std::make_shared<JSON_number>(static_cast<std::int32_t>(integer(index)));
    case Kind::int64:
        return std::make_shared<JSON_number>(integer(index));
    case Kind::real:
        return std::make_shared<JSON_number>(real(index));
    case Kind::string:
        return std::make_shared<JSON_string>(std::string(string(index)));
    default: {
        // A container: an object viewing its block, sharing the arena.
        const Block child = block().child(index);
        if (child.object()) {
            auto object = std::make_shared<JSON_object>();
            object->children_.adopt(arena_, child.data());
            return object;
        }
        auto array = std::make_shared<JSON_array>();
        array->children_.adopt(arena_, child.data());
        return array;
    }
    }
}

const std::shared_ptr<JSON_value>& JSON_children::value(std::size_t index) const
{
    if (is_dynamic())
        return dynamic().values[index];
    Handles& made = handles();
    Handles::Ready& ready = made.ready()[index];
    // The first check lets later requests pass without a lock. The second, under the lock, stops
    // two threads from making the child twice and replacing a pointer already handed out.
    if (ready.load(std::memory_order_acquire) == 0) {
        const std::lock_guard<std::mutex> lock(stripe_of(this));
        if (ready.load(std::memory_order_relaxed) == 0) {
            made.values()[index] = make_value(index);
            ready.store(1, std::memory_order_release);
        }
    }
    return made.values()[index];
}

JSON_children::Dynamic& JSON_children::make_dynamic()
{
    if (is_dynamic())
        return dynamic();
    // Everything that can throw happens before release(), so a failure leaves the compact form in
    // use. The keys are copied into strings here because their views end with the arena, and
    // value(i) keeps the identity of children already handed out.
    auto made = std::make_unique<Dynamic>();
    made->values.reserve(count_);
    for (std::size_t i = 0; i < count_; ++i)
        made->values.push_back(value(i));
    if ((flags_ & flag_object) != 0) {
        made->keys.reserve(count_);
        for (std::size_t i = 0; i < count_; ++i)
            made->keys.push_back(&made->index.emplace(std::string(key(i)), static_cast<std::uint32_t>(i)).first->first);
    }
    release();
    // The container now owns the Dynamic through block_, and release() deletes it. The flag is set
    // after release(), which clears it.
    block_ = reinterpret_cast<char*>(made.release());
    flags_ = static_cast<std::uint8_t>(flags_ | flag_dynamic);
    count_ = static_cast<std::uint32_t>(dynamic().values.size());
    return dynamic();
}

// Adds no key and no index entry, so it suits arrays; members of an object go through set().
void JSON_children::append(std::shared_ptr<JSON_value> value)
{
    Dynamic& made = make_dynamic();
    made.values.push_back(std::move(value));
    count_ = static_cast<std::uint32_t>(made.values.size());
}

void JSON_children::set(std::string_view key, std::shared_ptr<JSON_value> value)
{
    Dynamic& made = make_dynamic();
    const auto found = made.index.find(std::string(key));
    if (found != made.index.end()) {
        JSON_child_release release;
        // The new value takes the old one's position, so the order of members is unchanged.
        std::shared_ptr<JSON_value> replaced = std::exchange(made.values[found->second], std::move(value));
        release.release(replaced);
        return;
    }
    // Reserving first means neither push_back below can fail after the index has gained the key,
    // so the index, keys and values stay in step. With three members present, the new one is
    // indexed as 3.
    made.values.reserve(made.values.size() + 1);
    made.keys.reserve(made.keys.size() + 1);
    const auto added = made.index.emplace(std::string(key), static_cast<std::uint32_t>(made.values.size())).first;
    made.keys.push_back(&added->first);
    made.values.push_back(std::move(value));
    count_ = static_cast<std::uint32_t>(made.values.size());
}

void JSON_children::release() noexcept
{
    if (!is_dynamic() && handles_.load(std::memory_order_relaxed) == nullptr) {
        // Nothing made from the block: only the arena to let go of.
        arena_.reset();
        block_ = nullptr;
        count_ = 0;
        return;
    }
    JSON_child_release release;
    if (is_dynamic()) {
        Dynamic* const made = &dynamic();
        for (auto& value : made->values)
            release.release(value);
        delete made;
    } else {
        // Released by one thread only, with no other request under way.
        Handles* const made = handles_.load(std::memory_order_relaxed);
        handles_.store(nullptr, std::memory_order_relaxed);
        Handles::destroy(made, release);
    }
    arena_.reset();
    block_ = nullptr;
    count_ = 0;
    // The object flag outlives the contents, so an emptied container can adopt or grow again as
    // the same type.
    flags_ = static_cast<std::uint8_t>(flags_ & flag_object);
}

} // namespace Vexa_runtimecore::Common
