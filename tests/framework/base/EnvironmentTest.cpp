#include "base/Environment.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

TEST(Environment, SetValueReturnsOldValueAndSignals)
{
    Environment environment;
    qunsetenv("TF_ENV_TEST");
    QSignalSpy spy(&environment, &Environment::valueChanged);

    const QJSValue first = environment.setValue(QStringLiteral("TF_ENV_TEST"), QJSValue(QStringLiteral("ä1")));
    EXPECT_TRUE(first.isUndefined());
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("TF_ENV_TEST"));
    EXPECT_EQ(spy.at(0).at(1).value<QJSValue>().toString(), QStringLiteral("ä1"));
    EXPECT_EQ(qgetenv("TF_ENV_TEST"),
        QByteArray("\xc3\xa4"
                   "1"));

    const QJSValue second = environment.setValue(QStringLiteral("TF_ENV_TEST"), QJSValue(QJSValue::NullValue));
    EXPECT_EQ(second.toString(), QStringLiteral("ä1"));
    EXPECT_FALSE(environment.isSet(QStringLiteral("TF_ENV_TEST")));
    EXPECT_EQ(spy.at(1).at(1).value<QJSValue>().toString(), QString());
}

TEST(Environment, ValueRemoveAndEmptiness)
{
    Environment environment;
    qunsetenv("TF_ENV_UNSET");
    EXPECT_EQ(environment.value(QStringLiteral("TF_ENV_UNSET"), QJSValue(5)).toInt(), 5);
    EXPECT_EQ(environment.value(QStringLiteral("TF_ENV_UNSET")).toString(), QString());
    EXPECT_TRUE(environment.remove(QStringLiteral("TF_ENV_UNSET")).isUndefined());
    EXPECT_TRUE(environment.isEmpty(QStringLiteral("TF_ENV_UNSET")));

    qputenv("TF_ENV_EMPTY", "");
    EXPECT_TRUE(environment.isSet(QStringLiteral("TF_ENV_EMPTY")));
    EXPECT_TRUE(environment.isEmpty(QStringLiteral("TF_ENV_EMPTY")));

    QSignalSpy spy(&environment, &Environment::valueChanged);
    qputenv("TF_ENV_GONE", "x");
    EXPECT_EQ(environment.remove(QStringLiteral("TF_ENV_GONE")).toString(), QStringLiteral("x"));
    EXPECT_FALSE(environment.isSet(QStringLiteral("TF_ENV_GONE")));
    EXPECT_EQ(spy.count(), 0);
}

TEST(Environment, SetVariablesHonoursOverwrite)
{
    qputenv("TF_ENV_KEEP", "old");
    qunsetenv("TF_ENV_NEW");
    Environment::setVariables(
        { { QStringLiteral("TF_ENV_KEEP"), QStringLiteral("new") }, { QStringLiteral("TF_ENV_NEW"), 3 } }, false);
    EXPECT_EQ(qgetenv("TF_ENV_KEEP"), QByteArray("old"));
    EXPECT_EQ(qgetenv("TF_ENV_NEW"), QByteArray("3"));
    Environment::setVariables({ { QStringLiteral("TF_ENV_KEEP"), QStringLiteral("new") } }, true);
    EXPECT_EQ(qgetenv("TF_ENV_KEEP"), QByteArray("new"));
}

} // namespace
