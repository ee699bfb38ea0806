/*
 * Exposes one runtime statistic to QML, with every getter reading m_statistics and every property
 * setter emitting only after a real change. The type can be read as a number or as text, both
 * derived from the same stored field. JSON text goes in and out through the same value.
 */
#include "values/QmlOutStatistics.h"

#include "core/QmlJsonUtility.h"

using VexaRuntimeQt::OutStatistics;

QmlOutStatistics::QmlOutStatistics(QObject* parent)
    : QmlObject(parent)
{ }

QmlOutStatistics::QmlOutStatistics(const OutStatistics& statistics, QObject* parent)
    : QmlObject(parent)
    , m_statistics(statistics)
{ }

QmlOutStatistics::~QmlOutStatistics() = default;

QString QmlOutStatistics::runtimeJsonText() const
{
    return m_statistics.toJson();
}

void QmlOutStatistics::setJson(const QVariantMap& json)
{
    // Parsing comes before the signals, so a handler reads the new fields; all three are announced
    // without checking which one differs.
    m_statistics.fromJson(QmlJsonUtility::toJsonString(json));
    emit statisticsTypeChanged();
    emit onStatisticFieldChanged();
    emit outStatisticFieldNameChanged();
}

QmlEnums::StatisticsType QmlOutStatistics::statisticsType() const
{
    return static_cast<QmlEnums::StatisticsType>(m_statistics.statisticsType());
}

// Any integer is kept as given: the literal of one outside the table is the
// empty text.
void QmlOutStatistics::setStatisticsType(QmlEnums::StatisticsType type)
{
    // Assigning the type already held ends here, which also keeps a binding that writes back its
    // own value from looping.
    if (type == statisticsType())
        return;
    m_statistics.setStatisticsType(static_cast<VexaRuntimeQt::StatisticsType>(type));
    // This one signal also refreshes statisticsTypeString, which names it as its NOTIFY.
    emit statisticsTypeChanged();
}

QString QmlOutStatistics::statisticsTypeString() const
{
    // Worked out on each read, so there is no second copy of the type to keep in step.
    return VexaRuntimeQt::statisticsTypeToString(m_statistics.statisticsType());
}

QString QmlOutStatistics::onStatisticField() const
{
    return m_statistics.onStatisticField();
}

void QmlOutStatistics::setOnStatisticField(const QString& field)
{
    if (field == onStatisticField())
        return;
    m_statistics.setOnStatisticField(field);
    emit onStatisticFieldChanged();
}

QString QmlOutStatistics::outStatisticFieldName() const
{
    return m_statistics.outStatisticFieldName();
}

void QmlOutStatistics::setOutStatisticFieldName(const QString& name)
{
    if (name == outStatisticFieldName())
        return;
    m_statistics.setOutStatisticFieldName(name);
    emit outStatisticFieldNameChanged();
}
