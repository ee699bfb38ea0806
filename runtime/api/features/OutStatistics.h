#pragma once

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

// The statistic a query computes over a field.
enum StatisticsType : int {
    StatisticsTypeCount = 0,
    StatisticsTypeSum = 1,
    StatisticsTypeMin = 2,
    StatisticsTypeMax = 3,
    StatisticsTypeAverage = 4,
    StatisticsTypeStandardDeviation = 5,
    StatisticsTypeVariance = 6,
    StatisticsTypeNoType = 7,
};

// "count", "sum", "min", "max", "avg", "stddev", "var"; NoType and any value
// outside the list give the empty text.
QString statisticsTypeToString(int type);
// Case-sensitive; any other text gives NoType.
StatisticsType statisticsTypeFromString(const QString& text);

struct Out_statistics_impl;

// One output statistic of a feature query: its type, the field it is computed
// on and the name of the field that holds the result. Copies are independent.
class OutStatistics
{
public:
    OutStatistics();
    OutStatistics(const OutStatistics& other);
    OutStatistics& operator=(const OutStatistics& other);
    ~OutStatistics();

    StatisticsType statisticsType() const;
    void setStatisticsType(StatisticsType type);
    QString onStatisticField() const;
    void setOnStatisticField(const QString& field);
    QString outStatisticFieldName() const;
    void setOutStatisticFieldName(const QString& name);

    // NoType with both names empty.
    bool isEmpty() const;

    // {"onStatisticField":…,"outStatisticFieldName":…,"statisticType":…}: the
    // type always (the empty text for NoType), each name only when set.
    QString toJson() const;
    // The three members; a missing one gives the empty text (NoType).
    void fromJson(const QString& json);

private:
    std::shared_ptr<Out_statistics_impl> m_impl;
};

} // namespace VexaRuntimeQt
