// The statistic of a statistics query through the base's JSON operations,
// which scripts reach only by way of the query that lists it.

#include "values/QmlOutStatistics.h"

#include <gtest/gtest.h>

#include <QStringList>

TEST(QmlOutStatistics, readsAndWritesTheStatisticsRestJson)
{
    QmlOutStatistics statistics;
    EXPECT_EQ(statistics.json(), (QVariantMap { { "statisticType", QString() } }));

    QStringList order;
    QObject::connect(&statistics, &QmlOutStatistics::statisticsTypeChanged, [&] { order << "type"; });
    QObject::connect(&statistics, &QmlOutStatistics::onStatisticFieldChanged, [&] { order << "on"; });
    QObject::connect(&statistics, &QmlOutStatistics::outStatisticFieldNameChanged, [&] { order << "out"; });

    const QVariantMap written { { "statisticType", "stddev" }, { "onStatisticField", "AREA" },
        { "outStatisticFieldName", "spread" } };
    statistics.setJson(written);
    EXPECT_EQ(order, (QStringList { "type", "on", "out" }));
    EXPECT_EQ(statistics.statisticsType(), QmlEnums::StatisticsTypeStandardDeviation);
    EXPECT_EQ(statistics.json(), written);

    // A literal outside the table is no type; a key left out is empty. The
    // signals come all the same.
    statistics.setJson({ { "statisticType", "median" } });
    EXPECT_EQ(statistics.statisticsType(), QmlEnums::StatisticsTypeNoType);
    EXPECT_TRUE(statistics.onStatisticField().isEmpty());
    EXPECT_EQ(order.size(), 6);
}

TEST(QmlOutStatistics, copiesTheValueItIsMadeFrom)
{
    VexaRuntimeQt::OutStatistics value;
    value.setStatisticsType(VexaRuntimeQt::StatisticsTypeAverage);
    value.setOnStatisticField(QStringLiteral("POP"));
    QmlOutStatistics statistics(value, nullptr);
    value.setOnStatisticField(QStringLiteral("OTHER"));
    EXPECT_EQ(statistics.statisticsTypeString(), QStringLiteral("avg"));
    EXPECT_EQ(statistics.onStatisticField(), QStringLiteral("POP"));
    EXPECT_EQ(statistics.json(), (QVariantMap { { "statisticType", "avg" }, { "onStatisticField", "POP" } }));
}
