#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Common {

class JSON_value;

// The children of an array or an object, in one of two forms.
//
// Built from text, the form is compact: one block holds, per child, a kind
// byte and an 8-byte payload (the number, the string as a span of the
// block's text, or the address of a child container), per member a key span,
// and the text itself. A child container lives in its parent's run: one
// allocation holding all container children of a parent, owned through one
// shared control block, whose pointer leads the block. The shared pointer
// of a child is made when it is first asked for (a scalar value object, or
// a pointer that shares the run's ownership) and kept, so a second request
// answers the same pointer; concurrent first requests are serialised.
//
// Appending or setting a member turns the children into the dynamic form,
// a vector of shared pointers (and a key map); references handed out before
// then by this container are no longer its own, though the pointers copied
// from them and the values they point to live on. Like any shared pointer
// that comes to own itself, a container made to hold a sibling from its own
// run (one child appended to another) keeps that run alive for good.
class JSON_children
{
public:
    enum class Kind : std::uint8_t {
        null,
        boolean_true,
        boolean_false,
        int32,
        int64,
        real,
        string,
        // A container in the run (compact form only).
        container,
        // A value held by its own shared pointer (dynamic form).
        shared,
    };

    // Objects up to this size are searched in order; larger ones have a
    // hash index of their keys in the block.
    static constexpr std::uint32_t largest_unindexed = 8;

    explicit JSON_children(bool object) noexcept
        : flags_(object ? flag_object : 0)
    { }
    JSON_children(const JSON_children&) = delete;
    JSON_children& operator=(const JSON_children&) = delete;
    // Releases the children without recursing into deep trees.
    ~JSON_children();

    std::size_t size() const { return count_; }
    Kind kind(std::size_t index) const;
    // The payload of an int32, int64 or real child (reals as their bits).
    std::int64_t integer(std::size_t index) const;
    double real(std::size_t index) const;
    std::string_view string(std::size_t index) const;
    // The key of a member of an object.
    std::string_view key(std::size_t index) const;
    // The container or shared value at the index, without making a pointer.
    const JSON_value* node(std::size_t index) const;
    // The child's shared pointer, made at the first request.
    const std::shared_ptr<JSON_value>& value(std::size_t index) const;

    // The index of the member with the key, or size() when there is none.
    std::size_t find(std::string_view key) const;

    void append(std::shared_ptr<JSON_value> value);
    // Replaces the member of that key, or appends one.
    void set(std::string_view key, std::shared_ptr<JSON_value> value);

    // ---- the compact form, as the tree builder lays it out

    // The block's layout for a number of children: where each part starts,
    // and the block's size before its text.
    struct Layout
    {
        std::size_t payloads;
        std::size_t keys;
        std::size_t index;
        std::size_t kinds;
        std::size_t text;
        std::uint32_t index_size;
    };
    static Layout layout(std::uint32_t count, bool object, bool has_run)
    {
        Layout layout {};
        std::size_t at = has_run ? sizeof(std::shared_ptr<void>) : 0;
        layout.payloads = at;
        at += sizeof(std::uint64_t) * count;
        layout.keys = at;
        if (object)
            at += sizeof(std::uint64_t) * count;
        layout.index_size = object && count > largest_unindexed ? index_size_of(count) : 0;
        layout.index = at;
        at += sizeof(std::uint32_t) * layout.index_size;
        layout.kinds = at;
        at += count;
        layout.text = at;
        return layout;
    }
    // The slot of the key in an index of index_size slots (a power of two),
    // from which searching goes on at the next slots.
    static std::uint32_t first_slot(std::string_view key, std::uint32_t index_size);

    // Takes the block laid out for count children (its run, if any, already
    // placed); owned blocks came from operator new and are deleted with the
    // children.
    void adopt(char* block, std::uint32_t count, bool has_run, bool owned) noexcept
    {
        block_ = block;
        count_ = count;
        flags_ = static_cast<std::uint8_t>(
            (flags_ & flag_object) | (has_run ? flag_run : 0) | (owned ? flag_owned : 0));
    }

private:
    struct Dynamic;
    class Handles;

    enum Flags : std::uint8_t {
        flag_object = 1,
        flag_run = 2,
        flag_owned = 4,
        flag_dynamic = 8,
    };

    // A power of two at least twice the count, so that the index is at most
    // half full and a search ends soon at an empty slot.
    static std::uint32_t index_size_of(std::uint32_t count);
    bool is_dynamic() const { return (flags_ & flag_dynamic) != 0; }
    Dynamic& dynamic() const { return *reinterpret_cast<Dynamic*>(block_); }
    Layout compact_layout() const { return layout(count_, (flags_ & flag_object) != 0, (flags_ & flag_run) != 0); }
    std::uint64_t payload(std::size_t index) const;
    const std::shared_ptr<void>& run() const { return *reinterpret_cast<const std::shared_ptr<void>*>(block_); }
    std::shared_ptr<JSON_value> make_value(std::size_t index) const;
    Handles& handles() const;
    // Turns the compact form into the dynamic one.
    Dynamic& make_dynamic();
    void release() noexcept;

    char* block_ = nullptr;
    std::uint32_t count_ = 0;
    std::uint8_t flags_;
    mutable std::atomic<Handles*> handles_ { nullptr };
};

} // namespace Vexa_runtimecore::Common
