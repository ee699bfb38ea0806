#include "apps/ItemNames.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemNamesTest, ItemIds)
{
    EXPECT_TRUE(ItemNames::isValidItemId("0123456789abcdefABCDEF0123456789"));
    for (const char* id : { "", "../x", "a/b", "a b", "a.b", "a-b", "é1" })
        EXPECT_FALSE(ItemNames::isValidItemId(QString::fromUtf8(id))) << id;
    EXPECT_FALSE(ItemNames::isValidItemId(QString(200, QLatin1Char('a'))));
}

TEST(ItemNamesTest, FileNames)
{
    for (const char* name : { "thumbnail.png", "a b.zip", "ümlaut.txt", ".hidden" })
        EXPECT_TRUE(ItemNames::isSafeFileName(QString::fromUtf8(name))) << name;
    for (const char* name : { "", ".", "..", "../x", "a/b", "a\\b", "x..y", ":/res", "tab\tname" })
        EXPECT_FALSE(ItemNames::isSafeFileName(QString::fromUtf8(name))) << name;
}

TEST(ItemNamesTest, ChildPathStaysInsideTheFolder)
{
    EXPECT_EQ(ItemNames::childPath("/data/item", "file.zip"), "/data/item/file.zip");
    EXPECT_EQ(ItemNames::childPath("/data/item", "../../etc/passwd"), "");
    EXPECT_EQ(ItemNames::childPath("/data/item", "/etc/passwd"), "");
}

} // namespace
