/*
 * Arithmetic on unsigned numbers of any length, held as 32-bit words with the lowest first. Signed
 * sums work through two's complement: the caller brings both numbers to one length with
 * pad_to_same_length, appends a spare word for the sign, negates what is negative and then adds.
 * multiply trims its own result, while add and negate keep the length, so trimming after them is
 * the caller's step.
 */
#include "geometry/math/Big_natural.h"

#include "geometry/errors/geometry_errors.h"

#include <cstring>

namespace Vexa_runtimecore::Geometry {

Big_natural::Big_natural(const Big_natural& other)
    : words_(other.words_)
{ }

Big_natural& Big_natural::operator=(const Big_natural& other)
{
    // Without this test, assigning a number to itself would empty words_ before copying from it.
    if (&other != this) {
        words_.resize(0);
        words_.append(other.words_);
    }
    return *this;
}

void Big_natural::assign_word(std::uint32_t word)
{
    words_.resize(1);
    words_[0] = word;
}

bool Big_natural::is_zero() const
{
    for (int i = 0; i < words_.size(); ++i)
        if (words_[i] != 0)
            return false;
    return true;
}

void Big_natural::multiply(const Big_natural& other)
{
    const int n = size();
    const int m = other.size();
    int low_a = 0;
    while (low_a < n && words_[low_a] == 0)
        ++low_a;
    int low_b = 0;
    while (low_b < m && other.words_[low_b] == 0)
        ++low_b;
    // A separate buffer keeps words_ readable for the later rows and lets other be this same
    // object.
    Inline_array<std::uint32_t, 10> product;
    product.resize(n + m + 1, 0u);
    for (int i = low_a; i < n; ++i) {
        const std::uint64_t a = words_[i];
        if (a == 0)
            continue;
        std::uint64_t carry = 0;
        int k = i + low_b;
        for (int j = low_b; j < m; ++j, ++k) {
            // This cannot overflow 64 bits: (2^32 - 1)^2 + 2 * (2^32 - 1) is exactly 2^64 - 1.
            const std::uint64_t t = a * other.words_[j] + product[k] + carry;
            product[k] = std::uint32_t(t);
            carry = t >> 32;
        }
        while (carry != 0) {
            const std::uint64_t t = std::uint64_t(product[k]) + carry;
            product[k] = std::uint32_t(t);
            carry = t >> 32;
            ++k;
        }
    }
    // A zero or empty factor leaves the product all zeros, which trims to the single word 0.
    int length = n + m + 1;
    while (length > 1 && product[length - 1] == 0)
        --length;
    words_.resize(length);
    std::memcpy(words_.data(), product.data(), std::size_t(length) * sizeof(std::uint32_t));
}

void Big_natural::add(const Big_natural& other)
{
    if (other.size() != size())
        throw_out_of_range();
    std::uint64_t carry = 0;
    for (int i = 0; i < size(); ++i) {
        const std::uint64_t t = std::uint64_t(words_[i]) + other.words_[i] + carry;
        words_[i] = std::uint32_t(t);
        carry = t >> 32;
    }
}

void Big_natural::negate()
{
    // Inverts the words and adds one: {1, 0} becomes {0xFFFFFFFF, 0xFFFFFFFF}. Zero stays zero,
    // since the carry runs off the top.
    std::uint64_t carry = 1;
    for (int i = 0; i < size(); ++i) {
        const std::uint64_t t = std::uint64_t(std::uint32_t(~words_[i])) + carry;
        words_[i] = std::uint32_t(t);
        carry = t >> 32;
    }
}

void Big_natural::shift_left(int bits)
{
    if (bits <= 0)
        return;
    prepend_words(bits / 32);
    // A whole-word shift has to stop here, because w >> 32 below would be undefined. Shifting
    // {0x80000001} by 33 gives {0, 0x80000001} first, then {0, 2} with carry 1, so {0, 2, 1}.
    const int shift = bits % 32;
    if (shift == 0)
        return;
    std::uint32_t carry = 0;
    for (int i = 0; i < size(); ++i) {
        const std::uint32_t w = words_[i];
        words_[i] = (w << shift) | carry;
        carry = w >> (32 - shift);
    }
    if (carry != 0)
        append_word(carry);
}

void Big_natural::pad_to_same_length(Big_natural& a, Big_natural& b)
{
    while (a.size() < b.size())
        a.append_word(0);
    while (b.size() < a.size())
        b.append_word(0);
}

void Big_natural::append_word(std::uint32_t word)
{
    words_.push_back(word);
}

void Big_natural::append(const Big_natural& other)
{
    words_.append(other.words_); // appending itself throws Invalid_argument
}

void Big_natural::prepend_words(int k)
{
    if (k < 0)
        throw_out_of_range();
    if (k == 0)
        return;
    const int n = size();
    // Grow, move, then clear: the move needs the new room, and the low words still hold data until
    // it is done.
    words_.resize(n + k);
    std::memmove(words_.data() + k, words_.data(), std::size_t(n) * sizeof(std::uint32_t));
    std::memset(words_.data(), 0, std::size_t(k) * sizeof(std::uint32_t));
}

// Removing every word is allowed and leaves the number empty, where top() would index -1.
void Big_natural::remove_low_words(int k)
{
    if (k < 0 || k > size())
        throw_out_of_range();
    if (k == 0)
        return;
    const int n = size() - k;
    std::memmove(words_.data(), words_.data() + k, std::size_t(n) * sizeof(std::uint32_t));
    words_.resize(n);
}

void Big_natural::trim_top()
{
    int length = size();
    while (length > 1 && words_[length - 1] == 0)
        --length;
    words_.resize(length);
}

} // namespace Vexa_runtimecore::Geometry
