#include "core/json_to_variant.h"
#include "core/variant_to_json.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <limits>

using namespace VexaRuntimeQt;

namespace JsonReadingTest {

QString nested(const QString& open, const QString& inner, const QString& close, int depth)
{
    return open.repeated(depth) + inner + close.repeated(depth);
}

TEST(JsonToVariantMap, DocumentsThatAreNoObjectLeaveTheMapAlone)
{
    const struct
    {
        const char* json;
        bool read;
    } cases[] = {
        { "{}", true },
        { "", false },
        { "   ", false },
        { "[]", false },
        { "[{\"a\":1}]", false },
        { "null", false },
        { "\"x\"", false },
        { "12", false },
        { "}", false },
    };
    for (const auto& c : cases) {
        QVariantMap map { { QStringLiteral("kept"), 1 } };
        EXPECT_EQ(json_to_variant_map(map, QString::fromUtf8(c.json)), c.read) << c.json;
        EXPECT_EQ(map, (QVariantMap { { QStringLiteral("kept"), 1 } })) << c.json;
    }
}

TEST(JsonToVariantMap, ValuesTakeTheirQtTypes)
{
    QVariantMap map;
    ASSERT_TRUE(json_to_variant_map(map,
        QStringLiteral(
            R"({"int":2147483647,"negative":-2147483648,"long":2147483648,"big":-9223372036854775808,)"
            R"("huge":123456789012345678901234567890,"overflow":-1e400,"fraction":1.5,"exponent":1e3,"text":"12",)"
            R"("yes":true,"no":false,"none":null,"object":{"a":[1,null,"b"]},"list":[null]})")));
    const struct
    {
        const char* key;
        int type;
    } types[] = {
        { "int", QMetaType::Int },
        { "negative", QMetaType::Int },
        { "long", QMetaType::LongLong },
        { "big", QMetaType::LongLong },
        { "huge", QMetaType::Double },
        { "overflow", QMetaType::Double },
        { "fraction", QMetaType::Double },
        { "exponent", QMetaType::Double },
        { "text", QMetaType::QString },
        { "yes", QMetaType::Bool },
        { "no", QMetaType::Bool },
        { "object", QMetaType::QVariantMap },
        { "list", QMetaType::QVariantList },
    };
    for (const auto& t : types)
        EXPECT_EQ(map.value(QLatin1String(t.key)).userType(), t.type) << t.key;
    EXPECT_EQ(map.value("int").toInt(), 2147483647);
    EXPECT_EQ(map.value("long").toLongLong(), 2147483648LL);
    EXPECT_EQ(map.value("big").toLongLong(), std::numeric_limits<qint64>::min());
    EXPECT_DOUBLE_EQ(map.value("huge").toDouble(), 1.2345678901234568e29);
    EXPECT_EQ(map.value("overflow").toDouble(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(map.value("exponent").toDouble(), 1000.0);
    EXPECT_EQ(map.value("text").toString(), QStringLiteral("12"));
    // A null member is there, as an invalid variant; a null element is dropped.
    ASSERT_TRUE(map.contains("none"));
    EXPECT_FALSE(map.value("none").isValid());
    EXPECT_EQ(map.value("object").toMap().value("a").toList(), (QVariantList { 1, QStringLiteral("b") }));
    EXPECT_TRUE(map.value("list").toList().isEmpty());
}

TEST(JsonToVariantMap, ReadsMemberByMember)
{
    // Text after the object is never read.
    QVariantMap map;
    EXPECT_TRUE(json_to_variant_map(map, QStringLiteral(R"({"a":1} trailing {"b":)")));
    EXPECT_EQ(map, (QVariantMap { { "a", 1 } }));

    // A syntax error keeps the members before it, and loses the one it is in.
    map = QVariantMap { { "old", true } };
    EXPECT_FALSE(json_to_variant_map(map, QStringLiteral(R"({"a":1,"b":{"c":2,"d":},"e":3})")));
    EXPECT_EQ(map, (QVariantMap { { "old", true }, { "a", 1 } }));

    // The last of a repeated key counts; entries already there stay.
    map = QVariantMap { { "old", true }, { "a", QStringLiteral("before") } };
    EXPECT_TRUE(json_to_variant_map(map, QStringLiteral(R"({"a":1,"b":2,"a":{"x":3}})")));
    EXPECT_EQ(map, (QVariantMap { { "old", true }, { "a", QVariantMap { { "x", 3 } } }, { "b", 2 } }));
}

TEST(JsonToVariantMap, DecodesEscapesNulsAndReplacedUtf8)
{
    QVariantMap map;
    ASSERT_TRUE(json_to_variant_map(
        map, QStringLiteral(R"({"esc\"aped":"a\"b\\c\/d\n\t\u00e9\ud83d\ude00","nul":"x\u0000y"})")));
    EXPECT_EQ(map.value(QStringLiteral("esc\"aped")).toString(), QString::fromUtf8("a\"b\\c/d\n\t\u00e9\U0001F600"));
    EXPECT_EQ(map.value("nul").toString(), QString::fromUtf16(u"x\0y", 3));

    // A raw NUL in the text is a character of the string too.
    map.clear();
    ASSERT_TRUE(json_to_variant_map(map, QString::fromUtf16(u"{\"raw\":\"a\0b\"}", 13)));
    EXPECT_EQ(map.value("raw").toString(), QString::fromUtf16(u"a\0b", 3));

    // Bytes that are no UTF-8 became replacement characters in the QString.
    map.clear();
    ASSERT_TRUE(json_to_variant_map(map, QString::fromUtf8("{\"bad\":\"\xff\xfe\xc3\"}")));
    EXPECT_EQ(map.value("bad").toString(), QString(3, QChar(0xFFFD)));

    // An escape that is no character fails cleanly.
    map.clear();
    EXPECT_FALSE(json_to_variant_map(map, QStringLiteral(R"({"a":1,"b":"\ud800x"})")));
    EXPECT_EQ(map, (QVariantMap { { "a", 1 } }));
}

TEST(JsonToVariantMap, NestingBeyond512FailsWithoutRecursion)
{
    // 512 containers deep, the outermost object counted, still reads.
    QVariantMap map;
    ASSERT_TRUE(json_to_variant_map(map,
        QStringLiteral("{\"a\":") + nested(QStringLiteral("["), QStringLiteral("1"), QStringLiteral("]"), 511)
            + QLatin1Char('}')));
    QVariant value = map.value("a");
    for (int depth = 2; depth < max_json_nesting; ++depth)
        value = value.toList().value(0);
    EXPECT_EQ(value.toList(), QVariantList { 1 });

    // One more fails; the members before stay.
    map.clear();
    EXPECT_FALSE(json_to_variant_map(map,
        QStringLiteral("{\"first\":0,\"a\":")
            + nested(QStringLiteral("{\"b\":"), QStringLiteral("1"), QStringLiteral("}"), 512) + QLatin1Char('}')));
    EXPECT_EQ(map, (QVariantMap { { "first", 0 } }));

    // 100,000 openings answer false instead of overflowing the stack.
    for (const char* open : { "[", "{\"k\":" }) {
        map.clear();
        EXPECT_FALSE(json_to_variant_map(map, QStringLiteral("{\"a\":") + QString::fromLatin1(open).repeated(100000)));
        QVariantList list;
        EXPECT_FALSE(
            json_array_to_variant_list(list, QStringLiteral("array"), QString::fromLatin1(open).repeated(100000)));
    }
}

// The nested values are built in the one pass over the text: wrapping the
// same payload in 500 arrays costs about what the payload costs alone. Read
// by re-serialising every nested value, the wrapped text cost 500 times as
// much.
TEST(JsonToVariantMap, NestedValuesAreReadOnce)
{
    QStringList numbers;
    for (int i = 0; i < 20000; ++i)
        numbers << QString::number(i * 7919);
    const QString payload = QLatin1Char('[') + numbers.join(QLatin1Char(',')) + QLatin1Char(']');
    const QString flat = QStringLiteral("{\"a\":") + payload + QLatin1Char('}');
    const QString deep
        = QStringLiteral("{\"a\":") + nested(QStringLiteral("["), payload, QStringLiteral("]"), 500) + QLatin1Char('}');
    const auto fastest = [](const QString& json) {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 3; ++run) {
            QVariantMap map;
            QElapsedTimer timer;
            timer.start();
            EXPECT_TRUE(json_to_variant_map(map, json));
            best = std::min(best, timer.nsecsElapsed());
        }
        return best;
    };
    const qint64 flat_time = fastest(flat);
    const qint64 deep_time = fastest(deep);
    EXPECT_LT(deep_time, 25 * flat_time) << "flat " << flat_time << " ns, deep " << deep_time << " ns";
}

// Names repeated across the elements of an array, names spelled with
// escapes, and more distinct names than the reader shares all read as
// written.
TEST(JsonToVariantMap, RepeatedAndManyFieldNamesReadAsWritten)
{
    QStringList elements;
    for (int i = 0; i < 600; ++i)
        elements << QStringLiteral("{\"n%1\":%1,\"label\":\"x%1\",\"la\\u0062el\":%1,\"\\u00e9t\u00e9\":true}").arg(i);
    QVariantMap map;
    ASSERT_TRUE(json_to_variant_map(map, QStringLiteral("{\"items\":[") + elements.join(QLatin1Char(',')) + "]}"));
    const QVariantList items = map.value(QStringLiteral("items")).toList();
    ASSERT_EQ(items.size(), 600);
    for (int i = 0; i < 600; i += 97) {
        const QVariantMap item = items.at(i).toMap();
        // "la\u0062el" is "label" again: the later member wins.
        EXPECT_EQ(item, (QVariantMap { { QStringLiteral("n%1").arg(i), i }, { QStringLiteral("label"), i },
                            { QString::fromUtf8("\u00e9t\u00e9"), true } }))
            << i;
    }
}

TEST(JsonArrayToVariantList, ElementsAndFailures)
{
    QVariantList list;
    ASSERT_TRUE(
        json_array_to_variant_list(list, QStringLiteral("array"), QStringLiteral(R"([1,"a",null,true,2.5,{},[]])")));
    ASSERT_EQ(list.size(), 6);
    EXPECT_EQ(list.at(0).userType(), QMetaType::Int);
    EXPECT_EQ(list.at(1), QVariant(QStringLiteral("a")));
    EXPECT_EQ(list.at(2), QVariant(true));
    EXPECT_EQ(list.at(3), QVariant(2.5));
    EXPECT_EQ(list.at(4).userType(), QMetaType::QVariantMap);
    EXPECT_EQ(list.at(5).userType(), QMetaType::QVariantList);

    list.clear();
    EXPECT_TRUE(json_array_to_variant_list(list, QStringLiteral("array"), QStringLiteral("[]")));
    EXPECT_TRUE(list.isEmpty());

    // A truncated array fails; the elements before its fault stay.
    list = QVariantList { QStringLiteral("kept") };
    EXPECT_FALSE(json_array_to_variant_list(list, QStringLiteral("array"), QStringLiteral(R"([1,[2,3],{"a":)")));
    EXPECT_EQ(list, (QVariantList { QStringLiteral("kept"), 1, QVariantList { 2, 3 } }));

    for (const char* text : { "", "{\"a\":1}", "1]", "[1,,2]", "[1 2]" }) {
        list.clear();
        EXPECT_FALSE(json_array_to_variant_list(list, QStringLiteral("array"), QString::fromUtf8(text))) << text;
    }

    // The key only names the array: one with a quote in it reads alike.
    list.clear();
    EXPECT_TRUE(json_array_to_variant_list(list, QStringLiteral("a\"b"), QStringLiteral("[1]")));
    EXPECT_EQ(list, QVariantList { 1 });
}

// The one-member reader stops where the whole reader stops and leaves under
// its key what the whole reader leaves: the faults before, inside and after
// the member, repeats, nulls and the nesting limit on either side of it.
TEST(JsonObjectMember, AgreesWithTheWholeReader)
{
    const QString deep_array = nested(QStringLiteral("["), QStringLiteral("1"), QStringLiteral("]"), 511);
    const QString too_deep_array = nested(QStringLiteral("["), QStringLiteral("1"), QStringLiteral("]"), 512);
    const QString documents[] = {
        QStringLiteral("{}"),
        QStringLiteral(""),
        QStringLiteral("[{\"error\":{\"code\":498}}]"),
        QStringLiteral("{\"a\":1}"),
        QStringLiteral("{\"error\":{\"code\":498,\"details\":[\"x\"]}}"),
        QStringLiteral("{\"error\":null}"),
        QStringLiteral("{\"error\":1,\"error\":{\"code\":401}}"),
        QStringLiteral("{\"error\":{\"code\":401},\"error\":{\"code\":\"bad\\q\"}}"),
        QStringLiteral("{\"a\":\"bad \\q escape\",\"error\":{\"code\":498}}"),
        QStringLiteral("{\"a\":\"\\ud800 lone\",\"error\":{\"code\":498}}"),
        QStringLiteral("{\"a\":[1,{\"b\":-1e400,\"c\":12345678901234567890}],\"error\":{\"code\":400}}"),
        QStringLiteral("{\"error\":{\"code\":400},\"a\":[1,2"),
        QStringLiteral("{\"a\":[1,2,\"error\":{\"code\":400}}"),
        QStringLiteral("{\"a\":{\"error\":{\"code\":400}}} trailing"),
        QStringLiteral("{\"a\":%1,\"error\":{\"code\":498}}").arg(deep_array),
        QStringLiteral("{\"a\":%1,\"error\":{\"code\":498}}").arg(too_deep_array),
        QStringLiteral("{\"b\":true,\"error\":{\"code\":498},\"a\":%1}").arg(too_deep_array),
        QStringLiteral("{\"a\":{\"x\":1,2},\"error\":{\"code\":498}}"),
    };
    const QString key = QStringLiteral("error");
    for (const QString& json : documents) {
        QVariantMap whole;
        const bool whole_read = json_to_variant_map(whole, json);
        QVariantMap member;
        bool has_members = true;
        EXPECT_EQ(json_object_member(member, has_members, json, key), whole_read) << qPrintable(json.left(80));
        EXPECT_EQ(has_members, !whole.isEmpty()) << qPrintable(json.left(80));
        EXPECT_EQ(member.contains(key), whole.contains(key)) << qPrintable(json.left(80));
        EXPECT_EQ(member.value(key), whole.value(key)) << qPrintable(json.left(80));
    }
}

} // namespace JsonReadingTest
