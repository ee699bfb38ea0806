// The XML data tree read when memory runs short and when the text is
// refused: whichever allocation fails, and whatever the text, the read gives
// a whole tree or null and holds nothing once the tree is freed.

#include "failing_malloc.h"

#include "projection/core/xml/pe_xd.h"

#include <gtest/gtest.h>

#include <string>

namespace pe_xd_memory_test {

// One read with the n-th allocation failing; true when it was reached.
bool read_failing(const std::string& text, long n)
{
    char message[256];
    failing_malloc::arm(n);
    pe_xd* root = pe_xd_from_str(text.c_str(), message);
    if (root == nullptr) {
        EXPECT_NE(message[0], '\0');
    }
    pe_xd_free(root);
    return failing_malloc::disarm();
}

TEST(Pe_xd_memory, refused_and_short_reads_hold_nothing)
{
    const std::string pad(1100, ' ');
    const std::string texts[] = {
        "<A><A><B/></A><C x=\"1\">",
        "<A><B y=\"2\">text",
        "<A>t<B x=\"1\"/></A>",
        "<A><A><B/></A>" + pad + "<C/></A>",
        "<A><" + std::string(64, 'N') + "/></A>",
        "<A><B/></A>junk",
    };
    for (const std::string& text : texts) {
        for (long n = 1;; ++n) {
            const bool reached = read_failing(text, n);
            EXPECT_EQ(failing_malloc::live(), 0) << text.substr(0, 40) << ": allocation " << n << " failed";
            if (!reached)
                break;
        }
    }
}

} // namespace pe_xd_memory_test
