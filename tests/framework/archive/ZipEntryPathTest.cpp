#include "archive/ZipEntryPath.h"

#include <gtest/gtest.h>

namespace {

struct NameCase
{
    const char* name;
    const char* cleaned;
    bool safe;
};

class ZipEntryPathTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(ZipEntryPathTest, CleansAndJudgesNames)
{
    const NameCase& c = GetParam();
    const QString cleaned = ZipEntryPath::cleanedName(QString::fromUtf8(c.name));
    EXPECT_EQ(cleaned, QString::fromUtf8(c.cleaned));
    EXPECT_EQ(ZipEntryPath::isSafeRelative(cleaned), c.safe);
}

INSTANTIATE_TEST_SUITE_P(Names, ZipEntryPathTest,
    ::testing::Values(NameCase { "a.txt", "a.txt", true }, NameCase { "a/./b//c.txt", "a/b/c.txt", true },
        NameCase { "folder/", "folder", true }, NameCase { "a\\b.txt", "a/b.txt", true },
        NameCase { "a/../b.txt", "b.txt", true }, NameCase { "./", "", true }, NameCase { "..", "..", false },
        NameCase { "../a", "../a", false }, NameCase { "a/../../b", "../b", false },
        NameCase { "..\\a", "../a", false }, NameCase { "/etc/passwd", "/etc/passwd", false },
        NameCase { "\\\\server\\share", "/server/share", false }, NameCase { "C:/a", "C:/a", false },
        NameCase { "d:a", "d:a", false }, NameCase { "..a/b", "..a/b", true }, NameCase { "a:b", "a:b", false },
        NameCase { "ab:c", "ab:c", true }));

} // namespace
