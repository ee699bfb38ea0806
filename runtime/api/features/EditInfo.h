#pragma once

#include <QString>

#include <memory>

namespace VexaRuntimeQt {

// Whether an edit info tells of a feature's creation or of its last edit.
enum ActionType : int {
    ActionTypeCreation = 0,
    ActionTypeEdit = 1,
};

// The form in which the time of an edit is best shown, by how long ago it was.
enum DateDisplayPattern : int {
    DateDisplayPatternFull = 0,
    DateDisplayPatternHour = 1,
    DateDisplayPatternHours = 2,
    DateDisplayPatternMinute = 3,
    DateDisplayPatternMinutes = 4,
    DateDisplayPatternSeconds = 5,
    DateDisplayPatternWeekday = 6,
};

struct Edit_info_impl;

// Who created or last edited a feature, and when (milliseconds since the
// epoch, UTC). Copies are independent.
class EditInfo
{
public:
    EditInfo();
    EditInfo(const QString& user, qint64 date, ActionType action);
    EditInfo(const EditInfo& other);
    EditInfo& operator=(const EditInfo& other);
    ~EditInfo();

    ActionType action() const;
    QString userId() const;
    qint64 dateValue() const;

    // From the time elapsed since the date, at each call: under a minute (or
    // a date in the future, or date 0) Seconds, under two minutes Minute,
    // under an hour Minutes, under two hours Hour, under a day Hours, under a
    // week Weekday, else Full.
    DateDisplayPattern displayPattern() const;

private:
    std::shared_ptr<Edit_info_impl> m_impl;
};

} // namespace VexaRuntimeQt
