#pragma once

#include <QString>

namespace VexaRuntimeQt {

// The time zone a layer's times are given in, and whether they respect
// daylight saving time.
class TimeReference
{
public:
    TimeReference();

    QString timeZone() const { return m_timeZone; }
    bool respectsDaylightSaving() const { return m_respectsDaylightSaving; }

    // "timeZone" (empty when absent) and "respectsDaylightSaving" (false when absent).
    void fromJson(const QString& json);
    // "TimeReference [timeZone=…, respectsDaylightSaving=true|false]".
    QString toString() const;

private:
    QString m_timeZone;
    bool m_respectsDaylightSaving = false;
};

} // namespace VexaRuntimeQt
