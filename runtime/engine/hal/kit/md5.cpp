/*
 * Computes an MD5 digest in one call. md5 feeds every whole 64-byte block of the input to
 * transform, then builds the padding in a local buffer and feeds that as one or two more blocks.
 * Four state words carry the result from block to block, so the blocks must go in order; nothing
 * is kept between calls.
 */
#include "hal/kit/md5.h"

#include <cstring>

namespace Vexa_runtimecore::Kit {

namespace {

// Per-step shift amounts and sine constants, RFC 1321 section 3.4.
constexpr std::uint32_t shifts[64] = { 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 5, 9, 14, 20, 5, 9,
    14, 20, 5, 9, 14, 20, 5, 9, 14, 20, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 6, 10, 15, 21, 6, 10,
    15, 21, 6, 10, 15, 21, 6, 10, 15, 21 };

constexpr std::uint32_t sines[64] = { 0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a,
    0xa8304613, 0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e,
    0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a, 0xfffa3942,
    0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa,
    0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244, 0x432aff97, 0xab9423a7,
    0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1, 0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1,
    0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391 };

// n must be 1 to 31, as a shift by 32 is undefined; the table holds 4 to 23.
std::uint32_t rotate_left(std::uint32_t x, std::uint32_t n) { return x << n | x >> (32 - n); }

void transform(std::uint32_t state[4], const std::uint8_t block[64])
{
    // Words are put together byte by byte, so neither the host's byte order nor the alignment of
    // the block matters. Bytes 01 02 03 04 give 0x04030201.
    std::uint32_t m[16];
    for (int i = 0; i < 16; ++i)
        m[i] = static_cast<std::uint32_t>(block[4 * i]) | static_cast<std::uint32_t>(block[4 * i + 1]) << 8
            | static_cast<std::uint32_t>(block[4 * i + 2]) << 16 | static_cast<std::uint32_t>(block[4 * i + 3]) << 24;
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (std::uint32_t i = 0; i < 64; ++i) {
        std::uint32_t f;
        std::uint32_t g;
        // Four rounds of 16 steps. In each round g visits every message word once, in a different
        // order: the second starts 1, 6, 11, 0.
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The old d is saved before the words move along. The new b still needs the old a and b,
        // so a is replaced last.
        const std::uint32_t next = d;
        d = c;
        c = b;
        b = b + rotate_left(a + f + sines[i] + m[g], shifts[i]);
        a = next;
    }
    // Adding to the old state, not replacing it, chains this block to those before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

std::array<std::uint8_t, 16> md5(const void* bytes, std::size_t length)
{
    std::uint32_t state[4] = { 0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476 };
    const auto* data = static_cast<const std::uint8_t*>(bytes);
    std::size_t whole = length - length % 64;
    for (std::size_t offset = 0; offset < whole; offset += 64)
        transform(state, data + offset);

    // The tail, the 0x80 marker, zeros, and the bit length, little-endian.
    std::uint8_t tail[128] = {};
    const std::size_t rest = length - whole;
    // Empty input may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (rest != 0)
        std::memcpy(tail, data + whole, rest);
    tail[rest] = 0x80;
    // The marker and the length take 9 bytes. A rest of 55 just fills one block; 56 needs a
    // second.
    const std::size_t tail_size = rest < 56 ? 64 : 128;
    // Widened before multiplying, so a 32-bit size_t does not lose the top bits.
    const std::uint64_t bits = static_cast<std::uint64_t>(length) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tail_size - 8 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    transform(state, tail);
    if (tail_size == 128)
        transform(state, tail + 64);

    std::array<std::uint8_t, 16> digest {};
    // The words are written low byte first: digest byte 5 is bits 8 to 15 of state[1].
    for (int i = 0; i < 16; ++i)
        digest[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(state[i / 4] >> (8 * (i % 4)));
    return digest;
}

} // namespace Vexa_runtimecore::Kit
