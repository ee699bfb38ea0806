#pragma once

#include "core/Object.h"

#include <QString>

namespace VexaRuntimeQt {

class Time_options_impl;

// A layer's time options as services exchange them: use time (true), time
// data cumulative (false), the time offset (0) and its units (a time-unit
// code, 0).
class TimeOptions : public Object
{
    Q_OBJECT

public:
    explicit TimeOptions(QObject* parent = nullptr);
    ~TimeOptions() override;

    TimeOptions* clone(QObject* parent = nullptr) const;

    bool useTime() const;
    void setUseTime(bool useTime);
    bool timeDataCumulative() const;
    void setTimeDataCumulative(bool cumulative);
    int timeOffset() const;
    void setTimeOffset(int offset);
    int timeOffsetUnits() const;
    void setTimeOffsetUnits(int units);

    // Reads "useTime", "timeDataCumulative" (false when absent), "timeOffset"
    // (0 when absent) and "timeOffsetUnits" (a unit name; 0 for a name not in
    // the table, the units kept when it is absent or empty).
    void fromJson(const QString& json);
    // The four members in key order, the units by name (null for a code not
    // in the table).
    QString toJson() const;

private:
    Time_options_impl* m_impl;
};

} // namespace VexaRuntimeQt
