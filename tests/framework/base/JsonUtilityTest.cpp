#include "base/JsonUtility.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QJSEngine>

namespace {

bool isScriptNull(const QVariant& value)
{
    return value.userType() == QMetaType::Nullptr;
}

TEST(JsonUtility, EmptyInputGivesEmptyMapSilently)
{
    LogCapture log;
    EXPECT_EQ(JsonUtility::toVariantMap(QByteArray()), QVariantMap());
    EXPECT_EQ(JsonUtility::toVariant(QByteArray()).toMap(), QVariantMap());
    EXPECT_EQ(JsonUtility::textToVariantMap(QString()), QVariantMap());
    EXPECT_TRUE(log.entries().isEmpty());
}

TEST(JsonUtility, TextToVariantMapKeepsNullsOnlyWhenTextMentionsNull)
{
    const QVariantMap withNull
        = JsonUtility::textToVariantMap(QStringLiteral(R"({"a":null,"b":[1,null,{"c":NULL_}]})")
                                            .replace(QStringLiteral("NULL_"), QStringLiteral("null")));
    EXPECT_TRUE(isScriptNull(withNull.value(QStringLiteral("a"))));
    const QVariantList list = withNull.value(QStringLiteral("b")).toList();
    ASSERT_EQ(list.size(), 3);
    EXPECT_TRUE(isScriptNull(list.at(1)));
    EXPECT_TRUE(isScriptNull(list.at(2).toMap().value(QStringLiteral("c"))));

    // The word in any letter case switches the walk on; it does not change values.
    const QVariantMap upper = JsonUtility::textToVariantMap(QStringLiteral(R"({"a":"NULL","b":1})"));
    EXPECT_EQ(upper.value(QStringLiteral("a")).toString(), QStringLiteral("NULL"));
    EXPECT_EQ(upper.value(QStringLiteral("b")).toDouble(), 1.0);

    // A script sees the kept null as null, not undefined.
    QJSEngine engine;
    const QJSValue object = engine.toScriptValue(withNull);
    EXPECT_TRUE(object.property(QStringLiteral("a")).isNull());
}

TEST(JsonUtility, ToVariantMapRefusesArrays)
{
    LogCapture log;
    EXPECT_EQ(JsonUtility::textToVariantMap(QStringLiteral("[1,2]")), QVariantMap());
    ASSERT_EQ(log.entries().size(), 1);
    EXPECT_EQ(log.entries().first().category, QStringLiteral("Terrix.Runtime.Utility"));
    EXPECT_TRUE(log.contains(QStringLiteral("Error")));
}

TEST(JsonUtility, ToVariantGivesListsAndMaps)
{
    EXPECT_EQ(JsonUtility::toVariant("[1,2]").toList().size(), 2);
    EXPECT_EQ(
        JsonUtility::toVariant(R"({"x":"y"})").toMap().value(QStringLiteral("x")).toString(), QStringLiteral("y"));
    const QVariantList kept = JsonUtility::toVariant("[null]", true).toList();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(isScriptNull(kept.first()));
}

// The two error layouts: toVariant names the error, the offset and a summary
// of the payload; toVariantMap names the error, the offset and the text.
TEST(JsonUtility, ErrorMessageLayouts)
{
    LogCapture log;
    JsonUtility::toVariant(R"({"a":)");
    ASSERT_EQ(log.entries().size(), 1);
    const QString variantLine = log.entries().first().text;
    EXPECT_TRUE(variantLine.startsWith(QStringLiteral("static QVariant JsonUtility::toVariant(")));
    EXPECT_TRUE(variantLine.contains(QStringLiteral(" Error: ")));
    EXPECT_TRUE(variantLine.contains(QStringLiteral(" Offset: 5 json: ")));

    log.clear();
    JsonUtility::toVariantMap(R"({"a":)");
    ASSERT_EQ(log.entries().size(), 1);
    const QString mapLine = log.entries().first().text;
    EXPECT_TRUE(mapLine.startsWith(QStringLiteral("static QVariantMap JsonUtility::toVariantMap(")));
    EXPECT_TRUE(mapLine.contains(QStringLiteral(" Error ")));
    EXPECT_TRUE(mapLine.contains(QStringLiteral(" Offset 5 ")));
}

// Replies carry tokens and personal data: a failed parse logs the length and a
// short prefix, never the payload.
TEST(JsonUtility, ParseErrorDoesNotLogThePayload)
{
    const QByteArray secret = "secret-token-value-0123456789abcdef";
    const QByteArray payload = R"({"user":"someone","token":")" + secret + R"(",)";
    LogCapture log;
    JsonUtility::toVariant(payload);
    EXPECT_FALSE(log.contains(QString::fromLatin1(secret)));
    EXPECT_TRUE(log.contains(QStringLiteral("%1 bytes").arg(payload.size())));
}

TEST(JsonUtility, WritesIndentedJson)
{
    const QVariantMap map { { QStringLiteral("name"), QStringLiteral("é") }, { QStringLiteral("n"), 2 } };
    EXPECT_TRUE(JsonUtility::toJsonString(map).contains(QStringLiteral("\n    \"n\": 2")));
    EXPECT_EQ(JsonUtility::toVariantMap(JsonUtility::toJsonData(map)), map);
}

} // namespace
