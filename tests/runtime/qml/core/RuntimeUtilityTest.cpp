// The shared conversions: ids and their decimal text, colours and script
// values, string maps, and the object dump.

#include "LogCapture.h"
#include "core/QmlRuntimeUtility.h"

#include <gtest/gtest.h>

#include <QObject>

#include <limits>

namespace RuntimeUtilityTest {

using namespace QmlRuntimeUtility;

TEST(QmlRuntimeUtility, readsIdsFromDecimalText)
{
    struct Case
    {
        const char* text;
        qint64 id;
    };
    for (const Case& c : { Case { "x", 0 }, Case { "-5", -5 }, Case { "9223372036854775807", 9223372036854775807LL },
             Case { "-9223372036854775808", std::numeric_limits<qint64>::min() }, Case { "9223372036854775808", 0 },
             Case { "", 0 }, Case { "12abc", 0 }, Case { "0x10", 0 } })
        EXPECT_EQ(idFromString(QLatin1String(c.text)), c.id) << c.text;

    const QList<qint64> ids { 3, -1, 9223372036854775807LL };
    EXPECT_EQ(idsToStringList(ids), QStringList({ "3", "-1", "9223372036854775807" }));
    EXPECT_EQ(idsFromStringList(idsToStringList(ids)), ids);
    EXPECT_EQ(idsFromStringList({ "2", "no", "1" }), QList<qint64>({ 2, 0, 1 }));
}

TEST(QmlRuntimeUtility, convertsColoursFromScriptValues)
{
    struct Case
    {
        QVariant value;
        QColor color;
    };
    const QList<Case> cases {
        { QVariantList { 10, 20 }, QColor(10, 20, 0, 255) },
        { QVariantList { 1, 2, 3, 4, 5 }, QColor(1, 2, 3, 4) },
        { QVariantList {}, QColor(0, 0, 0, 255) },
        { QStringLiteral("red"), QColor(255, 0, 0, 255) },
        { QStringLiteral("#80ff0000"), QColor(255, 0, 0, 128) },
        { QStringLiteral("#00ff00"), QColor(0, 255, 0) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(colorFromVariant(c.value), c.color) << c.value.toString().toStdString();
    EXPECT_FALSE(colorFromVariant(QStringLiteral("no colour")).isValid());
    EXPECT_EQ(colorToVariant(QColor(1, 2, 3, 4)), QVariantList({ 1, 2, 3, 4 }));
}

TEST(QmlRuntimeUtility, convertsStringMapsAndNullifiesInvalidValues)
{
    const QMap<QString, QString> texts = toStringMap({ { "a", 1 }, { "b", true }, { "c", "x" } });
    EXPECT_EQ(texts, (QMap<QString, QString> { { "a", "1" }, { "b", "true" }, { "c", "x" } }));
    EXPECT_EQ(fromStringMap(texts).value("a").userType(), int(QMetaType::QString));

    QVariantMap map { { "gone", QVariant() }, { "kept", 1 } };
    nullifyInvalidValues(map);
    EXPECT_EQ(map.value("gone").userType(), int(QMetaType::Nullptr));
    EXPECT_EQ(map.value("kept").toInt(), 1);
}

TEST(QmlRuntimeUtility, dumpsAnObjectLineByLine)
{
    LogCapture log;
    dumpObject(QStringLiteral("Label "), nullptr);
    ASSERT_EQ(log.entries().size(), 1);
    EXPECT_EQ(log.entries().first().text, QStringLiteral("Label NULL object"));

    QObject parent;
    parent.setObjectName(QStringLiteral("parentName"));
    QObject child(&parent);
    child.setObjectName(QStringLiteral("childName"));
    child.setProperty("password", QStringLiteral("hidden"));
    child.setProperty("colour", QStringLiteral("blue"));
    log.clear();
    dumpObject(QStringLiteral("L"), &child);
    QStringList lines;
    for (const LogCapture::Entry& entry : log.entries())
        lines << entry.text;
    EXPECT_EQ(lines,
        QStringList({ "L objectName: childName className: QObject",
            "L parent->objectName: parentName parent->className: QObject", "Properties: QObject",
            "  objectName=QVariant(QString, childName)", "Dynamic properties: childName QObject",
            "  password=QVariant(QString, ***)", "  colour=QVariant(QString, blue)" }));

    log.clear();
    dumpObject(QStringLiteral("L"), &parent);
    EXPECT_TRUE(log.contains(QStringLiteral("L NULL parent object")));
    EXPECT_FALSE(log.contains(QStringLiteral("parent->")));
    EXPECT_FALSE(log.contains(QStringLiteral("Dynamic properties:")));
}

} // namespace RuntimeUtilityTest
