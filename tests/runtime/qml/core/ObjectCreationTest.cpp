// Object creation by type name: the document, the literals of every kind of
// value, ownership, failures with their critical lines, masked secrets, and
// the property map and dump of any object.

#include "LogCapture.h"
#include "core/QmlUtility.h"

#include <gtest/gtest.h>

#include <QJSValue>
#include <QQmlEngine>
#include <QUrl>

#include <cmath>
#include <limits>
#include <memory>

namespace ObjectCreationTest {

const QStringList kImports = { QStringLiteral("QtQuick 2.2") };

TEST(QmlUtilityDocument, isWrittenLineByLineWithCrLf)
{
    EXPECT_EQ(QmlUtility::document({ QStringLiteral("QtQuick 2.2"), QStringLiteral("Terrix.Velkit.Runtime 1.0") },
                  QStringLiteral("Point"), { { "x", 1 }, { "y", 2 } }),
        QStringLiteral(
            "\r\nimport QtQuick 2.2\r\nimport Terrix.Velkit.Runtime 1.0\r\n\r\nPoint {\r\n  x: 1\r\n  y: 2\r\n}\r\n"));
    EXPECT_EQ(QmlUtility::document({}, QStringLiteral("Item"), {}), QStringLiteral("\r\n\r\nItem {\r\n}\r\n"));
}

TEST(QmlUtilityLiteral, writesEveryKindOfValue)
{
    struct Case
    {
        QVariant value;
        QString literal;
    };
    const QList<Case> cases {
        { QVariant(), "undefined" },
        { QVariant(QString()), "\"\"" },
        { QVariant(QByteArray()), "null" },
        { QVariant::fromValue(nullptr), "null" },
        { QVariant::fromValue(static_cast<void*>(nullptr)), "null" },
        { true, "true" },
        { -5, "-5" },
        { 7u, "7" },
        { std::numeric_limits<qint64>::max(), "9223372036854775807" },
        { std::numeric_limits<quint64>::max(), "18446744073709551615" },
        { 0.1, "0.1" },
        { 1e300, "1e+300" },
        { std::nan(""), "NaN" },
        { HUGE_VAL, "Infinity" },
        { -HUGE_VAL, "-Infinity" },
        { QVariantMap { { "a", 1 }, { "b", "x" } }, R"(({"a":1,"b":"x"}))" },
        { QVariantMap { { "s", QStringLiteral("a\u2028b") } }, R"(({"s":"a\u2028b"}))" },
        { QStringList { "a", "b" }, R"(["a", "b"])" },
        { QVariantList { 1, QVariantList { "x" }, QVariant() }, R"([1, ["x"], undefined])" },
        { QStringLiteral("a\"b\\c"), R"("a\"b\\c")" },
        { QStringLiteral("l\nc\rt\t\x01\x7f"), R"("l\nc\rt\t\u0001\u007f")" },
        { QStringLiteral("p\u2028q\u2029"), R"("p\u2028q\u2029")" },
        { QUrl(QStringLiteral("http://h/\"")), R"("http://h/%22")" },
        { QVariant::fromValue<QObject*>(new QObject), "<QObject>" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(QmlUtility::qmlLiteral(c.value), c.literal) << c.literal.toStdString();
    delete cases.last().value.value<QObject*>();
}

TEST(QmlUtilityCreation, makesAnyTypeInScopeWithItsValues)
{
    QQmlEngine engine;
    const QString awkward = QStringLiteral("q\"b\\s\nl\r\tc\x02 \u2028\u2029 }\nItem {");
    QObject* text = QmlUtility::createObject(
        &engine, kImports, QStringLiteral("Text"), QVariantMap { { "text", awkward } }, nullptr);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->property("text").toString(), awkward);
    EXPECT_EQ(QQmlEngine::objectOwnership(text), QQmlEngine::JavaScriptOwnership);
    delete text;
    for (const QVariant& value : { QVariant(std::nan("")), QVariant(HUGE_VAL), QVariant(-HUGE_VAL),
             QVariant(QVariantList { QVariantList { 1, QVariantList { "deep" } }, QVariantMap { { "k", "v" } } }) }) {
        std::unique_ptr<QObject> binding(QmlUtility::createObject(
            &engine, kImports, QStringLiteral("Binding"), QVariantMap { { "value", value } }, nullptr));
        ASSERT_TRUE(binding) << value.toString().toStdString();
        QVariant made = binding->property("value");
        if (made.userType() == qMetaTypeId<QJSValue>())
            made = made.value<QJSValue>().toVariant();
        if (value.userType() == QMetaType::Double && std::isnan(value.toDouble()))
            EXPECT_TRUE(std::isnan(made.toDouble()));
        else if (value.userType() == QMetaType::Double)
            EXPECT_EQ(made.toDouble(), value.toDouble());
        else
            EXPECT_EQ(made, value);
    }

    auto parent = std::make_unique<QObject>();
    QPointer<QObject> child
        = QmlUtility::createObject(&engine, kImports, QStringLiteral("Item"), QVariantMap { { "x", 3 } }, parent.get());
    ASSERT_TRUE(child);
    EXPECT_EQ(child->parent(), parent.get());
    EXPECT_EQ(child->property("x").toInt(), 3);
    parent.reset();
    EXPECT_FALSE(child);

    // Properties that are no map count as none.
    std::unique_ptr<QObject> plain(
        QmlUtility::createObject(&engine, kImports, QStringLiteral("Item"), QStringLiteral("x: 1"), nullptr));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->property("x").toInt(), 0);
}

TEST(QmlUtilityCreation, refusesWhatCannotBeCompiled)
{
    QQmlEngine engine;
    struct Case
    {
        QStringList imports;
        QString type;
        QVariantMap properties;
        bool compiled;
    };
    const QList<Case> cases {
        { {}, "Item", {}, true },
        { kImports, "NoSuchType", {}, true },
        { kImports, "Item", { { "noSuchProperty", 1 } }, true },
        { kImports, "Item", { { "x", "text" } }, true },
        { kImports, "Item", { { "data", QVariant::fromValue<QObject*>(&engine) } }, true },
        { kImports, "Item { } Item", {}, false },
        { kImports, "", {}, false },
        { kImports, "Item", { { "1x", 1 } }, false },
        { kImports, "Item", { { "x: 1; y", 1 } }, false },
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(QmlUtility::createObject(&engine, c.imports, c.type, c.properties, nullptr), nullptr)
            << c.type.toStdString();
        EXPECT_EQ(log.contains(QStringLiteral("Desc:")), c.compiled) << log.text().toStdString();
        if (c.compiled) {
            EXPECT_TRUE(log.contains(QStringLiteral("Col:")));
            EXPECT_TRUE(log.contains(QStringLiteral("Line:")));
        }
    }
    LogCapture log;
    EXPECT_EQ(QmlUtility::createObject(nullptr, kImports, QStringLiteral("Item"), {}, nullptr), nullptr);
    EXPECT_TRUE(log.contains(QStringLiteral("Null QML engine")));
}

TEST(QmlUtilityCreation, keepsSecretValuesOutOfTheLog)
{
    QQmlEngine engine;
    LogCapture log;
    EXPECT_EQ(QmlUtility::createObject(&engine, kImports, QStringLiteral("Item"),
                  QVariantMap { { "userPassword", "hunter2" }, { "AccessToken", "abc123" }, { "x", 1 } }, nullptr),
        nullptr);
    const QString text = log.text();
    EXPECT_FALSE(text.contains(QLatin1String("hunter2")));
    EXPECT_FALSE(text.contains(QLatin1String("abc123")));
    EXPECT_TRUE(text.contains(QLatin1String("***")));
    EXPECT_TRUE(text.contains(QLatin1String("Desc:")));
}

TEST(QmlUtilityProperties, includesReadOnlyPropertiesWithValues)
{
    QQmlEngine engine;
    std::unique_ptr<QObject> item(QmlUtility::createObject(&engine, kImports, QStringLiteral("Item"), {}, nullptr));
    ASSERT_TRUE(item);
    QVariantMap map = QmlUtility::propertiesMap(item.get());
    EXPECT_FALSE(map.contains("objectName"));
    EXPECT_FALSE(map.contains("parent"));
    // Read-only, and a null rectangle left out.
    EXPECT_EQ(map.value("activeFocus"), QVariant(false));
    EXPECT_FALSE(map.contains("childrenRect"));
    item->setObjectName(QStringLiteral("named"));
    map = QmlUtility::propertiesMap(item.get());
    EXPECT_EQ(map.value("objectName").toString(), QStringLiteral("named"));
    // Enumerations as their key texts.
    EXPECT_EQ(map.value("transformOrigin").toString(), QStringLiteral("Center"));
}

TEST(QmlUtilityDump, describesTheObjectAndItsOwnership)
{
    QQmlEngine engine;
    std::unique_ptr<QObject> item(QmlUtility::createObject(&engine, kImports, QStringLiteral("Item"), {}, nullptr));
    ASSERT_TRUE(item);
    item->setProperty("apiToken", QStringLiteral("s3cr3t"));
    LogCapture log;
    QmlUtility::dump(item.get());
    const QString text = log.text();
    EXPECT_TRUE(text.contains(QLatin1String("QmlContext:name"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("QmlEngine::JavaScript ownership")));
    EXPECT_TRUE(text.contains(QLatin1String("QmlUtility NULL parent object")));
    EXPECT_TRUE(text.contains(QLatin1String("Dynamic properties:")));
    EXPECT_TRUE(text.contains(QLatin1String("  apiToken=QVariant(QString, ***)")));
    EXPECT_FALSE(text.contains(QLatin1String("s3cr3t")));

    QObject plain;
    log.clear();
    QmlUtility::dump(&plain);
    EXPECT_TRUE(log.contains(QStringLiteral("No QML engine object context")));
    EXPECT_TRUE(log.contains(QStringLiteral("QmlEngine::C++ ownership")));
}

} // namespace ObjectCreationTest
