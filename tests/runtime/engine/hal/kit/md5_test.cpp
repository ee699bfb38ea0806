/*
 * Hashes whole strings with md5 and compares the 16 bytes, written as lower case hex, with known
 * digests. One test covers the published suite, the other the lengths at which the padding changes
 * shape.
 */
#include "hal/kit/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace md5_test {

std::string hex(const std::array<std::uint8_t, 16>& digest)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t b : digest) {
        // High half first, so a byte of 0x0c is written as "0c" and keeps its leading zero.
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

TEST(Md5, gives_the_digests_of_the_rfc_test_suite)
{
    const std::pair<std::string, const char*> suite[] = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "a", "0cc175b9c0f1b6a831c399e269772661" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f" },
        { "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
            "57edf4a22be3c955ac49da2e2107b67a" },
    };
    for (const auto& [text, digest] : suite)
        EXPECT_EQ(hex(Vexa_runtimecore::Kit::md5(text.data(), text.size())), digest) << '"' << text << '"';
}

// Padding takes a marker byte and 8 length bytes. 55 + 1 + 8 fills one block of 64 exactly, while
// 56 bytes would need 65 and spill over.
TEST(Md5, tails_around_the_block_boundary)
{
    // 55, 56 and 64 bytes put the length in the first block, a second one,
    // and a block of padding of its own.
    EXPECT_EQ(hex(Vexa_runtimecore::Kit::md5(std::string(55, 'a').data(), 55)), "ef1772b6dff9a122358552954ad0df65");
    EXPECT_EQ(hex(Vexa_runtimecore::Kit::md5(std::string(56, 'a').data(), 56)), "3b0c8ac703f828b04c6c197006d17218");
    EXPECT_EQ(hex(Vexa_runtimecore::Kit::md5(std::string(64, 'a').data(), 64)), "014842d480b571495a4a0363793f7367");
}

} // namespace md5_test
