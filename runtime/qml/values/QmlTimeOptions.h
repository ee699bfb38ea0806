/*
 * Declares a QML type whose properties are all read through one guarded pointer, so they follow
 * the public object and fall back to defaults when it goes. The json property has no notify
 * signal: a binding on it is not evaluated again after a change, unlike bindings on the four
 * single properties.
 */
#pragma once

#include "core/QmlObject.h"

#include <QPointer>

namespace VexaRuntimeQt {
class TimeOptions;
} // namespace VexaRuntimeQt

// A layer's time options. Made in QML it owns new options; made for public
// options it only watches them.
class QmlTimeOptions : public QmlObject
{
    Q_OBJECT
    Q_PROPERTY(int timeOffset READ timeOffset WRITE setTimeOffset NOTIFY timeOffsetChanged)
    Q_PROPERTY(QmlEnums::TimeOptionsUnits timeOffsetUnits READ timeOffsetUnits WRITE setTimeOffsetUnits NOTIFY
            timeOffsetUnitsChanged)
    Q_PROPERTY(
        bool timeDataCumulative READ timeDataCumulative WRITE setTimeDataCumulative NOTIFY timeDataCumulativeChanged)
    Q_PROPERTY(bool useTime READ useTime WRITE setUseTime NOTIFY useTimeChanged)
    Q_PROPERTY(QVariantMap json READ json WRITE setJson)

public:
    explicit QmlTimeOptions(QObject* parent = nullptr);
    // Takes a plain QObject, whose type is checked when the wrapper is built.
    QmlTimeOptions(QObject* rtObject, QObject* parent);
    ~QmlTimeOptions() override;

    QObject* rtObject() override;
    const QObject* rtObject() const override;
    QVariantMap json() const override;
    // Emits the four change signals, changed or not.
    void setJson(const QVariantMap& json) override;

    int timeOffset() const;
    void setTimeOffset(int offset);
    QmlEnums::TimeOptionsUnits timeOffsetUnits() const;
    void setTimeOffsetUnits(QmlEnums::TimeOptionsUnits units);
    bool timeDataCumulative() const;
    void setTimeDataCumulative(bool cumulative);
    bool useTime() const;
    void setUseTime(bool useTime);

signals:
    void timeOffsetChanged();
    void timeOffsetUnitsChanged();
    void timeDataCumulativeChanged();
    void useTimeChanged();

private:
    // Becomes null by itself when the public object is destroyed, so each use has to test it
    // first.
    QPointer<VexaRuntimeQt::TimeOptions> m_options;
};
