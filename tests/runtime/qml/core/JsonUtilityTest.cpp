// The runtime's JSON copy: empty text, the "null" rule, non-objects logged
// with the parser's error, compact writing.

#include "LogCapture.h"
#include "core/QmlJsonUtility.h"

#include <gtest/gtest.h>

namespace JsonUtilityTest {

TEST(QmlJsonUtility, readsObjectsAndKeepsNullsForScripts)
{
    EXPECT_TRUE(QmlJsonUtility::toVariantMap(QString()).isEmpty());

    const QVariantMap map = QmlJsonUtility::toVariantMap(QStringLiteral(R"({"a":null,"b":{"c":null},"d":"x"})"));
    // A JSON null becomes a valid variant holding nullptr, which a script sees as null. An invalid
    // variant would reach it as undefined, like a key that is not there.
    EXPECT_EQ(map.value("a").userType(), int(QMetaType::Nullptr));
    EXPECT_TRUE(map.value("a").isValid());
    EXPECT_EQ(map.value("d").toString(), QStringLiteral("x"));
    // The rule holds at depth as well: the inner key is kept with its null and not dropped.
    EXPECT_EQ(map.value("b").toMap().size(), 1);
    EXPECT_EQ(map.value("b").toMap().value("c").userType(), int(QMetaType::Nullptr));
}

TEST(QmlJsonUtility, logsTextThatIsNoObject)
{
    struct Case
    {
        const char* text;
        const char* reason;
    };
    // The array is well-formed JSON and gets a reason of its own. The other three fail in the
    // parser: a text cut off after the colon, NULL in capitals, which is no JSON literal, and a
    // bare string.
    for (const Case& c : { Case { "[1, 2]", "not a JSON object" }, Case { "{\"a\": ", "Offset" },
             Case { "NULL", "Error" }, Case { "\"text\"", "illegal value" } }) {
        LogCapture log;
        EXPECT_TRUE(QmlJsonUtility::toVariantMap(QLatin1String(c.text)).isEmpty()) << c.text;
        // Fatal, because first() below needs an entry.
        ASSERT_EQ(log.entries().size(), 1) << c.text;
        EXPECT_EQ(log.entries().first().category, QStringLiteral("Terrix.Runtime.Utility"));
        EXPECT_TRUE(log.entries().first().text.contains(QLatin1String("Error")));
        EXPECT_TRUE(log.entries().first().text.contains(QLatin1String("Offset")));
        EXPECT_TRUE(log.entries().first().text.contains(QLatin1String(c.reason))) << log.text().toStdString();
    }
}

TEST(QmlJsonUtility, writesCompactText)
{
    // The order of the output is certain because a QVariantMap is sorted by key.
    EXPECT_EQ(QmlJsonUtility::toJsonString({ { "a", 1 }, { "b", QVariantList { "x", true } } }),
        QStringLiteral(R"({"a":1,"b":["x",true]})"));
    EXPECT_EQ(QmlJsonUtility::toJsonString({}), QStringLiteral("{}"));
}

} // namespace JsonUtilityTest
