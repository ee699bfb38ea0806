/*
 * Checks JsonFile's round trip and its results for paths that cannot be used.
 */
#include "files/JsonFile.h"

#include "base/JsonUtility.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

TEST(JsonFile, WritesIndentedJsonAndReadsItBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.json"));
    const QVariantMap map { { QStringLiteral("name"), QStringLiteral("é") }, { QStringLiteral("n"), 2 } };
    ASSERT_TRUE(JsonFile::write(path, map));
    // The expected map passes through JSON as well, because a number may return with another
    // variant type than the int stored here.
    EXPECT_EQ(JsonFile::read(path), JsonUtility::toVariantMap(JsonUtility::toJsonData(map)));

    EXPECT_FALSE(JsonFile::write(dir.filePath(QStringLiteral("missing/a.json")), map));
    EXPECT_EQ(JsonFile::read(dir.filePath(QStringLiteral("none.json"))), QVariantMap());
}

} // namespace
