/*
 * Holds the type and the two field names of one output statistic and converts them to and from
 * JSON. Type names go through one table in both directions, so writing and reading agree. Each
 * object has an implementation of its own, because copying and assigning duplicate the data
 * instead of sharing the pointer.
 */
#include "features/OutStatistics.h"

#include "core/json_to_variant.h"
#include "core/variant_to_json.h"
#include "features/Out_statistics_impl.h"
#include "features/feature_json_values.h"
#include "vocabulary/latin1_literal.h"
#include "vocabulary/value_text_table.h"

#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

// NoType has no literal.
constexpr Value_text statistics_type_texts[] = {
    { StatisticsTypeCount, "count" },
    { StatisticsTypeSum, "sum" },
    { StatisticsTypeMin, "min" },
    { StatisticsTypeMax, "max" },
    { StatisticsTypeAverage, "avg" },
    { StatisticsTypeStandardDeviation, "stddev" },
    { StatisticsTypeVariance, "var" },
};

// The key says "statisticType", without the s that the methods have after "statistic"; writing and
// reading both use this constant.
constexpr QLatin1String statistics_statistic_type_key { "statisticType"_latin1 };
constexpr QLatin1String statistics_on_statistic_field_key { "onStatisticField"_latin1 };
constexpr QLatin1String statistics_out_statistic_field_name_key { "outStatisticFieldName"_latin1 };

} // namespace

QString statisticsTypeToString(int type)
{
    return text_of(statistics_type_texts, type);
}

StatisticsType statisticsTypeFromString(const QString& text)
{
    // NoType is the fallback for a text the table lacks, so "SUM" gives NoType while "sum" gives
    // StatisticsTypeSum.
    return static_cast<StatisticsType>(value_of(statistics_type_texts, text, StatisticsTypeNoType));
}

OutStatistics::OutStatistics()
    : m_impl(std::make_shared<Out_statistics_impl>())
{ }

OutStatistics::OutStatistics(const OutStatistics& other)
    : m_impl(std::make_shared<Out_statistics_impl>(*other.m_impl))
{ }

OutStatistics& OutStatistics::operator=(const OutStatistics& other)
{
    // A fresh implementation replaces the old one, so later changes to either object leave the
    // other alone; assigning an object to itself does nothing.
    if (this != &other)
        m_impl = std::make_shared<Out_statistics_impl>(*other.m_impl);
    return *this;
}

OutStatistics::~OutStatistics() = default;

StatisticsType OutStatistics::statisticsType() const
{
    return m_impl->statistics_type;
}

void OutStatistics::setStatisticsType(StatisticsType type)
{
    m_impl->statistics_type = type;
}

QString OutStatistics::onStatisticField() const
{
    return m_impl->on_statistic_field;
}

void OutStatistics::setOnStatisticField(const QString& field)
{
    m_impl->on_statistic_field = field;
}

QString OutStatistics::outStatisticFieldName() const
{
    return m_impl->out_statistic_field_name;
}

void OutStatistics::setOutStatisticFieldName(const QString& name)
{
    m_impl->out_statistic_field_name = name;
}

bool OutStatistics::isEmpty() const
{
    // The type is compared with NoType, not with zero, because 0 is StatisticsTypeCount: an object
    // with only Count set is not empty.
    return !m_impl
        || (m_impl->statistics_type == StatisticsTypeNoType && m_impl->on_statistic_field.isEmpty()
            && m_impl->out_statistic_field_name.isEmpty());
}

QString OutStatistics::toJson() const
{
    // A sum over POP into TOTAL gives
    // {"onStatisticField":"POP","outStatisticFieldName":"TOTAL","statisticType":"sum"}, the keys
    // in the sorted order of the map.
    QVariantMap map { { statistics_statistic_type_key, text_value(statisticsTypeToString(m_impl->statistics_type)) } };
    if (!m_impl->on_statistic_field.isEmpty())
        map.insert(statistics_on_statistic_field_key, m_impl->on_statistic_field);
    if (!m_impl->out_statistic_field_name.isEmpty())
        map.insert(statistics_out_statistic_field_name_key, m_impl->out_statistic_field_name);
    return variant_map_to_json(map);
}

void OutStatistics::fromJson(const QString& json)
{
    QVariantMap map;
    json_to_variant_map(map, json);
    // All three fields are assigned whether or not their member is present, so nothing from before
    // the reading remains.
    m_impl->out_statistic_field_name = map.value(statistics_out_statistic_field_name_key).toString();
    m_impl->on_statistic_field = map.value(statistics_on_statistic_field_key).toString();
    m_impl->statistics_type = statisticsTypeFromString(map.value(statistics_statistic_type_key).toString());
}

} // namespace VexaRuntimeQt
