#pragma once

#include "geometry/containers/Inline_array.h"

#include <cstdint>

namespace Vexa_runtimecore::Geometry {

// An unsigned integer of any size in 32-bit words, least significant first.
// Ten words live inside the object, so the magnitudes of an exact orientation
// test on ordinary coordinates never reach the heap. A normalised number keeps
// at least one word and no zero word at the top; the arithmetic below works on
// raw word arrays and leaves normalising to its caller.
class Big_natural
{
public:
    Big_natural() = default;
    Big_natural(const Big_natural& other);
    Big_natural& operator=(const Big_natural& other);

    int size() const { return words_.size(); }
    std::uint32_t operator[](int index) const { return words_[index]; }
    std::uint32_t& operator[](int index) { return words_[index]; }
    std::uint32_t top() const { return words_[words_.size() - 1]; }
    bool in_object_storage() const { return words_.in_object_storage(); }

    void clear() { words_.resize(0); }
    void assign_word(std::uint32_t word);
    bool is_zero() const;

    // this *= other (schoolbook, low zero words of both skipped); the result
    // has no zero word at the top.
    void multiply(const Big_natural& other);
    // this += other word by word; both have the same length and the carry out
    // of the top word is dropped.
    void add(const Big_natural& other);
    // Two's complement over the current length.
    void negate();
    void shift_left(int bits);
    // Zero words on top of the shorter of the two until both are as long.
    static void pad_to_same_length(Big_natural& a, Big_natural& b);

    void append_word(std::uint32_t word);
    void append(const Big_natural& other);
    // k zero words at the low end (multiplies by 2^(32 k)).
    void prepend_words(int k);
    void remove_low_words(int k);
    // Drops zero words from the top, keeping at least one word.
    void trim_top();

private:
    Inline_array<std::uint32_t, 10> words_;
};

} // namespace Vexa_runtimecore::Geometry
