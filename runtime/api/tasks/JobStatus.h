#pragma once

#include <QMetaEnum>
#include <QObject>
#include <QString>

namespace VexaRuntimeQt {

// The state of a server job; the key names are those QML shows.
namespace JobStatusType {
Q_NAMESPACE

enum JobStatus : int {
    JobStatusCancelled = 0,
    JobStatusCancelling = 1,
    JobStatusDeleted = 2,
    JobStatusDeleting = 3,
    JobStatusExecuting = 4,
    JobStatusFailed = 5,
    JobStatusNewJob = 6,
    JobStatusSubmitted = 7,
    JobStatusSucceeded = 8,
    JobStatusTimedOut = 9,
    JobStatusWaiting = 10,
};
Q_ENUM_NS(JobStatus)

} // namespace JobStatusType

using JobStatus = JobStatusType::JobStatus;

// The status whose service literal ("vexaJobSucceeded") is the text, letter
// case included; any other text is Failed.
JobStatus jobStatusFromText(const QString& text);
// The status as shown ("NewJob" for 6); values beyond the table "Waiting".
QString jobStatusText(int status);
// The literal the service writes; empty outside the table.
QString jobStatusLiteral(int status);
// Cancelled, Deleted, Failed, Succeeded and TimedOut: the job changes no more.
bool jobStatusIsFinal(int status);

} // namespace VexaRuntimeQt
