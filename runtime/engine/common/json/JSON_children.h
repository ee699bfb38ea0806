#pragma once

#include "common/json/JSON_value.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace Vexa_runtimecore::Common {

class JSON_block_arena;

// The children of an array or an object, in one of two forms.
//
// Built from text, the form is compact: a block in the tree's arena holds a
// small header (the count, and whether an object or an array), then per
// child a kind byte and an 8-byte payload (the number, the string as a span
// of the block's text, or the address of a child container's block), per
// member a key span, and the text itself. The C++ object of a child, and the
// shared pointer that holds it, are made when the child is first asked for
// and kept, so a second request answers the same pointer; concurrent first
// requests are serialised. A child container made so views its own block
// and shares the arena's ownership, so it outlives the tree.
//
// Appending or setting a member turns the children into the dynamic form,
// a vector of shared pointers (and a key map); references handed out before
// then by this container are no longer its own, though the pointers copied
// from them and the values they point to live on.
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
        // A container whose block is in the arena (compact form only).
        container,
        // A value held by its own shared pointer (dynamic form).
        shared,
    };

    // Objects up to this size are searched in order; larger ones have a
    // hash index of their keys in the block.
    static constexpr std::uint32_t largest_unindexed = 8;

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

    // The header leading every block.
    struct Header
    {
        std::uint32_t count;
        std::uint32_t object;
    };

    // A compact block read in place, without any object made for it: how the
    // writer walks the parts of a tree nobody asked for.
    class Block
    {
    public:
        Block() = default;
        explicit Block(const char* data) noexcept
            : data_(data)
        {
            Header header {};
            if (data != nullptr)
                std::memcpy(&header, data, sizeof header);
            count_ = header.count;
            object_ = header.object != 0;
            layout_ = JSON_children::layout(count_, object_);
        }

        const char* data() const { return data_; }
        std::size_t size() const { return count_; }
        bool object() const { return object_; }
        Kind kind(std::size_t index) const { return static_cast<Kind>(data_[layout_.kinds + index]); }
        std::uint64_t payload(std::size_t index) const
        {
            std::uint64_t bits = 0;
            std::memcpy(&bits, data_ + layout_.payloads + sizeof bits * index, sizeof bits);
            return bits;
        }
        std::int64_t integer(std::size_t index) const { return static_cast<std::int64_t>(payload(index)); }
        double real(std::size_t index) const;
        std::string_view string(std::size_t index) const;
        std::string_view key(std::size_t index) const;
        // The block of a container child.
        Block child(std::size_t index) const
        {
            return Block(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(payload(index))));
        }
        std::size_t find(std::string_view key) const;

    private:
        const char* data_ = nullptr;
        std::uint32_t count_ = 0;
        bool object_ = false;
        Layout layout_ {};
    };

    explicit JSON_children(bool object) noexcept
        : flags_(object ? flag_object : 0)
    { }
    JSON_children(const JSON_children&) = delete;
    JSON_children& operator=(const JSON_children&) = delete;
    // Releases the children without recursing into deep trees.
    ~JSON_children();

    std::size_t size() const { return count_; }
    bool is_dynamic() const { return (flags_ & flag_dynamic) != 0; }
    // The compact block (empty when there is none); not for the dynamic form.
    Block block() const { return Block(block_); }
    Kind kind(std::size_t index) const;
    // The payload of an int32, int64 or real child (reals as their bits).
    std::int64_t integer(std::size_t index) const;
    double real(std::size_t index) const;
    std::string_view string(std::size_t index) const;
    // The key of a member of an object.
    std::string_view key(std::size_t index) const;
    // The type of a container child (compact form) or a shared value.
    JSON_value_type container_type(std::size_t index) const;
    // The child's object if it has been made (always, in the dynamic form),
    // without making one.
    const JSON_value* made(std::size_t index) const;
    // The child's shared pointer, made at the first request.
    const std::shared_ptr<JSON_value>& value(std::size_t index) const;

    // The index of the member with the key, or size() when there is none.
    std::size_t find(std::string_view key) const;

    void append(std::shared_ptr<JSON_value> value);
    // Replaces the member of that key, or appends one.
    void set(std::string_view key, std::shared_ptr<JSON_value> value);

    // ---- the compact form, as the tree builder lays it out

    static Layout layout(std::uint32_t count, bool object)
    {
        Layout layout {};
        std::size_t at = sizeof(Header);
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

    // Views the block laid out in the arena, sharing the arena's ownership.
    void adopt(std::shared_ptr<JSON_block_arena> arena, const char* block) noexcept;

private:
    struct Dynamic;
    class Handles;

    enum Flags : std::uint8_t {
        flag_object = 1,
        flag_dynamic = 2,
    };

    // A power of two at least twice the count, so that the index is at most
    // half full and a search ends soon at an empty slot.
    static std::uint32_t index_size_of(std::uint32_t count);
    Dynamic& dynamic() const { return *reinterpret_cast<Dynamic*>(const_cast<char*>(block_)); }
    std::shared_ptr<JSON_value> make_value(std::size_t index) const;
    Handles& handles() const;
    // Turns the compact form into the dynamic one.
    Dynamic& make_dynamic();
    void release() noexcept;

    const char* block_ = nullptr;
    std::uint32_t count_ = 0;
    std::uint8_t flags_;
    mutable std::atomic<Handles*> handles_ { nullptr };
    std::shared_ptr<JSON_block_arena> arena_;
};

} // namespace Vexa_runtimecore::Common
