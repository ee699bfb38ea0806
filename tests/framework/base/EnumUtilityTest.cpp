#include "base/EnumUtility.h"
#include "files/StandardPaths.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(EnumUtility, FindsEnumerationsByExactName)
{
    StandardPaths paths;
    EXPECT_TRUE(EnumUtility::enumerator(&paths, "StandardLocation").isValid());
    EXPECT_FALSE(EnumUtility::enumerator(&paths, "standardlocation").isValid());

    LogCapture log;
    EXPECT_FALSE(EnumUtility::enumerator(static_cast<const QObject*>(nullptr), "StandardLocation").isValid());
    EXPECT_TRUE(log.contains(QStringLiteral("Null object")));
    log.clear();
    EXPECT_FALSE(EnumUtility::enumerator(paths.metaObject(), nullptr).isValid());
    EXPECT_TRUE(log.contains(QStringLiteral("Null enum name")));
    EXPECT_EQ(log.entries().first().type, QtCriticalMsg);
    EXPECT_EQ(log.entries().first().category, QStringLiteral("Terrix.Velkit.Utility"));
}

struct ValueCase
{
    QVariant input;
    int expected;
};

class EnumUtilityValue : public ::testing::TestWithParam<ValueCase>
{
};

TEST_P(EnumUtilityValue, LooksUpKeysAndNumbers)
{
    StandardPaths paths;
    EXPECT_EQ(EnumUtility::objectEnumValue(&paths, "StandardLocation", GetParam().input, -7), GetParam().expected)
        << GetParam().input.toString().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, EnumUtilityValue,
    ::testing::Values(ValueCase { QStringLiteral("datalocation"), 9 }, ValueCase { QStringLiteral("TEMPLOCATION"), 7 },
        ValueCase { QStringLiteral("NoSuchKey"), -7 }, ValueCase { 8, 8 }, ValueCase { 99, -7 },
        ValueCase { QStringLiteral("17"), 17 }));

TEST(EnumUtility, ValueNamesAndInvalidEnumerations)
{
    StandardPaths paths;
    EXPECT_EQ(EnumUtility::objectEnumValueName(&paths, "StandardLocation", 7), QStringLiteral("TempLocation"));
    EXPECT_TRUE(EnumUtility::objectEnumValueName(&paths, "StandardLocation", 99).isNull());
    EXPECT_EQ(
        EnumUtility::metaObjectEnumValue(paths.metaObject(), "StandardLocation", QStringLiteral("homelocation"), 0), 8);

    LogCapture log;
    EXPECT_TRUE(EnumUtility::objectEnumValueName(&paths, "Missing", 1).isNull());
    EXPECT_EQ(EnumUtility::enumValue(QMetaEnum(), QStringLiteral("x"), 5), 5);
    EXPECT_EQ(log.text().count(QStringLiteral("Invalid metaEnum")), 2);
}

} // namespace
