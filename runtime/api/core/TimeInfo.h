#pragma once

#include "core/Object.h"
#include "core/TimeReference.h"

#include <QString>

namespace VexaRuntimeQt {

class Time_info_impl;
class TimeExtent;
class TimeOptions;

// A layer's time description as a service publishes it.
class TimeInfo : public Object
{
    Q_OBJECT

public:
    explicit TimeInfo(QObject* parent = nullptr);
    ~TimeInfo() override;

    // Copies the texts, interval and units; the extent, reference and export
    // options are copied too, not shared.
    TimeInfo* clone(QObject* parent = nullptr) const;

    QString startTimeField() const;
    QString endTimeField() const;
    QString trackIdField() const;
    // Null until read.
    TimeExtent* timeExtent() const;
    // A copy.
    TimeReference timeReference() const;
    int timeInterval() const;
    int timeIntervalUnits() const;
    // Null until read.
    TimeOptions* exportOptions() const;

    // Reads the service's time info: the field names (empty when absent), a
    // "timeExtent" of exactly two millisecond values (any other keeps the
    // extent), a non-empty "timeReference" object, "timeInterval" (0 when
    // absent), "timeIntervalUnits" (a unit name; 0 for one not in the table,
    // kept when absent or empty) and a non-empty "exportOptions" object.
    void fromJson(const QString& json);
    // "TimeInfo [startTimeField=…, endTimeField=…, trackIdField=…,
    // timeExtent=…, timeReference=…, timeInterval=…, timeIntervalUnits=…,
    // exportOptions=…]".
    QString toString() const;

private:
    Time_info_impl* m_impl;
};

} // namespace VexaRuntimeQt
