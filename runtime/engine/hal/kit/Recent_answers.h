#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace Vexa_runtimecore::Kit {

// The last answer stored for each of 256 slots of 32-bit keys (a key's slot
// is its low byte), kept in front of a slower look-up: a text asks about the
// same few code points and glyphs again and again, and a slot costs one
// comparison where a hashed map costs a division. Not synchronised: the owner
// guards it as it guards the look-up behind it.
template <typename Value>
class Recent_answers
{
public:
    // The value stored for the key, null when its slot holds another key or
    // none.
    const Value* find(std::uint32_t key) const
    {
        const std::size_t slot = key & mask;
        return tags_[slot] == tag_of(key) && tags_[slot] != empty ? &values_[slot] : nullptr;
    }

    void store(std::uint32_t key, const Value& value)
    {
        const std::size_t slot = key & mask;
        tags_[slot] = tag_of(key);
        values_[slot] = value;
    }

    void clear() { tags_.fill(empty); }

private:
    static constexpr std::size_t mask = 255;
    static constexpr std::uint32_t empty = 0;
    // The key plus one, so that a zeroed slot holds no key; the one key whose
    // tag wraps to empty is never found and always asks behind.
    static std::uint32_t tag_of(std::uint32_t key) { return key + 1; }

    std::array<std::uint32_t, mask + 1> tags_ {};
    std::array<Value, mask + 1> values_ {};
};

} // namespace Vexa_runtimecore::Kit
