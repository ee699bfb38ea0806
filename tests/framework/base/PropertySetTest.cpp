#include "base/PropertySet.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

struct Replacement
{
    const char* text;
    Qt::CaseSensitivity sensitivity;
    const char* format;
    const char* expected;
};

class PropertySetReplace : public ::testing::TestWithParam<Replacement>
{
};

TEST_P(PropertySetReplace, ReplacesPlaceholders)
{
    PropertySet set;
    set.insert(QStringLiteral("name"), QStringLiteral("Ann"));
    set.insert(QStringLiteral("city"), QStringLiteral("Oslo"));
    set.insert(QStringLiteral("note"), QStringLiteral("@name@ and {city}"));
    set.insert(QStringLiteral("count"), 3);

    const Replacement& c = GetParam();
    EXPECT_EQ(set.replaceVariables(QString::fromUtf8(c.text), c.sensitivity, QString::fromUtf8(c.format)),
        QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, PropertySetReplace,
    ::testing::Values(Replacement { "@name@ lives in @CITY@", Qt::CaseInsensitive, "", "Ann lives in Oslo" },
        Replacement { "@name@ lives in @CITY@", Qt::CaseSensitive, "", "Ann lives in @CITY@" },
        Replacement { "{name} lives in {city}", Qt::CaseInsensitive, "{key}", "Ann lives in Oslo" },
        Replacement { "@count@ visits", Qt::CaseInsensitive, "", "3 visits" },
        // A value holding placeholders goes in as it stands: one pass only.
        Replacement { "note: @note@", Qt::CaseInsensitive, "", "note: @name@ and {city}" },
        Replacement { "@note@ {note}", Qt::CaseInsensitive, "{key}", "@note@ @name@ and {city}" },
        Replacement { "@unknown@ @@", Qt::CaseInsensitive, "", "@unknown@ @@" },
        // A format without the word key is one placeholder for every key: the
        // first key in insertion order wins.
        Replacement { "<x> <x>", Qt::CaseInsensitive, "<x>", "Ann Ann" }));

TEST(PropertySet, JsonWritesChangesOnceInKeyOrder)
{
    PropertySet set;
    set.insert(QStringLiteral("kept"), 1);
    QSignalSpy spy(&set, &QQmlPropertyMap::valueChanged);

    const QVariantMap json { { QStringLiteral("b"), 2 }, { QStringLiteral("a"), QStringLiteral("x") } };
    set.setJson(json);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("a"));
    EXPECT_EQ(spy.at(1).at(0).toString(), QStringLiteral("b"));

    set.setJson(json);
    EXPECT_EQ(spy.count(), 2);

    EXPECT_EQ(set.json(),
        (QVariantMap {
            { QStringLiteral("kept"), 1 }, { QStringLiteral("a"), QStringLiteral("x") }, { QStringLiteral("b"), 2 } }));
    // Keys list in the order they were first inserted.
    EXPECT_EQ(set.keys(), (QStringList { QStringLiteral("kept"), QStringLiteral("a"), QStringLiteral("b") }));
}

TEST(PropertySet, NestedSetReadsAsNestedObject)
{
    PropertySet outer;
    auto* inner = new PropertySet(&outer);
    inner->insert(QStringLiteral("x"), 1);
    outer.insert(QStringLiteral("inner"), QVariant::fromValue<QObject*>(inner));

    const QVariantMap json = outer.json();
    EXPECT_EQ(json.value(QStringLiteral("inner")).toMap(), (QVariantMap { { QStringLiteral("x"), 1 } }));
}

TEST(PropertySet, ClearKeepsKeysWithoutValues)
{
    PropertySet set;
    set.insert(QStringLiteral("a"), 1);
    set.insert(QStringLiteral("b"), QString(""));
    QSignalSpy spy(&set, &QQmlPropertyMap::valueChanged);

    EXPECT_EQ(set.value(QStringLiteral("b"), 5), QVariant(QString("")));
    set.clear();
    EXPECT_EQ(spy.count(), 2);
    EXPECT_FALSE(spy.at(0).at(1).isValid());
    EXPECT_TRUE(set.containsKey(QStringLiteral("a")));
    EXPECT_EQ(set.value(QStringLiteral("a"), 5), QVariant(5));
    EXPECT_EQ(set.value(QStringLiteral("missing"), 5), QVariant(5));
    EXPECT_TRUE(set.json().contains(QStringLiteral("a")));
    EXPECT_FALSE(set.json().value(QStringLiteral("a")).isValid());
}

TEST(PropertySet, ContainsValueListsKeysInOrder)
{
    PropertySet set;
    set.insert(QStringLiteral("z"), QStringLiteral("v"));
    set.insert(QStringLiteral("a"), QStringLiteral("w"));
    set.insert(QStringLiteral("m"), QStringLiteral("v"));
    EXPECT_EQ(set.containsValue(QStringLiteral("v")), (QStringList { QStringLiteral("z"), QStringLiteral("m") }));
    EXPECT_TRUE(set.containsValue(QStringLiteral("none")).isEmpty());
}

TEST(PropertySet, StagedValuesApplyOnlyWhenCreationCompletes)
{
    PropertySet set;
    set.insert(QStringLiteral("same"), 1);
    QSignalSpy spy(&set, &QQmlPropertyMap::valueChanged);

    set.classBegin();
    EXPECT_TRUE(set.setStagedValue(QStringLiteral("b"), 2));
    EXPECT_TRUE(set.setStagedValue(QStringLiteral("a"), 1));
    EXPECT_FALSE(set.setStagedValue(QStringLiteral("a"), 1));
    EXPECT_TRUE(set.setStagedValue(QStringLiteral("same"), 1));
    EXPECT_EQ(set.stagedValue(QStringLiteral("b")), QVariant(2));
    EXPECT_FALSE(set.contains(QStringLiteral("b")));
    EXPECT_EQ(spy.count(), 0);

    set.componentComplete();
    // Sorted order; a staged value equal to the map's is not announced.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("a"));
    EXPECT_EQ(spy.at(1).at(0).toString(), QStringLiteral("b"));
    EXPECT_EQ(set.value(QStringLiteral("b")), QVariant(2));

    // Outside creation the store writes the map directly and silently.
    EXPECT_TRUE(set.setStagedValue(QStringLiteral("c"), 3));
    EXPECT_EQ(set.value(QStringLiteral("c")), QVariant(3));
    EXPECT_EQ(spy.count(), 2);
}

} // namespace
