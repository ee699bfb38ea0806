#pragma once

#include "core/Object.h"

#include <QDateTime>
#include <QString>

namespace VexaRuntimeQt {

class Time_extent_impl;

// An interval of instants, closed at both ends, in milliseconds since the
// epoch; by default all time (the smallest to the largest 64-bit value). The
// dates read back are clamped to what QDateTime represents (time_instants.h);
// the stored values, and the text sent to services, stay as they are.
class TimeExtent : public Object
{
    Q_OBJECT

public:
    TimeExtent(const QDateTime& start, const QDateTime& end, QObject* parent = nullptr);
    // Start and end at the one instant.
    explicit TimeExtent(const QDateTime& instant, QObject* parent = nullptr);
    explicit TimeExtent(QObject* parent = nullptr);
    ~TimeExtent() override;

    TimeExtent* clone(QObject* parent = nullptr) const;

    QDateTime startDate() const;
    QDateTime endDate() const;
    void setStartDate(const QDateTime& start);
    void setEndDate(const QDateTime& end);

    // False for an invalid date, which names no instant.
    bool intersects(const QDateTime& instant) const;
    // False for null.
    bool intersects(const TimeExtent* other) const;

    // New extents with both ends moved (time_instants.h: offset_msecs).
    TimeExtent* offset(int years, int months, int days, QObject* parent = nullptr) const;
    TimeExtent* offset(int hours, int minutes, int seconds, int milliseconds, QObject* parent = nullptr) const;
    TimeExtent* offset(int years, int months, int days, int hours, int minutes, int seconds, int milliseconds,
        QObject* parent = nullptr) const;

    // The time parameter of queries: "start" for an instant, else "start, end".
    QString toString() const;

private:
    // Adopts an implementation made first. Not public, so that
    // TimeExtent(nullptr) names the parent constructor alone.
    TimeExtent(Time_extent_impl* impl, QObject* parent);
    friend class TimeInfo;

    Time_extent_impl* m_impl;
};

} // namespace VexaRuntimeQt
