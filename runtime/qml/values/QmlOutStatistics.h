#pragma once

#include "core/QmlObject.h"

#include "features/OutStatistics.h"

// One statistic of a statistics query (the element of a query's
// outStatistics), held by value. It has no json property, yet reads and
// writes the statistic's REST JSON through the base's operations.
class QmlOutStatistics : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(QmlEnums::StatisticsType statisticsType READ statisticsType WRITE setStatisticsType
                   NOTIFY statisticsTypeChanged)
    Q_PROPERTY(QString statisticsTypeString READ statisticsTypeString NOTIFY statisticsTypeChanged)
    Q_PROPERTY(QString onStatisticField READ onStatisticField WRITE setOnStatisticField NOTIFY onStatisticFieldChanged)
    Q_PROPERTY(QString outStatisticFieldName READ outStatisticFieldName WRITE setOutStatisticFieldName
                   NOTIFY outStatisticFieldNameChanged)

public:
    explicit QmlOutStatistics(QObject* parent = nullptr);
    QmlOutStatistics(const VexaRuntimeQt::OutStatistics& statistics, QObject* parent);
    ~QmlOutStatistics() override;

    const VexaRuntimeQt::OutStatistics& outStatistics() const { return m_statistics; }

    QString runtimeJsonText() const override;
    void setJson(const QVariantMap& json) override;

    QmlEnums::StatisticsType statisticsType() const;
    void setStatisticsType(QmlEnums::StatisticsType type);
    QString statisticsTypeString() const;
    QString onStatisticField() const;
    void setOnStatisticField(const QString& field);
    QString outStatisticFieldName() const;
    void setOutStatisticFieldName(const QString& name);

signals:
    void statisticsTypeChanged();
    void onStatisticFieldChanged();
    void outStatisticFieldNameChanged();

private:
    VexaRuntimeQt::OutStatistics m_statistics;
};
