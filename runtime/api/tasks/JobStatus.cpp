#include "tasks/JobStatus.h"

#include <array>

namespace VexaRuntimeQt {

namespace {

struct Job_status_names
{
    const char* literal;
    const char* text;
};

// Indexed by the status value.
constexpr std::array<Job_status_names, 11> job_status_names { {
    { "vexaJobCancelled", "Cancelled" },
    { "vexaJobCancelling", "Cancelling" },
    { "vexaJobDeleted", "Deleted" },
    { "vexaJobDeleting", "Deleting" },
    { "vexaJobExecuting", "Executing" },
    { "vexaJobFailed", "Failed" },
    { "vexaJobNew", "NewJob" },
    { "vexaJobSubmitted", "Submitted" },
    { "vexaJobSucceeded", "Succeeded" },
    { "vexaJobTimedOut", "TimedOut" },
    { "vexaJobWaiting", "Waiting" },
} };

} // namespace

JobStatus jobStatusFromText(const QString& text)
{
    for (std::size_t i = 0; i < job_status_names.size(); ++i) {
        if (text == QLatin1String(job_status_names[i].literal))
            return static_cast<JobStatus>(i);
    }
    return JobStatus::JobStatusFailed;
}

QString jobStatusText(int status)
{
    if (status < 0 || status >= int(job_status_names.size()))
        return QStringLiteral("Waiting");
    return QLatin1String(job_status_names[std::size_t(status)].text);
}

QString jobStatusLiteral(int status)
{
    if (status < 0 || status >= int(job_status_names.size()))
        return QString();
    return QLatin1String(job_status_names[std::size_t(status)].literal);
}

bool jobStatusIsFinal(int status)
{
    return status == JobStatus::JobStatusCancelled || status == JobStatus::JobStatusDeleted
        || status == JobStatus::JobStatusFailed || status == JobStatus::JobStatusSucceeded
        || status == JobStatus::JobStatusTimedOut;
}

} // namespace VexaRuntimeQt
