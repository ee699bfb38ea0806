/*
 * Checks Utility's file, JSON and XML helpers by what they return and by what they log. The
 * fixture gives each test its own temporary folder with a four-byte file in it. Tests that expect
 * messages, or silence, hold a LogCapture and clear it between steps, so that one step's output is
 * not counted for the next.
 */
#include "support/Utility.h"
#include "LogCapture.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class UtilityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(Utility::writeFile(path(), QByteArrayLiteral("abcd")));
    }
    QString path() const { return m_dir.filePath(QStringLiteral("four.bin")); }

    QTemporaryDir m_dir;
};

TEST_F(UtilityTest, ReadFileGivesWhatWasAskedOrNothing)
{
    struct Case
    {
        int size;
        QByteArray expected;
        bool logsError;
    };
    // Size -1 asks for the whole file. Size 10 exceeds the four bytes there, and the result is
    // then empty with a logged error, not the shorter "abcd".
    const Case cases[] = {
        { -1, QByteArrayLiteral("abcd"), false },
        { 2, QByteArrayLiteral("ab"), false },
        { 4, QByteArrayLiteral("abcd"), false },
        { 10, QByteArray(), true },
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Utility::readFile(path(), c.size), c.expected) << c.size;
        EXPECT_EQ(log.contains(QStringLiteral("Error reading:")), c.logsError) << c.size;
    }
}

TEST_F(UtilityTest, MissingFileReadsEmptySilently)
{
    LogCapture log;
    EXPECT_TRUE(Utility::readFile(m_dir.filePath(QStringLiteral("missing")), -1).isEmpty());
    EXPECT_TRUE(Utility::readJsonFile(m_dir.filePath(QStringLiteral("missing.json"))).isEmpty());
    EXPECT_TRUE(log.entries().isEmpty()) << qPrintable(log.text());
}

TEST_F(UtilityTest, JsonThatIsNoObjectGivesEmptyWithItsDiagnostics)
{
    LogCapture log;
    EXPECT_TRUE(Utility::parseJson(QByteArrayLiteral("[1,2]")).isEmpty());
    // An array is valid JSON, so the parser's own code is 0 (no error) even though the result is
    // empty.
    EXPECT_TRUE(log.contains(QStringLiteral("Error 0 Offset"))) << qPrintable(log.text());
    log.clear();
    EXPECT_TRUE(Utility::parseJsonObject(QByteArrayLiteral("{\"a\":")).isEmpty());
    EXPECT_TRUE(log.contains(QStringLiteral("Error"))) << qPrintable(log.text());
    log.clear();
    // Empty input counts as no data, not as broken JSON: nothing is logged.
    EXPECT_TRUE(Utility::parseJson(QByteArray()).isEmpty());
    EXPECT_TRUE(log.entries().isEmpty()) << qPrintable(log.text());
}

TEST_F(UtilityTest, XmlFailureIsANullDocumentWithPosition)
{
    LogCapture log;
    // Unlike the JSON helpers, the XML one does log a message for empty input.
    EXPECT_TRUE(Utility::parseXml(QByteArray()).isNull());
    EXPECT_TRUE(log.contains(QStringLiteral("Line:"))) << qPrintable(log.text());
    EXPECT_FALSE(Utility::parseXml(QByteArrayLiteral("<a><b>x</b></a>")).isNull());
}

TEST_F(UtilityTest, JsonFileRoundTrip)
{
    const QString file = m_dir.filePath(QStringLiteral("state.json"));
    const QJsonObject object { { QStringLiteral("name"), QStringLiteral("Topo") }, { QStringLiteral("id"), 7 } };
    ASSERT_TRUE(Utility::writeJsonFile(file, object));
    EXPECT_EQ(Utility::readJsonObjectFile(file), object);
    EXPECT_EQ(Utility::readJsonFile(file).value(QStringLiteral("id")).toInt(), 7);
    // Parent folders that do not exist are not created; the write reports false.
    EXPECT_FALSE(Utility::writeFile(m_dir.filePath(QStringLiteral("no/such/folder/x")), "x"));
}
